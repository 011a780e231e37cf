// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace tavrel {

// A hidden notification of a window: a screen reader speaks its text each time it is announced.
// It stays out of the window's list of controls, so nothing but the announcement meets it.
class Announcement : public QObject {
    Q_OBJECT
public:
    explicit Announcement(QWidget& window);

    [[nodiscard]] QWidget& window() const { return *m_window; }
    [[nodiscard]] const QString& text() const { return m_text; }

    // Speaks `text` while assistive technology listens; sends nothing when none does. With Qt
    // 6.8 and later through Qt's own announcement event, from the window.
    void announce(const QString& text);

private:
    QWidget* m_window;
    QString m_text;
};

} // namespace tavrel

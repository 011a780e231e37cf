// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace tavrel::test {

// Stands in for the desktop's browser: collects the addresses it is asked to open. The toolkit
// calls the handler by its slot's name, so this is a QObject that moc sees.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

} // namespace tavrel::test

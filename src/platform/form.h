// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QEventLoop;

namespace tavrel {

// A window of the program: fixed client size, a caption, a `tag`, and an `activated` event
// that this layer raises itself, at fixed moments whatever the window system does: when the
// application first shows its main window, and each time a window is shown modally.
class Form : public QWidget {
    Q_OBJECT
public:
    enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

    explicit Form(Qt::WindowType type = Qt::Window);
    ~Form() override;

    [[nodiscard]] int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    [[nodiscard]] QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption);

    void setClientSize(int width, int height);
    // Centred over the main window on its first showing; later showings keep its position.
    void setMainFormCenter(bool center) { m_centerOnFirstShowing = center; }

    [[nodiscard]] int modalResult() const { return m_modalResult; }
    // A non-zero result ends a modal showing once the running handler returns.
    void setModalResult(int result);
    // Shows the window modally and returns its modal result when it closes.
    int showModal();
    // Ends a modal showing with mrCancel; closing the main window ends the application.
    void closeForm();

    // The application's main window: the first one it creates.
    [[nodiscard]] static Form* mainForm();
    static void setMainForm(Form* form);

    // The window that has the program's focus: the main window, or the dialog shown modally.
    [[nodiscard]] static Form* focusedForm();
    // Makes `form` the focused window and raises its `activated` event.
    static void activate(Form* form);

signals:
    void activated();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void placeForFirstShowing();

    int m_tag = 0;
    int m_modalResult = mrNone;
    bool m_centerOnFirstShowing = false;
    bool m_shownBefore = false;
    QEventLoop* m_modalLoop = nullptr;
};

} // namespace tavrel

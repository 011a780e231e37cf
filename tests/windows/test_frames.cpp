// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Each window's frame as Windows draws it, read from the window's own styles on the windows
// platform: a single-line border that does not size, a title bar with the system menu and its
// close button, a minimize button on the main window only, and no window that maximizes.

#include "frames_windows.h"
#include "support/program.h"
#include "support/test_app.h"

#include <QTest>

#include <optional>

#include <windows.h>

using namespace tavrel;
using tavrel::test::Program;

class TestFrames : public QObject {
    Q_OBJECT

private slots:
    void init() { m_program.emplace(); }
    void cleanup() { m_program.reset(); }

    void styles_data();
    void styles();

private:
    std::optional<Program> m_program;
};

void TestFrames::styles_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("minimizes");
    QTest::newRow("main window") << "FMain" << true;
    QTest::newRow("About box") << "FAbout" << false;
    QTest::newRow("byte editor") << "FByte" << false;
    QTest::newRow("word editor") << "FWord" << false;
}

void TestFrames::styles()
{
    QFETCH(QString, window);
    QFETCH(bool, minimizes);
    Form* form = test::formNamed(window);
    QVERIFY(form);
    bool checked = false;
    test::whileShownAsInProgram(*form, [&] {
        const HWND handle = test::handleOf(*form);
        QVERIFY(IsWindowVisible(handle));
        const LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE);
        const LONG_PTR exStyle = GetWindowLongPtrW(handle, GWL_EXSTYLE);
        QCOMPARE(style & WS_CAPTION, LONG_PTR(WS_CAPTION));
        QVERIFY(style & WS_SYSMENU);
        QVERIFY(!(style & WS_THICKFRAME));
        QVERIFY(!(style & WS_MAXIMIZEBOX));
        QCOMPARE(bool(style & WS_MINIMIZEBOX), minimizes);
        // The ordinary caption with the window's icon, not a tool window's small one.
        QVERIFY(!(exStyle & WS_EX_TOOLWINDOW));
        checked = true;
    });
    QVERIFY(checked);
}

TAVREL_TEST_MAIN(TestFrames)
#include "test_frames.moc"

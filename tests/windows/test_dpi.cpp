// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows at 200 %, as a user sets it in Windows' display settings (CTest runs this with
// the prefix's LogPixels at 192). The program is aware of each monitor's scale, so Windows does
// not stretch a picture drawn at 96 dpi: each window is twice its size in device pixels, and Qt
// draws it at that resolution.

#include "frames_windows.h"
#include "support/program.h"
#include "support/test_app.h"

#include <QTest>

#include <optional>

#include <windows.h>

using namespace tavrel;
using tavrel::test::Program;

namespace {

QSize sizeOf(const RECT& rect)
{
    return {rect.right - rect.left, rect.bottom - rect.top};
}

} // namespace

class TestDpi : public QObject {
    Q_OBJECT

private slots:
    void init() { m_program.emplace(); }
    void cleanup() { m_program.reset(); }

    void twiceTheSize_data();
    void twiceTheSize();

private:
    std::optional<Program> m_program;
};

void TestDpi::twiceTheSize_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << "FMain";
    QTest::newRow("About box") << "FAbout";
    QTest::newRow("byte editor") << "FByte";
    QTest::newRow("word editor") << "FWord";
}

void TestDpi::twiceTheSize()
{
    QFETCH(QString, window);
    Form* form = test::formNamed(window);
    QVERIFY(form);
    bool checked = false;
    test::whileShownAsInProgram(*form, [&] {
        const HWND handle = test::handleOf(*form);
        QCOMPARE(GetDpiForWindow(handle), 192u);
        QCOMPARE(GetAwarenessFromDpiAwarenessContext(GetWindowDpiAwarenessContext(handle)),
                 DPI_AWARENESS_PER_MONITOR_AWARE);
        QCOMPARE(form->devicePixelRatio(), 2.0);
        RECT client;
        QVERIFY(GetClientRect(handle, &client));
        QCOMPARE(sizeOf(client), form->size() * 2);
        checked = true;
    });
    QVERIFY(checked);
}

TAVREL_TEST_MAIN(TestDpi)
#include "test_dpi.moc"

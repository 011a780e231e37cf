// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The About box inside the whole program: its layout, the link in its three states and what a
// click on it opens, the read-only e-mail field, and how the box opens and closes.

#include "forms/fabout.h"
#include "forms/fmain.h"
#include "forms/forms.h"
#include "platform/buttons.h"
#include "platform/calc_edit.h"
#include "platform/edit.h"
#include "platform/url_label.h"
#include "support/program.h"
#include "support/test_app.h"
#include "support/url_catcher.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <functional>

using namespace tavrel;
using tavrel::test::Program;

namespace {

const QColor white{255, 255, 255};
const QColor black{0, 0, 0};
const QColor maroon{128, 0, 0};
const QColor yellow{255, 255, 0};
const QColor teal{0, 128, 128};
const QColor blue{0, 0, 255};
const QColor red{255, 0, 0};

QColor textColour(const QWidget& widget)
{
    return widget.palette().color(QPalette::WindowText);
}

// Clicks the main window's "?" and runs `inside` while the About box is shown. A box that
// `inside` leaves open is closed afterwards, so a failed check cannot hang the run. Returns
// whether `inside` ran at all.
[[nodiscard]] bool openAndRun(const std::function<void()>& inside)
{
    bool ran = false;
    test::whileShown(*FAbout, [&] {
        ran = true;
        // The window system hands the box the keyboard when it gets round to it.
        QTRY_COMPARE(QApplication::activeWindow(), FAbout);
        inside();
        if (FAbout->modalResult() == Form::mrNone)
            FAbout->closeForm();
    });
    QTest::mouseClick(FMain->SBAbout, Qt::LeftButton);
    return ran;
}

} // namespace

class TestFAbout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void window();
    void layout_data();
    void layout();
    void colours_data();
    void colours();
    void stackedBottomToTop();
    void personalEntries();
    void textsFitTheirBoxes_data();
    void textsFitTheirBoxes();

    void linkLook();
    void linkColours_data();
    void linkColours();
    void linkFollowsTheMouse();
    void clickOpensAddress_data();
    void clickOpensAddress();
    void emailCopiesButNeverChanges();
    void opensFromMainAndClosesByTitleBar();
    void keysNeverClose();

private:
    test::UrlCatcher m_browser;
};

void TestFAbout::initTestCase()
{
    // No test may start a real browser.
    QDesktopServices::setUrlHandler("http", &m_browser, "open");
    QDesktopServices::setUrlHandler("https", &m_browser, "open");
}

void TestFAbout::init()
{
    m_browser.urls.clear();
}

void TestFAbout::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler("http");
    QDesktopServices::unsetUrlHandler("https");
}

void TestFAbout::window()
{
    Program program;
    QCOMPARE(FAbout->objectName(), "FAbout");
    QCOMPARE(FAbout->caption(), "О программе");
    QCOMPARE(FAbout->windowTitle(), "О программе");
    QCOMPARE(FAbout->size(), QSize(282, 124));
    QCOMPARE(FAbout->minimumSize(), QSize(282, 124));
    QCOMPARE(FAbout->maximumSize(), QSize(282, 124));
    QVERIFY(FAbout->isWindow());
    QVERIFY(FAbout->isHidden());
    const Qt::WindowFlags flags = FAbout->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(FAbout->autoFillBackground());
    QCOMPARE(FAbout->palette().color(FAbout->backgroundRole()), white);
    QCOMPARE(FAbout->font().pixelSize(), 11);
}

void TestFAbout::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("pixelSize");

    const auto row = [](const char* tag, const QString& name, const QString& className,
                        const QRect& geometry, int pixelSize) {
        QTest::newRow(tag) << name << className << geometry << pixelSize;
    };
    row("Label4", "Label4", "QLabel", QRect(40, 8, 200, 20), 16);
    row("Shape1", "Shape1", "QWidget", QRect(16, 96, 257, 25), 11);
    row("Label1", "Label1", "QLabel", QRect(144, 104, 112, 13), 11);
    row("acURLLabel1", "acURLLabel1", "tavrel::UrlLabel", QRect(40, 40, 213, 20), 16);
    row("Label2", "Label2", "QLabel", QRect(24, 104, 47, 13), 11);
    row("Edit1", "Edit1", "QLineEdit", QRect(64, 64, 161, 24), 13);
}

void TestFAbout::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QRect, geometry);
    QFETCH(int, pixelSize);

    Program program;
    const auto found = FAbout->findChildren<QWidget*>(name, Qt::FindDirectChildrenOnly);
    QCOMPARE(found.size(), 1);
    const QWidget* widget = found.front();
    QCOMPARE(QString(widget->metaObject()->className()), className);
    QCOMPARE(widget->geometry(), geometry);
    QVERIFY(!widget->isHidden());
    QCOMPARE(widget->font().pixelSize(), pixelSize);
    QVERIFY(!widget->font().bold());
}

void TestFAbout::colours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background"); // invalid: transparent, the window shows through

    QTest::newRow("Label4") << "Label4" << maroon << QColor();
    QTest::newRow("Shape1") << "Shape1" << QColor() << yellow;
    QTest::newRow("Label1") << "Label1" << black << yellow;
    QTest::newRow("acURLLabel1") << "acURLLabel1" << blue << QColor();
    QTest::newRow("Label2") << "Label2" << teal << yellow;
}

void TestFAbout::colours()
{
    QFETCH(QString, name);
    QFETCH(QColor, text);
    QFETCH(QColor, background);

    Program program;
    const QWidget* widget = FAbout->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(widget);
    if (text.isValid())
        QCOMPARE(textColour(*widget), text);
    QCOMPARE(widget->autoFillBackground(), background.isValid());
    if (background.isValid())
        QCOMPARE(widget->palette().color(widget->backgroundRole()), background);
}

// "FreeWare" and the author line lie on the yellow band, so they must be above it.
void TestFAbout::stackedBottomToTop()
{
    Program program;
    const QStringList order = {"Label4", "Shape1", "Label1", "acURLLabel1", "Label2", "Edit1"};
    QStringList stacked;
    for (const QObject* child : FAbout->children()) {
        if (order.contains(child->objectName()))
            stacked << child->objectName();
    }
    QCOMPARE(stacked, order);
}

void TestFAbout::personalEntries()
{
    Program program;
    QCOMPARE(FAbout->Label4->text(), "Конвертер Tavrel 1.0");
    QCOMPARE(FAbout->Label2->text(), "FreeWare");
    // The author line names the author and the year.
    QVERIFY2(FAbout->Label1->text().contains(QRegularExpression("\\S+.*\\b(19|20)\\d\\d\\b")),
             qPrintable(FAbout->Label1->text()));
    QVERIFY2(FAbout->Edit1->text().contains(QRegularExpression("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$")),
             qPrintable(FAbout->Edit1->text()));
    QVERIFY(FAbout->acURLLabel1->url().isValid());
    QVERIFY(!FAbout->acURLLabel1->url().host().isEmpty());
}

void TestFAbout::textsFitTheirBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("room"); // the width the text may take

    QTest::newRow("Label4") << "Label4" << 200;
    QTest::newRow("Label1") << "Label1" << 112;
    QTest::newRow("acURLLabel1") << "acURLLabel1" << 213;
    QTest::newRow("Label2") << "Label2" << 47;
    // The edit's frame and inner margins take 4 pixels at each side.
    QTest::newRow("Edit1") << "Edit1" << 161 - 8;
}

// The entries are build settings; whatever they are, each must show whole in its box once the
// box is shown.
void TestFAbout::textsFitTheirBoxes()
{
    QFETCH(QString, name);
    QFETCH(int, room);

    Program program;
    const QWidget* widget = FAbout->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(widget);
    QString text;
    int width = 0;
    QVERIFY(openAndRun([&] {
        text = widget->property("text").toString();
        const QFontMetrics metrics(widget->font());
        // Both where the next letter would go and where the ink of the last one ends.
        width = std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1);
    }));
    QVERIFY2(width <= room, qPrintable(QStringLiteral("\"%1\" takes %2 px").arg(text).arg(width)));
}

void TestFAbout::linkLook()
{
    Program program;
    const UrlLabel* link = FAbout->acURLLabel1;
    QCOMPARE(link->font().pixelSize(), 16);
    QVERIFY(link->font().underline());
    QVERIFY(!link->font().bold());
    QCOMPARE(textColour(*link), blue);
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!link->wordWrap());
    QCOMPARE(link->textFormat(), Qt::PlainText);
}

void TestFAbout::linkColours_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("none") << QStringList() << blue;
    QTest::newRow("enter") << QStringList{"enter"} << red;
    QTest::newRow("enter leave") << QStringList{"enter", "leave"} << blue;
    QTest::newRow("press") << QStringList{"press"} << red;
    QTest::newRow("enter press") << QStringList{"enter", "press"} << red;
    QTest::newRow("enter press release") << QStringList{"enter", "press", "release"} << red;
    QTest::newRow("enter press release leave")
        << QStringList{"enter", "press", "release", "leave"} << blue;
    QTest::newRow("enter enter leave") << QStringList{"enter", "enter", "leave"} << blue;
}

// Blue at rest; red while the mouse is over the link or held down on it.
void TestFAbout::linkColours()
{
    QFETCH(QStringList, events);
    QFETCH(QColor, colour);

    Program program;
    UrlLabel* link = FAbout->acURLLabel1;
    const QPoint centre = link->rect().center();
    for (const QString& event : events) {
        if (event == "enter") {
            QEnterEvent enter(centre, link->mapTo(FAbout, centre), link->mapToGlobal(centre));
            QApplication::sendEvent(link, &enter);
        } else if (event == "leave") {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(link, &leave);
        } else if (event == "press") {
            QTest::mousePress(link, Qt::LeftButton, {}, centre);
        } else if (event == "release") {
            QTest::mouseRelease(link, Qt::LeftButton, {}, centre);
        }
        // The hand cursor stays whatever the mouse does, also while pressing.
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    }
    QCOMPARE(textColour(*link), colour);
}

// The real mouse moving over the link and away again.
void TestFAbout::linkFollowsTheMouse()
{
    Program program;
    QVERIFY(openAndRun([&] {
        // Moves go to the box's own window: the offscreen platform's cursor would hand them to
        // the first window under it, which may be the main window. The mouse comes in over the
        // title, then moves onto the link and back.
        UrlLabel* link = FAbout->acURLLabel1;
        QWindow* window = FAbout->windowHandle();
        QTest::mouseMove(window, FAbout->Label4->geometry().center());
        QCOMPARE(textColour(*link), blue);
        QTest::mouseMove(window, link->geometry().center());
        QTRY_COMPARE(textColour(*link), red);
        QTest::mouseMove(window, FAbout->Label4->geometry().center());
        QTRY_COMPARE(textColour(*link), blue);
        // Closed while the mouse rests on the link: the next showing starts blue.
        QTest::mouseMove(window, link->geometry().center());
        QTRY_COMPARE(textColour(*link), red);
        FAbout->close();
    }));
    QVERIFY(openAndRun([&] {
        QCOMPARE(textColour(*FAbout->acURLLabel1), blue);
        FAbout->close();
    }));
}

void TestFAbout::clickOpensAddress_data()
{
    QTest::addColumn<QString>("caption"); // empty: the built-in one
    QTest::addColumn<QUrl>("url");

    QTest::newRow("https with path")
        << "https://example.org/page?x=1" << QUrl("https://example.org/page?x=1");
    QTest::newRow("http") << "http://example.org" << QUrl("http://example.org");
    QTest::newRow("no scheme") << "example.org/x" << QUrl("http://example.org/x");
    QTest::newRow("www, no scheme") << "www.example.org" << QUrl("http://www.example.org");
}

// A click hands the caption's address to the desktop's browser and leaves the box open.
void TestFAbout::clickOpensAddress()
{
    QFETCH(QString, caption);
    QFETCH(QUrl, url);

    Program program;
    QVERIFY(openAndRun([&] {
        UrlLabel* link = FAbout->acURLLabel1;
        link->setText(caption);
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        QCOMPARE(m_browser.urls, QList<QUrl>{url});
        QCoreApplication::processEvents();
        QVERIFY(FAbout->isVisible());
        QCOMPARE(FAbout->modalResult(), int(Form::mrNone));
        FAbout->close();
    }));
}

// The contact address can be selected and copied, but nothing typed or pasted changes it.
void TestFAbout::emailCopiesButNeverChanges()
{
    Program program;
    QVERIFY(!(FAbout->Edit1->focusPolicy() & Qt::TabFocus));
    QVERIFY(FAbout->Edit1->isReadOnly());
    QVERIFY(openAndRun([&] {
        QLineEdit* edit = FAbout->Edit1;
        const QString address = edit->text();
        QGuiApplication::clipboard()->setText("pasted");
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), edit);

        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(edit->selectedText(), address);
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), address);

        QGuiApplication::clipboard()->setText("pasted");
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClicks(edit, "typed");
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->text(), address);
        FAbout->close();
    }));
}

// "?" shows the box modally, centred over the main window; the title bar closes it and hands
// the main window back with its value as it was.
void TestFAbout::opensFromMainAndClosesByTitleBar()
{
    Program program;
    const quint32 value = 305419896;
    FMain->CEdDec->setValue(value);
    const QRect over = FMain->geometry();
    const QPoint centred(over.x() + (over.width() - 282) / 2, over.y() + (over.height() - 124) / 2);

    QVERIFY(openAndRun([&] {
        QVERIFY(FAbout->isVisible());
        QVERIFY(FAbout->isModal());
        QCOMPARE(FAbout->geometry().topLeft(), centred);
        QCOMPARE(Form::focusedForm(), FAbout);
        FAbout->close();
        QCOMPARE(FAbout->modalResult(), int(Form::mrCancel));
    }));
    QVERIFY(!FAbout->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), FMain);
    QCOMPARE(Form::focusedForm(), FMain);
    QCOMPARE(FMain->Register.Dword, value);
    QCOMPARE(FMain->CEdDec->text(), QString::number(value));
    QCOMPARE(FMain->EdHex->text(), "12345678");
}

// The box has no buttons: Esc and Enter close nothing, wherever the focus is.
void TestFAbout::keysNeverClose()
{
    Program program;
    QVERIFY(openAndRun([&] {
        for (QWidget* target :
             {static_cast<QWidget*>(FAbout), static_cast<QWidget*>(FAbout->Edit1)}) {
            QTest::keyClick(target, Qt::Key_Escape);
            QTest::keyClick(target, Qt::Key_Return);
            QTest::keyClick(target, Qt::Key_Enter);
        }
        QCoreApplication::processEvents();
        QVERIFY(FAbout->isVisible());
        QCOMPARE(FAbout->modalResult(), int(Form::mrNone));
        FAbout->close();
    }));
    QVERIFY(!FAbout->isVisible());
}

TAVREL_TEST_MAIN(TestFAbout)
#include "test_fabout.moc"

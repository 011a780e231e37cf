// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's promise, checked by throwing random user events at the real windows: after every
// event the three views of every register agree with its value, and the value is what an
// independent reference model of the operations says it must be. Dialogs change only their lane
// of the main value, and only through "Ввести". A failure prints the seed and the shortest event
// sequence found that still shows it.
//
//   TAVREL_SEED=n            the seed (default 1)
//   TAVREL_EVENTS=n          how many user actions to generate (default 20000)
//   TAVREL_SHRINK_REPLAYS=n  how many replays may cut a failure down before it is reported (400)

#include "support/input.h"
#include "support/program.h"
#include "support/property_events.h"
#include "support/quiet_offscreen.h"
#include "support/reference_model.h"
#include "support/test_app.h"

#include "forms/fabout.h"
#include "forms/flane.h"
#include "forms/fmain.h"
#include "platform/calc_edit.h"
#include "platform/calculator_popup.h"
#include "platform/clipboard.h"
#include "platform/edit.h"
#include "register/bit_cell.h"
#include "register/bit_register.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

using namespace tavrel;
using test::prop::Event;
using test::prop::Kind;
namespace model = test::model;
namespace prop = test::prop;

using tavrel::test::click;
using tavrel::test::doubleClick;
using tavrel::test::press;

namespace {

long long fromEnvironment(const char* name, long long fallback)
{
    const QByteArray value = qgetenv(name);
    bool ok = false;
    const long long parsed = value.toLongLong(&ok, 0);
    return ok ? parsed : fallback;
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The field's text once `inserted` replaces its selection or goes in at the cursor.
QString inserting(const QLineEdit* field, const QString& inserted)
{
    QString text = field->text();
    if (field->hasSelectedText())
        text.replace(field->selectionStart(), field->selectedText().size(), inserted);
    else
        text.insert(field->cursorPosition(), inserted);
    return text;
}

QString erasing(const QLineEdit* field, bool forward)
{
    QString text = field->text();
    const int cursor = field->cursorPosition();
    if (field->hasSelectedText())
        text.remove(field->selectionStart(), field->selectedText().size());
    else if (forward && cursor < text.size())
        text.remove(cursor, 1);
    else if (!forward && cursor > 0)
        text.remove(cursor - 1, 1);
    return text;
}

// One of the three windows that show a value, as the test drives it, with the reference's idea
// of its value.
struct Window {
    QString name;
    Form* form = nullptr;
    TBitRegister* reg = nullptr;
    CalcEdit* field = nullptr;
    Edit* hex = nullptr;
    QLabel* label = nullptr;
    std::vector<Edit*> cells;
    std::vector<QAbstractButton*> tools;
    int bits = 32;
    std::uint32_t max = 0xFFFFFFFFu;

    std::uint32_t value = 0;
    // The user has typed since the field last showed the value: its text may be any text that
    // reads as the value, until the focus leaves the field.
    bool typed = false;
};

// The program, the reference beside it, and the comparison of the two after every event.
class Session {
public:
    Session()
    {
        systemClipboard().setBusy(false);
        m_main = windowOf("FMain", FMain, FMain->Register, 32);
        m_byte = windowOf("FByte", FByte, FByte->Register, 8);
        m_word = windowOf("FWord", FWord, FWord->Register, 16);
        for (int t = 0; t < prop::mainToolCount; ++t)
            m_main.tools.push_back(control<QAbstractButton>(m_main, prop::mainToolName(t)));
        for (Window* w : {&m_byte, &m_word})
            for (const char* name : prop::dialogToolNames)
                w->tools.push_back(control<QAbstractButton>(*w, name));
        for (const char* name : prop::dialogOpeners)
            m_openers.push_back(control<QAbstractButton>(m_main, name));
        settle();
        checkAll();
    }
    ~Session()
    {
        systemClipboard().setBusy(false);
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void play(const std::vector<Event>& events)
    {
        for (std::size_t i = 0; i < events.size() && ok(); ++i) {
            m_at = QStringLiteral("event %1").arg(i + 1);
            m_failedAt = i;
            step(m_main, events[i]);
            settle();
            checkAll();
        }
    }

    [[nodiscard]] bool ok() const { return m_failure.isEmpty(); }
    [[nodiscard]] const QString& message() const { return m_failure; }
    [[nodiscard]] const QString& category() const { return m_failedCategory; }
    [[nodiscard]] long actions() const { return m_done; }
    [[nodiscard]] QString summary() const
    {
        return QStringLiteral("%1 user actions: %2 dialogs shown, %3 of them confirmed; %4 "
                              "calculator results taken; %5 error boxes, %6 of them for leaving "
                              "a field that reads as no number; %7 beeps")
            .arg(m_done)
            .arg(m_dialogsShown)
            .arg(m_dialogsConfirmed)
            .arg(m_calculatorResults)
            .arg(m_feedback.errors.size())
            .arg(m_refusals)
            .arg(m_feedback.beeps);
    }
    // The index of the event at which the first disagreement showed.
    [[nodiscard]] std::size_t failingEvent() const { return m_failedAt; }

private:
    template <typename T> T* control(const Window& w, const QString& name)
    {
        T* found = w.form->findChild<T*>(name);
        if (!found)
            fail("controls", QStringLiteral("%1 has no control named %2").arg(w.name, name));
        return found;
    }

    Window windowOf(const QString& name, Form* form, TBitRegister& reg, int bits)
    {
        Window w;
        w.name = name;
        w.form = form;
        w.reg = &reg;
        w.bits = bits;
        w.max = model::ones(bits);
        w.field = control<CalcEdit>(w, "CEdDec");
        w.hex = control<Edit>(w, "EdHex");
        w.label = control<QLabel>(w, "Label1");
        for (int i = 0; i < bits; ++i)
            w.cells.push_back(control<Edit>(w, QStringLiteral("Ed%1").arg(i)));
        return w;
    }

    void fail(const QString& category, const QString& text)
    {
        if (!m_failure.isEmpty())
            return;
        // What went wrong, without the numbers and texts it happened with: a shorter sequence
        // that shows the same is the same failure.
        static const QRegularExpression particulars(QStringLiteral("'[^']*'|\\[[^]]*\\]|\\d+"));
        m_failedCategory = category + ": " + QString(text).replace(particulars, QString());
        m_failure = QStringLiteral("%1: %2").arg(m_at, text);
    }

    // ---- Driving, with the reference's prediction made before each action --------------------

    void clickOn(QWidget* widget, QPoint pos = {})
    {
        ++m_done;
        click(widget, pos);
    }
    void doubleClickOn(QWidget* widget)
    {
        ++m_done;
        doubleClick(widget);
    }
    void pressOn(QWidget* window, Qt::Key key, char ascii = 0, Qt::KeyboardModifiers mods = {})
    {
        ++m_done;
        if (ascii)
            press(window, ascii, mods);
        else
            press(window, key, mods);
    }

    // Another application takes the window system's focus, then ours gets it back.
    void switchAwayAndBack(const Window& w)
    {
        if (!m_otherApplication.takeFocus())
            return fail("activation", "another application never took the focus");
        w.form->activateWindow();
        if (!QTest::qWaitForWindowActive(w.form))
            fail("activation", QStringLiteral("%1 did not become active again").arg(w.name));
    }

    // The focus leaves the field: its text is written anew from its number, settled to a whole
    // one, and the register follows when that changes the number ("1.5" becomes 2).
    void leave(Window& w)
    {
        w.value = model::settledOf(w.field->text(), w.max);
        w.typed = false;
    }

    // Leaving a field whose text reads as no number is refused with an error, the focus kept.
    void expectRefusal(const QString& text, Window& w)
    {
        ++m_refusals;
        m_expectedErrors << model::leaveError(text);
        m_focusBackOn = w.field;
    }

    void step(Window& w, const Event& e)
    {
        QWidget* focus = w.form->focusWidget();
        const QString text = w.field->text();
        const bool onField = focus == w.field;
        const bool refuses = onField && !model::reading(text);
        m_expectedText.reset();
        m_expectedClipboard.reset();
        m_focusBackOn = nullptr;
        m_eventWindow = &w;

        switch (e.kind) {
        case Kind::ClickCell:
        case Kind::DoubleClickCell:
            if (refuses) {
                expectRefusal(text, w);
            } else {
                if (onField)
                    leave(w);
                w.value ^= std::uint32_t{1} << e.what; // a double-click inverts once
            }
            if (e.kind == Kind::ClickCell)
                clickOn(w.cells[e.what]);
            else
                doubleClickOn(w.cells[e.what]);
            break;
        case Kind::ClickTool:
        case Kind::DoubleClickTool: {
            const int times = e.kind == Kind::ClickTool ? 1 : 2;
            for (int i = 0; i < times; ++i)
                predictTool(w, e.what);
            if (times == 1)
                clickOn(w.tools[e.what]);
            else
                doubleClickOn(w.tools[e.what]);
            break;
        }
        case Kind::Key:
            key(w, prop::keys[e.what], focus, refuses);
            break;
        case Kind::Paste:
            if (e.how)
                pressOn(w.form, Qt::Key_A, 0, Qt::ControlModifier);
            paste(w, prop::pasteTexts[e.what], onField);
            // Correcting a stray character, as people do right after pasting.
            for (int i = 0; i < e.out; ++i) {
                settle();
                checkAll();
                key(w, prop::keys[prop::backspaceKey], w.form->focusWidget(), false);
            }
            break;
        case Kind::ClickField: {
            m_expectedText = text;
            const int x = 3 + e.what * (w.field->width() - 24) / 9;
            clickOn(w.field, QPoint(x, w.field->height() / 2));
            break;
        }
        case Kind::ClickHex:
            if (refuses)
                expectRefusal(text, w);
            else if (onField)
                leave(w);
            clickOn(w.hex);
            break;
        case Kind::ClickBehindDialog:
            // Blocked by the modal dialog: nothing may happen.
            clickOn(e.what < 32 ? static_cast<QWidget*>(m_main.cells[e.what])
                                : m_main.tools[e.what - 32]);
            break;
        case Kind::SwitchAway:
            ++m_done;
            switchAwayAndBack(w);
            break;
        case Kind::ClipboardBusy:
            m_busy = e.what != 0;
            systemClipboard().setBusy(m_busy);
            break;
        case Kind::Calculator:
            calculator(w, e, onField, text);
            break;
        case Kind::Dialog:
            dialog(e);
            break;
        }
    }

    void predictTool(Window& w, int tool)
    {
        const prop::ToolEffect effect = prop::effectOf(w.bits, tool);
        if (!effect.copy) {
            w.value = model::apply(effect.op, w.value, effect.bits, effect.index);
            w.typed = false;
            return;
        }
        if (m_busy) {
            m_expectedErrors << model::clipboardError;
            m_expectedClipboard = QGuiApplication::clipboard()->text();
        } else {
            m_expectedClipboard = model::copyText(w.value, effect.bits * effect.index, effect.bits);
        }
    }

    void key(Window& w, const prop::KeySpec& k, QWidget* focus, bool refuses)
    {
        const bool pressesButton = qobject_cast<QPushButton*>(focus) &&
                                   (k.key == Qt::Key_Space || k.key == Qt::Key_Return);
        if (pressesButton) {
            // In the main window that would show a dialog, whose events Dialog plans; in a
            // dialog it is "Ввести" or "Закрыть" from the keyboard.
            if (&w == &m_main)
                return;
            m_dialogClosing = true;
            if (focus->objectName() == QLatin1String("BBOk"))
                writeLane(w);
            pressOn(w.form, k.key, k.ascii, k.modifiers);
            return;
        }
        if (focus == w.field) {
            const QString text = w.field->text();
            if (k.ascii) {
                const QString next = inserting(w.field, QString(QChar(k.ascii)));
                if (model::mayType(next)) {
                    typeInto(w, next);
                } else {
                    ++m_expectedBeeps;
                    m_expectedText = text;
                }
            } else if (k.key == Qt::Key_Backspace || k.key == Qt::Key_Delete) {
                typeInto(w, erasing(w.field, k.key == Qt::Key_Delete));
            } else if (k.key == Qt::Key_Escape) {
                // The text is written anew from the number it reads as.
                w.value = model::settledOf(text, w.max);
                w.typed = false;
            } else if (k.key == Qt::Key_Tab || k.key == Qt::Key_Backtab) {
                if (refuses)
                    expectRefusal(text, w);
                else
                    leave(w);
            } else {
                m_expectedText = text;
            }
        }
        pressOn(w.form, k.key, k.ascii, k.modifiers);
    }

    void typeInto(Window& w, const QString& next)
    {
        w.value = model::dwordOf(next, w.max);
        w.typed = true;
        m_expectedText = next;
    }

    void paste(Window& w, const QString& clip, bool onField)
    {
        QGuiApplication::clipboard()->setText(clip);
        if (onField) {
            const QString text = w.field->text();
            const qsizetype room =
                model::fieldMaxLength - text.size() + w.field->selectedText().size();
            const QString next = inserting(w.field, clip.left(std::max<qsizetype>(room, 0)));
            if (model::reading(next)) {
                typeInto(w, next);
            } else {
                ++m_expectedBeeps;
                m_expectedText = text;
            }
        }
        pressOn(w.form, Qt::Key_V, 0, Qt::ControlModifier);
    }

    void calculator(Window& w, const Event& e, bool onField, const QString& text)
    {
        using Key = model::PocketCalculator::Key;
        const bool byKey = e.what == static_cast<int>(prop::CalcOpen::AltDown);
        auto* dropButton = w.field->findChild<QToolButton*>("calculatorButton");
        if (!dropButton)
            return fail("controls", w.name + "'s field has no drop-down button");
        // It opens on the number the text reads as, within the field's range.
        model::PocketCalculator calc(
            std::clamp(model::reading(text).value_or(0.0), 0.0, static_cast<double>(w.max)));
        if (byKey)
            pressOn(w.form, Qt::Key_Down, 0, Qt::AltModifier);
        else
            clickOn(dropButton);
        CalculatorPopup* popup = w.field->calculator();
        const bool open = popup && popup->isVisible();
        if (open != (!byKey || onField))
            return fail("calculator", open ? "the calculator opened without the focus in the field"
                                           : "the calculator did not open");
        if (!open)
            return;
        for (const int index : e.steps) {
            const prop::CalcStep& s = prop::calcSteps[index];
            // Running into an error (division by zero, a negative root) beeps.
            const bool wasError = calc.isError();
            calc.press(s.press);
            if (!wasError && calc.isError())
                ++m_expectedBeeps;
            if (s.button) {
                auto* button = popup->findChild<QToolButton*>(s.button);
                if (!button)
                    return fail("controls",
                                QStringLiteral("the calculator has no %1").arg(s.button));
                clickOn(button);
            } else {
                pressOn(w.form, s.key, s.ascii);
            }
        }
        const auto end = static_cast<prop::CalcEnd>(e.how);
        // Esc and a click elsewhere cancel; every other way out accepts, the "%" ones as percent.
        std::optional<Key> accept = Key::Equals;
        if (end == prop::CalcEnd::PercentKey || end == prop::CalcEnd::PercentButton)
            accept = Key::Percent;
        else if (end == prop::CalcEnd::Escape || end == prop::CalcEnd::ClickOutside)
            accept.reset();
        const auto leave = [&] {
            switch (end) {
            case prop::CalcEnd::Return:
                pressOn(w.form, Qt::Key_Return);
                break;
            case prop::CalcEnd::Enter:
                pressOn(w.form, Qt::Key_Enter);
                break;
            case prop::CalcEnd::EqualsKey:
                pressOn(w.form, Qt::Key_Equal, '=');
                break;
            case prop::CalcEnd::PercentKey:
                pressOn(w.form, Qt::Key_Percent, '%');
                break;
            case prop::CalcEnd::Escape:
                pressOn(w.form, Qt::Key_Escape);
                break;
            case prop::CalcEnd::EqualsButton:
                clickOn(popup->findChild<QToolButton*>("calcKey_Equals"));
                break;
            case prop::CalcEnd::PercentButton:
                clickOn(popup->findChild<QToolButton*>("calcKey_Percent"));
                break;
            case prop::CalcEnd::DropButtonAgain:
                clickOn(dropButton);
                break;
            case prop::CalcEnd::ClickOutside:
                clickOn(w.label);
                break;
            }
        };
        leave();
        if (accept) {
            const bool wasError = calc.isError();
            calc.press(*accept);
            if (!wasError && calc.isError()) {
                // The accept that runs into an error shows it with a beep, and the calculator
                // stays open; the same way out once more closes it.
                ++m_expectedBeeps;
                settle();
                if (!popup->isVisible())
                    return fail("calculator", "the calculator closed on the Error it had just "
                                              "run into after " +
                                                  QString(prop::calcEndNames[e.how]));
                leave();
            }
            // Accepting an Error closes the calculator with a beep and without a result.
            if (calc.isError()) {
                ++m_expectedBeeps;
            } else {
                ++m_calculatorResults;
                w.value = model::settledValue(calc.shown(), w.max);
                w.typed = false;
            }
        }
        settle();
        if (popup->isVisible())
            fail("calculator",
                 "the calculator is still open after " + QString(prop::calcEndNames[e.how]));
    }

    // "Ввести": the dialog's number goes into its lane of the main value.
    void writeLane(const Window& dialogWindow)
    {
        ++m_dialogsConfirmed;
        m_main.value = model::withLane(m_main.value, dialogWindow.bits, dialogWindow.form->tag(),
                                       dialogWindow.value);
        m_main.typed = false;
    }

    // Tabs along the window's focus chain to `target`; a refused Tab ends the walk.
    void tabTo(Form* form, QWidget* target)
    {
        for (int i = 0; i < 12 && form->focusWidget() != target; ++i) {
            QWidget* before = form->focusWidget();
            pressOn(form, Qt::Key_Tab);
            if (form->focusWidget() == before)
                return;
        }
    }

    void dialog(const Event& e)
    {
        const bool about = e.what == prop::aboutOpener;
        Form* form =
            about ? static_cast<Form*>(FAbout) : (e.what < 4 ? static_cast<Form*>(FByte) : FWord);
        Window* dw = about ? nullptr : (e.what < 4 ? &m_byte : &m_word);
        const int lane = e.what < 4 ? e.what : e.what - 4;
        QAbstractButton* opener = m_openers[e.what];
        const QString text = m_main.field->text();
        // Pressing a push button, or tabbing to one, leaves the field; the About button takes no
        // focus.
        const bool onField = m_main.form->focusWidget() == m_main.field;
        const bool refuses = !about && onField && !model::reading(text);
        if (refuses)
            expectRefusal(text, m_main);
        else if (!about && onField)
            leave(m_main);
        const std::uint32_t before = m_main.value;

        bool shown = false;
        // The dialog's events run inside its modal loop, once it is up.
        const auto connection = QObject::connect(
            form, &Form::activated, form,
            [&, form, dw, lane] {
                QMetaObject::invokeMethod(
                    form,
                    [&, form, dw, lane] {
                        shown = true;
                        ++m_dialogsShown;
                        inside(form, dw, lane, e);
                    },
                    Qt::QueuedConnection);
            },
            Qt::SingleShotConnection);

        const auto way = static_cast<prop::WayIn>(e.how);
        if (way == prop::WayIn::Click) {
            clickOn(opener);
        } else {
            tabTo(m_main.form, opener);
            if (m_main.form->focusWidget() == opener)
                pressOn(m_main.form,
                        way == prop::WayIn::TabThenSpace ? Qt::Key_Space : Qt::Key_Return);
        }
        QObject::disconnect(connection);
        settle();
        if (shown == refuses)
            return fail(
                "dialog",
                refuses ? QStringLiteral("%1 opened its dialog although the "
                                         "field refused to be left")
                              .arg(opener->objectName())
                        : QStringLiteral("%1 did not open its dialog").arg(opener->objectName()));
        if (!shown)
            return;
        if (form->isVisible())
            return fail("dialog", form->objectName() + " is still visible after it closed");
        for (int i = 0; i < 50 && QApplication::activeWindow() != m_main.form; ++i)
            settle();
        if (Form::focusedForm() != m_main.form || QApplication::activeWindow() != m_main.form)
            return fail("focus", "the main window did not get the focus back");
        if (dw && (before & ~(model::ones(dw->bits) << (dw->bits * lane))) !=
                      (m_main.reg->Dword & ~(model::ones(dw->bits) << (dw->bits * lane))))
            fail("dialog", dw->name + " changed bits of the main value outside its lane");
    }

    void inside(Form* form, Window* dw, int lane, const Event& e)
    {
        const QString outer = m_at;
        for (int i = 0; i < 50 && QApplication::activeWindow() != form; ++i)
            QCoreApplication::processEvents();
        if (QApplication::activeWindow() != form)
            fail("focus", form->objectName() + " was shown but never became the active window");
        if (dw && ok()) {
            m_at = outer + ", dialog shown";
            dw->value = model::lane(m_main.value, dw->bits, lane);
            dw->typed = false;
            const QString caption =
                QStringLiteral("%1 %2").arg(dw->bits == 8 ? "Байт" : "Слово").arg(lane);
            if (form->caption() != caption)
                fail("dialog",
                     QStringLiteral("caption '%1', expected '%2'").arg(form->caption(), caption));
            checkAll();
            for (std::size_t i = 0; i < e.inner.size() && ok() && !m_dialogClosing; ++i) {
                m_at = outer + QStringLiteral(", dialog event %1").arg(i + 1);
                step(*dw, e.inner[i]);
                settle();
                checkAll();
            }
            if (ok() && !m_dialogClosing) {
                m_at = outer + ", closing the dialog";
                close(*dw, static_cast<prop::WayOut>(e.out));
            }
            if (ok() && m_dialogClosing != (form->modalResult() != Form::mrNone))
                fail("dialog",
                     m_dialogClosing ? "the dialog did not close" : "the dialog closed by itself");
        }
        m_at = outer;
        m_dialogClosing = false;
        // However it went, the showing must end, or the test would wait in its loop for ever.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        if (form->modalResult() == Form::mrNone)
            form->close();
    }

    void close(Window& dw, prop::WayOut way)
    {
        m_expectedText.reset();
        m_expectedClipboard.reset();
        m_focusBackOn = nullptr;
        QWidget* focus = dw.form->focusWidget();
        const QString text = dw.field->text();
        const bool refuses = focus == dw.field && !model::reading(text);
        auto* ok = control<QPushButton>(dw, "BBOk");
        auto* cancel = control<QPushButton>(dw, "BBClose");
        if (!ok || !cancel)
            return;
        const bool writes = way == prop::WayOut::OkClick || way == prop::WayOut::OkTabThenSpace;
        QPushButton* button = writes ? ok : cancel;
        switch (way) {
        case prop::WayOut::TitleBar:
            m_dialogClosing = true;
            ++m_done;
            dw.form->close();
            return;
        case prop::WayOut::OkClick:
        case prop::WayOut::CloseClick:
        case prop::WayOut::OkTabThenSpace:
        case prop::WayOut::CloseTabThenReturn:
            if (refuses) {
                expectRefusal(text, dw);
            } else {
                if (focus == dw.field)
                    leave(dw);
                m_dialogClosing = true;
                if (writes)
                    writeLane(dw);
            }
            if (way == prop::WayOut::OkClick || way == prop::WayOut::CloseClick) {
                clickOn(button);
                break;
            }
            tabTo(dw.form, button);
            if (dw.form->focusWidget() == button)
                pressOn(dw.form, writes ? Qt::Key_Space : Qt::Key_Return);
            break;
        }
        settle();
        checkAll();
    }

    // ---- Checking ---------------------------------------------------------------------------

    void checkAll()
    {
        if (!ok())
            return;
        if (m_feedback.errors != m_expectedErrors)
            return fail("error boxes",
                        QStringLiteral("error boxes [%1], expected [%2]")
                            .arg(m_feedback.errors.join(" | "), m_expectedErrors.join(" | ")));
        if (m_feedback.beeps != m_expectedBeeps)
            return fail(
                "beeps",
                QStringLiteral("%1 beeps, expected %2").arg(m_feedback.beeps).arg(m_expectedBeeps));
        if (QApplication::activePopupWidget())
            return fail("calculator", "a popup is still open");
        if (m_focusBackOn && m_focusBackOn->window()->focusWidget() != m_focusBackOn)
            return fail("focus", "the focus did not stay in the field that refused to be left");
        if (m_expectedClipboard && QGuiApplication::clipboard()->text() != *m_expectedClipboard)
            return fail("clipboard",
                        QStringLiteral("clipboard '%1', expected '%2'")
                            .arg(QGuiApplication::clipboard()->text(), *m_expectedClipboard));
        for (Window* w : {&m_main, &m_byte, &m_word}) {
            if (m_expectedText && w == m_eventWindow && w->field->text() != *m_expectedText)
                return fail("field", QStringLiteral("%1's field holds '%2', expected '%3'")
                                         .arg(w->name, w->field->text(), *m_expectedText));
            check(*w);
        }
    }

    void check(Window& w)
    {
        // Once the focus has left the field, its text was written anew from its value.
        if (w.form->focusWidget() != w.field)
            w.typed = false;
        const TBitRegister& r = *w.reg;
        if (r.Count != w.bits || r.Bytes != w.bits / 8)
            return fail("register", QStringLiteral("%1's register has Count %2 and Bytes %3")
                                        .arg(w.name)
                                        .arg(r.Count)
                                        .arg(r.Bytes));
        if (r.Dword != w.value)
            return fail("value", QStringLiteral("%1's Dword is %2, the reference model says %3")
                                     .arg(w.name)
                                     .arg(r.Dword)
                                     .arg(w.value));
        for (int i = 0; i < w.bits; ++i) {
            const TBitCell* cell = r.Cells[i];
            const std::uint8_t bit = (w.value >> i) & 1u;
            const QString digit = bit ? "1" : "0";
            if (!cell || cell->Edit != static_cast<CellView*>(w.cells[i]) || cell->Bit != bit ||
                QString::fromStdString(cell->BitText) != digit || w.cells[i]->text() != digit)
                return fail("cells", QStringLiteral("%1's cell %2 disagrees with Dword %3")
                                         .arg(w.name)
                                         .arg(i)
                                         .arg(w.value));
        }
        if (w.hex->text() != model::hexText(w.value, w.bits))
            return fail("hex", QStringLiteral("%1's EdHex shows '%2' for Dword %3")
                                   .arg(w.name, w.hex->text())
                                   .arg(w.value));
        for (int k = 0; k < 4; ++k)
            if (r.ByteCopy[k] != model::lane(w.value, 8, k))
                return fail("shadows", QStringLiteral("%1's ByteCopy[%2] is %3 for Dword %4")
                                           .arg(w.name)
                                           .arg(k)
                                           .arg(r.ByteCopy[k])
                                           .arg(w.value));
        for (int j = 0; j < 2; ++j)
            if (r.WordCopy[j] != model::lane(w.value, 16, j))
                return fail("shadows", QStringLiteral("%1's WordCopy[%2] is %3 for Dword %4")
                                           .arg(w.name)
                                           .arg(j)
                                           .arg(r.WordCopy[j])
                                           .arg(w.value));
        const QString text = w.field->text();
        if (model::dwordOf(text, w.max) != w.value || truncToDword(w.field->textValue()) != w.value)
            return fail("field", QStringLiteral("%1's field holds '%2', which does not read as "
                                                "Dword %3")
                                     .arg(w.name, text)
                                     .arg(w.value));
        if (!w.typed && text != model::decimalText(w.value))
            return fail("field", QStringLiteral("%1's field shows '%2' while Dword is %3")
                                     .arg(w.name, text)
                                     .arg(w.value));
    }

    test::Program m_program;
    test::Feedback m_feedback;
    Window m_main;
    Window m_byte;
    Window m_word;
    std::vector<QAbstractButton*> m_openers;
    test::OtherApplication m_otherApplication;

    bool m_busy = false;
    bool m_dialogClosing = false;
    QStringList m_expectedErrors;
    int m_expectedBeeps = 0;
    std::optional<QString> m_expectedText;
    std::optional<QString> m_expectedClipboard;
    QWidget* m_focusBackOn = nullptr;
    Window* m_eventWindow = nullptr;

    long m_done = 0;
    int m_dialogsShown = 0;
    int m_dialogsConfirmed = 0;
    int m_calculatorResults = 0;
    int m_refusals = 0;
    std::size_t m_failedAt = 0;
    QString m_at = QStringLiteral("start-up");
    QString m_failure;
    QString m_failedCategory;
};

// Cuts a failing sequence down: first the shortest failing tail, then delta debugging over the
// events, then over each dialog's and each calculator's own steps. `fails` replays a candidate
// on a fresh program. The budget is a count of replays, not a time, so that the same failure
// is cut down to the same sequence on a fast machine and a slow one.
class Shrinker {
public:
    Shrinker(std::function<bool(const std::vector<Event>&)> fails, int replayBudget)
        : m_failsOn(std::move(fails)), m_budget(replayBudget)
    {}

    std::vector<Event> shrink(std::vector<Event> events)
    {
        for (std::size_t tail = 1; tail < events.size(); tail *= 2) {
            std::vector<Event> suffix(events.end() - static_cast<long>(tail), events.end());
            if (fails(suffix)) {
                events = std::move(suffix);
                break;
            }
        }
        events = minimal(std::move(events), [&](const std::vector<Event>& c) { return fails(c); });
        for (std::size_t i = 0; i < events.size(); ++i) {
            auto withInner = [&](const std::vector<Event>& inner) {
                std::vector<Event> candidate = events;
                candidate[i].inner = inner;
                return fails(candidate);
            };
            events[i].inner = minimal(events[i].inner, withInner);
            auto withSteps = [&](const std::vector<int>& steps) {
                std::vector<Event> candidate = events;
                candidate[i].steps = steps;
                return fails(candidate);
            };
            events[i].steps = minimal(events[i].steps, withSteps);
        }
        return events;
    }

    [[nodiscard]] int replays() const { return m_tries; }

private:
    bool fails(const std::vector<Event>& events)
    {
        if (m_tries >= m_budget)
            return false;
        ++m_tries;
        return m_failsOn(events);
    }

    // Zeller's ddmin: a 1-minimal failing subsequence, within the replay budget.
    template <typename T, typename Test> std::vector<T> minimal(std::vector<T> items, Test test)
    {
        std::size_t parts = 2;
        while (items.size() >= 2 && m_tries < m_budget) {
            const std::size_t chunk = (items.size() + parts - 1) / parts;
            bool reduced = false;
            for (std::size_t start = 0; start < items.size() && !reduced; start += chunk) {
                std::vector<T> rest(items.begin(), items.begin() + static_cast<long>(start));
                rest.insert(rest.end(),
                            items.begin() +
                                static_cast<long>(std::min(start + chunk, items.size())),
                            items.end());
                if (test(rest)) {
                    items = std::move(rest);
                    parts = std::max<std::size_t>(parts - 1, 2);
                    reduced = true;
                }
            }
            if (!reduced) {
                if (parts >= items.size())
                    break;
                parts = std::min(items.size(), parts * 2);
            }
        }
        if (items.size() == 1 && test({}))
            items.clear();
        return items;
    }

    std::function<bool(const std::vector<Event>&)> m_failsOn;
    int m_budget;
    int m_tries = 0;
};

} // namespace

class TestProperty : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void viewsAgreeWithTheReference();
};

void TestProperty::initTestCase()
{
    test::quietOffscreenWarnings();
    // The reference reads numbers the English way.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestProperty::viewsAgreeWithTheReference()
{
    const auto seed = static_cast<std::uint64_t>(fromEnvironment("TAVREL_SEED", 1));
    const long actions = static_cast<long>(fromEnvironment("TAVREL_EVENTS", 20000));
    const int shrinkReplays = static_cast<int>(fromEnvironment("TAVREL_SHRINK_REPLAYS", 400));

    const std::vector<Event> events = prop::Generator(seed).sequence(actions);
    QString category;
    QString summary;
    QString message;
    std::vector<Event> failing;
    {
        Session session;
        session.play(events);
        summary = session.summary();
        category = session.category();
        message = session.message();
        failing.assign(events.begin(),
                       events.begin() + static_cast<long>(session.failingEvent()) + 1);
    }
    qInfo("seed %llu: %s", static_cast<unsigned long long>(seed), qPrintable(summary));
    if (message.isEmpty())
        return;

    QString shortest = message;
    Shrinker shrinker(
        [&](const std::vector<Event>& candidate) {
            Session replay;
            replay.play(candidate);
            if (replay.ok() || replay.category() != category)
                return false;
            shortest = replay.message();
            return true;
        },
        shrinkReplays);
    const std::vector<Event> cut = shrinker.shrink(failing);
    const QString report =
        QStringLiteral("The program and the reference model disagree (seed %1, TAVREL_SEED=%1 "
                       "TAVREL_EVENTS=%2 reproduces it).\n%3\nShortest sequence found (%4 "
                       "replays), on a fresh program:\n%5\n%6")
            .arg(seed)
            .arg(actions)
            .arg(message)
            .arg(shrinker.replays())
            .arg(prop::describe(cut).join('\n'), shortest);
    QFAIL(qPrintable(report));
}

TAVREL_TEST_MAIN(TestProperty)
#include "test_property.moc"

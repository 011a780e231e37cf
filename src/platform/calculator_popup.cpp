// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/calculator_popup.h"

#include "platform/assistive_port.h"
#include "platform/feedback.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QSizePolicy>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace tavrel {

namespace {

using Key = Calculator::Key;

constexpr QSize popupSize(150, 140);
constexpr int fontPixels = 11;

// What a key says to assistive technology where its caption is a sign; a digit says its figure.
QString spokenName(Key key)
{
    switch (key) {
    case Key::Decimal:
        return QStringLiteral("Десятичная запятая");
    case Key::Sign:
        return QStringLiteral("Сменить знак");
    case Key::Add:
        return QStringLiteral("Плюс");
    case Key::Subtract:
        return QStringLiteral("Минус");
    case Key::Multiply:
        return QStringLiteral("Умножить");
    case Key::Divide:
        return QStringLiteral("Разделить");
    case Key::Sqrt:
        return QStringLiteral("Квадратный корень");
    case Key::Percent:
        return QStringLiteral("Процент");
    case Key::Reciprocal:
        return QStringLiteral("Единица, делённая на число");
    case Key::Equals:
        return QStringLiteral("Равно");
    case Key::Backspace:
        return QStringLiteral("Стереть последний знак");
    case Key::Clear:
        return QStringLiteral("Сбросить");
    default:
        return {};
    }
}

} // namespace

// Popups have no frame anyway; saying so keeps platforms that would draw one around any window
// from shifting the popup off the field's edge.
CalculatorPopup::CalculatorPopup(QWidget* owner)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint)
{
    setAccessibleName(QStringLiteral("Калькулятор"));
    QFont small = font();
    small.setPixelSize(fontPixels);
    setFont(small);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(1);

    m_display = new QLabel(this);
    m_display->setObjectName(QStringLiteral("calcDisplay"));
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_display->setBackgroundRole(QPalette::Base);
    m_display->setAutoFillBackground(true);
    // A long number must not widen the popup.
    m_display->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    grid->addWidget(m_display, 0, 0, 1, 5);

    addKey(Key::Clear, QStringLiteral("Clear"), QStringLiteral("C"), 1, 0);
    addKey(Key::Backspace, QStringLiteral("Backspace"), QStringLiteral("<-"), 1, 1);
    addKey(Key::Sign, QStringLiteral("Sign"), QStringLiteral("\u00b1"), 1, 2);
    addKey(Key::Sqrt, QStringLiteral("Sqrt"), QStringLiteral("sqrt"), 1, 3);
    addKey(Key::Percent, QStringLiteral("Percent"), QStringLiteral("%"), 1, 4);
    addKey(Key::Digit7, QStringLiteral("7"), QStringLiteral("7"), 2, 0);
    addKey(Key::Digit8, QStringLiteral("8"), QStringLiteral("8"), 2, 1);
    addKey(Key::Digit9, QStringLiteral("9"), QStringLiteral("9"), 2, 2);
    addKey(Key::Divide, QStringLiteral("Divide"), QStringLiteral("/"), 2, 3);
    addKey(Key::Reciprocal, QStringLiteral("Reciprocal"), QStringLiteral("1/x"), 2, 4);
    addKey(Key::Digit4, QStringLiteral("4"), QStringLiteral("4"), 3, 0);
    addKey(Key::Digit5, QStringLiteral("5"), QStringLiteral("5"), 3, 1);
    addKey(Key::Digit6, QStringLiteral("6"), QStringLiteral("6"), 3, 2);
    addKey(Key::Multiply, QStringLiteral("Multiply"), QStringLiteral("*"), 3, 3);
    addKey(Key::Equals, QStringLiteral("Equals"), QStringLiteral("="), 3, 4, 3, 1);
    addKey(Key::Digit1, QStringLiteral("1"), QStringLiteral("1"), 4, 0);
    addKey(Key::Digit2, QStringLiteral("2"), QStringLiteral("2"), 4, 1);
    addKey(Key::Digit3, QStringLiteral("3"), QStringLiteral("3"), 4, 2);
    addKey(Key::Subtract, QStringLiteral("Subtract"), QStringLiteral("-"), 4, 3);
    addKey(Key::Digit0, QStringLiteral("0"), QStringLiteral("0"), 5, 0, 1, 2);
    m_decimalKey = addKey(Key::Decimal, QStringLiteral("Decimal"), QStringLiteral("."), 5, 2);
    addKey(Key::Add, QStringLiteral("Add"), QStringLiteral("+"), 5, 3);

    setFixedSize(popupSize);
    m_display->setText(m_calculator.display(m_decimalSeparator));
    addAnnouncement(*this);
}

QToolButton* CalculatorPopup::addKey(Key key, const QString& name, const QString& label, int row,
                                     int column, int rowSpan, int columnSpan)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("calcKey_") + name);
    button->setText(label);
    button->setAccessibleName(spokenName(key));
    // The keyboard stays with the popup; the keys are for the mouse.
    button->setFocusPolicy(Qt::NoFocus);
    // The grid shares the fixed popup size out evenly, whatever the labels' widths.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    connect(button, &QToolButton::clicked, this, [this, key] { press(key); });
    static_cast<QGridLayout*>(layout())->addWidget(button, row, column, rowSpan, columnSpan);
    return button;
}

void CalculatorPopup::open(double value, QChar decimalSeparator, const QRect& anchorGlobal,
                           const QRect& buttonGlobal)
{
    // Reopened before the news of the last hide went out: it goes out now, so the two opens
    // each end in their own signal.
    if (m_cancelPending) {
        m_cancelPending = false;
        emit cancelled();
    }
    m_calculator = Calculator(value);
    m_decimalSeparator = decimalSeparator;
    m_decimalKey->setText(QString(decimalSeparator));
    m_display->setText(m_calculator.display(m_decimalSeparator));
    m_button = buttonGlobal;

    QScreen* screen = QGuiApplication::screenAt(anchorGlobal.center());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    move(placement(size(), anchorGlobal, screen->availableGeometry()));
    m_open = true;
    show();
    // The button it hangs under is expanded now, and then the focus says the starting value: the
    // calculator's description is its display.
    reportExpanded(*this);
    reportFocus(*this);
}

QString CalculatorPopup::displayText() const
{
    return m_display->text();
}

// A key clicked, by the mouse or a screen reader: the display says what it did. An accepted
// result, the field says.
void CalculatorPopup::press(Key key)
{
    if (run(key) != Outcome::Accepted)
        announce(*this, m_display->text());
}

// A key typed: the screen reader's key echo has said it, and the display is said only when the
// key ran into an error, which the echo cannot tell.
void CalculatorPopup::type(Key key)
{
    if (run(key) == Outcome::RanIntoError)
        announce(*this, m_display->text());
}

CalculatorPopup::Outcome CalculatorPopup::run(Key key)
{
    const bool wasError = m_calculator.isError();
    m_calculator.press(key);
    m_display->setText(m_calculator.display(m_decimalSeparator));
    // A key that runs into an error, an accepting one too, leaves it on show for the user to
    // see why no number comes back.
    if (!wasError && m_calculator.isError()) {
        beep();
        return Outcome::RanIntoError;
    }
    if (key == Key::Equals || key == Key::Percent) {
        accept();
        return Outcome::Accepted;
    }
    return Outcome::Shown;
}

QPoint CalculatorPopup::placement(const QSize& size, const QRect& anchor, const QRect& available)
{
    int x = anchor.left();
    int y = anchor.bottom() + 1;
    const bool fitsBelow = y + size.height() - 1 <= available.bottom();
    const bool fitsAbove = anchor.top() - size.height() >= available.top();
    if (!fitsBelow && fitsAbove)
        y = anchor.top() - size.height();
    x = std::max(std::min(x, available.right() - size.width() + 1), available.left());
    y = std::max(std::min(y, available.bottom() - size.height() + 1), available.top());
    return {x, y};
}

void CalculatorPopup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        finish(false);
        return;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        type(Key::Equals);
        return;
    case Qt::Key_Backspace:
        type(Key::Backspace);
        return;
    case Qt::Key_Delete:
        type(Key::Clear);
        return;
    case Qt::Key_F9:
        type(Key::Sign);
        return;
    default:
        break;
    }

    const QString text = event->text();
    if (text.size() != 1) {
        QWidget::keyPressEvent(event);
        return;
    }
    const QChar c = text.front();
    if (c >= u'0' && c <= u'9') {
        type(static_cast<Key>(static_cast<int>(Key::Digit0) + (c.unicode() - u'0')));
        return;
    }
    if (c == u'.' || c == u',' || c == m_decimalSeparator) {
        type(Key::Decimal);
        return;
    }
    switch (c.toLower().unicode()) {
    case u'+':
        type(Key::Add);
        break;
    case u'-':
        type(Key::Subtract);
        break;
    case u'*':
        type(Key::Multiply);
        break;
    case u'/':
        type(Key::Divide);
        break;
    case u'=':
        type(Key::Equals);
        break;
    case u'%':
        type(Key::Percent);
        break;
    case u'c':
        type(Key::Clear);
        break;
    case u'r':
        type(Key::Reciprocal);
        break;
    case u'@':
    case u'q':
        type(Key::Sqrt);
        break;
    default:
        QWidget::keyPressEvent(event);
        break;
    }
}

void CalculatorPopup::mousePressEvent(QMouseEvent* event)
{
    if (rect().contains(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (m_button.contains(event->globalPosition().toPoint())) {
        // Replayed to the owner, this press would open the calculator again.
        setAttribute(Qt::WA_NoMouseReplay);
        press(Key::Equals);
        return;
    }
    finish(false);
}

void CalculatorPopup::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!m_open) {
        // Closed by its own keys or clicks.
        reportClosed();
        return;
    }
    // Hidden by someone else: the owner, Qt closing popups as the application loses focus, or
    // the owner on its way out, its own destructor already run. The owner hears of it, and
    // assistive technology where the keys went, once the hiding is over, as with every other way
    // out; an owner on its way out takes the popup with it before then.
    m_open = false;
    m_cancelPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_cancelPending) {
            m_cancelPending = false;
            reportClosed();
            emit cancelled();
        }
    });
}

void CalculatorPopup::reportClosed()
{
    reportExpanded(*this);
    if (parentWidget())
        reportFocus(*parentWidget());
}

void CalculatorPopup::accept()
{
    if (m_calculator.isError()) {
        beep();
        finish(false);
    } else {
        finish(true);
    }
}

void CalculatorPopup::finish(bool withResult)
{
    const double value = m_calculator.value();
    m_open = false;
    hide();
    // Last: the owner may be done with the popup once it knows.
    if (withResult)
        emit accepted(value);
    else
        emit cancelled();
}

} // namespace tavrel

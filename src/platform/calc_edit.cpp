// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/calc_edit.h"

#include "platform/calculator_popup.h"
#include "platform/feedback.h"
#include "platform/handler.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

#include <cmath>
#include <stdexcept>

namespace tavrel {

namespace {

constexpr int dropButtonWidth = 17;
constexpr int calculatorResultDecimals = 15;

bool isWindowSwitch(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

bool isMouseEvent(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick;
}

} // namespace

CalcEdit::CalcEdit(QWidget* parent) : QLineEdit(parent), dropButton(new QToolButton(this))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAcceptDrops(false);
    dropButton->setObjectName("calculatorButton");
    dropButton->setArrowType(Qt::DownArrow);
    dropButton->setFocusPolicy(Qt::NoFocus);
    dropButton->setCursor(Qt::ArrowCursor);
    dropButton->setAccessibleName(QStringLiteral("Калькулятор"));
    setTextMargins(0, 0, dropButtonWidth, 0);
    connect(dropButton, &QToolButton::clicked, this, &CalcEdit::openCalculator);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!rewriting)
            emit changed();
    });
}

CalcEdit::~CalcEdit()
{
    qApp->removeEventFilter(this);
}

double CalcEdit::value() const
{
    return textValue();
}

void CalcEdit::setValue(double value)
{
    setEditText(textFor(bounded(std::isnan(value) ? minValue_ : value)));
}

void CalcEdit::setZeroEmpty(bool zeroEmpty)
{
    if (zeroEmpty == zeroEmpty_)
        return;
    zeroEmpty_ = zeroEmpty;
    setEditText(textFor(value()));
}

void CalcEdit::setMaxLength(int maxLength)
{
    maxLength_ = maxLength;
}

void CalcEdit::setMinValue(double minValue)
{
    if (minValue == minValue_)
        return;
    minValue_ = minValue;
    setValue(value());
}

void CalcEdit::setMaxValue(double maxValue)
{
    if (maxValue == maxValue_)
        return;
    maxValue_ = maxValue;
    setValue(value());
}

void CalcEdit::setDecimalPlaces(int decimalPlaces)
{
    if (decimalPlaces == decimalPlaces_)
        return;
    decimalPlaces_ = decimalPlaces;
    setEditText(textFor(value()));
}

double CalcEdit::textValue() const
{
    const auto seps = separators();
    return bounded(numtext::parse(numtext::clean(text(), seps), seps).value_or(minValue_));
}

bool CalcEdit::textParses() const
{
    const auto seps = separators();
    return numtext::parse(numtext::clean(text(), seps), seps).has_value();
}

QString CalcEdit::paintedText() const
{
    if (editing || text().isEmpty())
        return displayText();
    return numtext::formatGrouped(textValue(), separators());
}

void CalcEdit::openCalculator()
{
    if (isReadOnly())
        return;
    if (!popup) {
        popup = new CalculatorPopup(this);
        connect(popup, &CalculatorPopup::accepted, this, &CalcEdit::acceptCalculator);
    }
    popup->open(textValue(), separators().decimal, QRect(mapToGlobal(QPoint()), size()),
                QRect(dropButton->mapToGlobal(QPoint()), dropButton->size()));
}

void CalcEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Down && event->modifiers().testFlag(Qt::AltModifier)) {
        openCalculator();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        setEditText(textFor(value()));
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteFrom(QGuiApplication::clipboard()->text());
        return;
    }
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.front().isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printable && !isReadOnly() && !admitsTyped(typed)) {
        beep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Text an input method composes is typed text too, and meets the same rule.
void CalcEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString typed = event->commitString();
    if (!typed.isEmpty() && !isReadOnly() && !admitsTyped(typed)) {
        beep();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

bool CalcEdit::admitsTyped(const QString& typed) const
{
    const QString next = afterInsert(typed);
    const numtext::TypingLimits limits{minValue_, maxValue_, decimalPlaces_};
    return next.size() <= maxLength() && numtext::mayType(next, limits, separators());
}

void CalcEdit::focusInEvent(QFocusEvent* event)
{
    const bool entering = !editing;
    if (entering)
        rewriteSilently();
    editing = true;
    QLineEdit::focusInEvent(event);
    if (entering && event->reason() != Qt::MouseFocusReason)
        selectAll();
}

void CalcEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Another window or a popup took the focus for a while; the user has not left the field.
    if (isWindowSwitch(event->reason()))
        return;
    if (!textParses()) {
        // The focus has already moved: take it back once this event is done, and swallow the
        // rest of the click that moved it.
        qApp->installEventFilter(this);
        QMetaObject::invokeMethod(this, &CalcEdit::refuseToLeave, Qt::QueuedConnection);
        return;
    }
    editing = false;
    rewriteSilently();
    update();
}

void CalcEdit::hideEvent(QHideEvent* event)
{
    // Its window closed: the work here is over, and the next showing enters the field afresh. A
    // minimised window (a spontaneous hide) is only out of sight.
    if (!event->spontaneous())
        editing = false;
    QLineEdit::hideEvent(event);
}

bool CalcEdit::focusNextPrevChild(bool next)
{
    if (editing && !textParses()) {
        refuseToLeave();
        return true;
    }
    return QLineEdit::focusNextPrevChild(next);
}

void CalcEdit::paintEvent(QPaintEvent* event)
{
    if (editing) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                               .marginsRemoved(textMargins())
                               .adjusted(2, 0, -2, 0);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(contents, Qt::AlignRight | Qt::AlignVCenter, paintedText());
}

void CalcEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    dropButton->setGeometry(width() - frame - dropButtonWidth, frame, dropButtonWidth,
                            height() - 2 * frame);
}

void CalcEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        pasteFrom(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CalcEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* paste = menu->findChild<QAction*>("edit-paste")) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this,
                [this] { pasteFrom(QGuiApplication::clipboard()->text()); });
    }
    menu->popup(event->globalPos());
}

bool CalcEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Installed while a leave is being refused: the click that tried to move the focus away
    // reaches nothing else in the window.
    if (isMouseEvent(event->type()) && watched->isWidgetType() && watched != this &&
        static_cast<QWidget*>(watched)->window() == window())
        return true;
    return QLineEdit::eventFilter(watched, event);
}

numtext::Separators CalcEdit::separators() const
{
    return numtext::separatorsOf(locale());
}

double CalcEdit::bounded(double value) const
{
    // Equal bounds mean no range at all, as before the register sets one.
    return maxValue_ == minValue_ ? value : numtext::clamp(value, minValue_, maxValue_);
}

QString CalcEdit::textFor(double value) const
{
    const QString plain = numtext::formatPlain(value, decimalPlaces_, separators());
    return zeroEmpty_ && plain == QLatin1String("0") ? QString() : plain;
}

void CalcEdit::setEditText(const QString& text)
{
    if (text != this->text())
        setText(text);
}

void CalcEdit::rewriteSilently()
{
    const double before = value();
    rewriting = true;
    setEditText(textFor(before));
    rewriting = false;
    // Rounding a pasted fraction ("1.5" shows as "2") changes the number the text stands for:
    // that is a change like any other, or the views would keep the number the field no longer
    // shows.
    if (textValue() != before)
        emit changed();
}

void CalcEdit::pasteFrom(const QString& clip)
{
    if (isReadOnly())
        return;
    const int room = maxLength() - int(text().size()) + int(selectedText().size());
    const QString inserted = clip.left(std::max(room, 0));
    const auto seps = separators();
    if (!numtext::parse(numtext::clean(afterInsert(inserted), seps), seps)) {
        beep();
        return;
    }
    insert(inserted);
}

QString CalcEdit::afterInsert(const QString& inserted) const
{
    QString next = text();
    if (hasSelectedText())
        next.replace(selectionStart(), selectedText().size(), inserted);
    else
        next.insert(cursorPosition(), inserted);
    return next;
}

// The result's text goes in whole, however long: the length limit is for typing.
void CalcEdit::acceptCalculator(double result)
{
    setEditText(numtext::formatPlain(result, calculatorResultDecimals, separators()));
    setValue(result);
}

void CalcEdit::refuseToLeave()
{
    qApp->removeEventFilter(this);
    setFocus(Qt::OtherFocusReason);
    selectAll();
    const QString cleaned = numtext::clean(text(), separators());
    showException(std::runtime_error(
        QStringLiteral("'%1' is not a valid floating point value").arg(cleaned).toStdString()));
}

} // namespace tavrel

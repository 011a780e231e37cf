// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/calc_edit.h"

#include "platform/assistive_port.h"
#include "platform/calculator_popup.h"
#include "platform/feedback.h"
#include "platform/handler.h"

#include "fences/line_edit_menu.h"
#include "fences/text_layout.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

#include <algorithm>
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

CalcEdit::CalcEdit(QWidget* parent) : QLineEdit(parent), m_dropButton(new QToolButton(this))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_dropButton->setObjectName("calculatorButton");
    m_dropButton->setArrowType(Qt::DownArrow);
    m_dropButton->setFocusPolicy(Qt::NoFocus);
    m_dropButton->setCursor(Qt::ArrowCursor);
    m_dropButton->setAccessibleName(QStringLiteral("Калькулятор"));
    setTextMargins(0, 0, dropButtonWidth, 0);
    connect(m_dropButton, &QToolButton::clicked, this, &CalcEdit::openCalculator);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_rewriting)
            emit changed();
    });
}

CalcEdit::~CalcEdit()
{
    qApp->removeEventFilter(this);
    // An open calculator closes while the field is whole: closing hands the keys back to the
    // field, and Qt would otherwise hand them, and tell assistive technology so, to what is left
    // of it once its destructors have run.
    if (m_popup)
        m_popup->hide();
}

double CalcEdit::value() const
{
    return textValue();
}

void CalcEdit::setValue(double value)
{
    setEditText(textFor(bounded(std::isnan(value) ? m_minValue : value)));
}

void CalcEdit::setZeroEmpty(bool zeroEmpty)
{
    if (zeroEmpty == m_zeroEmpty)
        return;
    m_zeroEmpty = zeroEmpty;
    setEditText(textFor(value()));
}

void CalcEdit::setMaxLength(int maxLength)
{
    m_maxLength = maxLength;
}

void CalcEdit::setMinValue(double minValue)
{
    if (minValue == m_minValue)
        return;
    m_minValue = minValue;
    setValue(value());
}

void CalcEdit::setMaxValue(double maxValue)
{
    if (maxValue == m_maxValue)
        return;
    m_maxValue = maxValue;
    setValue(value());
}

void CalcEdit::setDecimalPlaces(int decimalPlaces)
{
    if (decimalPlaces == m_decimalPlaces)
        return;
    m_decimalPlaces = decimalPlaces;
    setEditText(textFor(value()));
}

double CalcEdit::textValue() const
{
    const auto seps = separators();
    return bounded(numtext::parse(numtext::clean(text(), seps), seps).value_or(m_minValue));
}

bool CalcEdit::textParses() const
{
    const auto seps = separators();
    return numtext::parse(numtext::clean(text(), seps), seps).has_value();
}

QString CalcEdit::paintedText() const
{
    if (m_editing || text().isEmpty())
        return displayText();
    return numtext::formatGrouped(textValue(), separators());
}

void CalcEdit::openCalculator()
{
    if (isReadOnly())
        return;
    if (!m_popup) {
        m_popup = new CalculatorPopup(this);
        connect(m_popup, &CalculatorPopup::accepted, this, &CalcEdit::acceptCalculator);
    }
    m_popup->open(textValue(), separators().decimal, QRect(mapToGlobal(QPoint()), size()),
                  QRect(m_dropButton->mapToGlobal(QPoint()), m_dropButton->size()));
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
        pasteText(QGuiApplication::clipboard()->text());
        return;
    }
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.front().isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printable && !isReadOnly() && !admit(typed, Entry::Typed, selectedRange()))
        return;
    QLineEdit::keyPressEvent(event);
}

// Text an input method composes is typed text too, and meets the same rule; so does what a screen
// reader writes, which comes as such an event.
void CalcEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString typed = event->commitString();
    if (!typed.isEmpty() && !isReadOnly() && !admit(typed, Entry::Typed, selectedRange()))
        return;
    QLineEdit::inputMethodEvent(event);
}

std::optional<QString> CalcEdit::admit(const QString& inserted, Entry entry, Range range) const
{
    const auto [from, to] = range;
    QString admitted = inserted;
    // A paste is cut to the room the length limit leaves; typing past it is refused.
    if (entry == Entry::Pasted)
        admitted.truncate(std::max(maxLength() - int(text().size()) + (to - from), 0));
    const QString next = QString(text()).replace(from, to - from, admitted);
    const auto seps = separators();
    const numtext::TypingLimits limits{m_minValue, m_maxValue, m_decimalPlaces};
    const bool admits = entry == Entry::Typed
                            ? next.size() <= maxLength() && numtext::mayType(next, limits, seps)
                            : numtext::parse(numtext::clean(next, seps), seps).has_value();
    if (!admits) {
        beep();
        return std::nullopt;
    }
    return admitted;
}

CalcEdit::Range CalcEdit::selectedRange() const
{
    if (!hasSelectedText())
        return {cursorPosition(), cursorPosition()};
    return {selectionStart(), selectionStart() + int(selectedText().size())};
}

void CalcEdit::focusInEvent(QFocusEvent* event)
{
    const bool entering = !m_editing;
    if (entering)
        rewriteSilently();
    m_editing = true;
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
    m_editing = false;
    rewriteSilently();
    update();
}

void CalcEdit::hideEvent(QHideEvent* event)
{
    // Its window closed: the work here is over, and the next showing enters the field afresh. A
    // minimised window (a spontaneous hide) is only out of sight.
    if (!event->spontaneous())
        m_editing = false;
    QLineEdit::hideEvent(event);
}

bool CalcEdit::focusNextPrevChild(bool next)
{
    if (m_editing && !textParses()) {
        refuseToLeave();
        return true;
    }
    return QLineEdit::focusNextPrevChild(next);
}

void CalcEdit::paintEvent(QPaintEvent* event)
{
    if (m_editing) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = fences::lineEditTextArea(*this, panel);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(contents, Qt::AlignRight | Qt::AlignVCenter, paintedText());
}

void CalcEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    m_dropButton->setGeometry(width() - frame - dropButtonWidth, frame, dropButtonWidth,
                              height() - 2 * frame);
}

void CalcEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        pasteText(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CalcEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        if (fences::detachStandardPaste(*action, *this))
            connect(action, &QAction::triggered, this,
                    [this] { pasteText(QGuiApplication::clipboard()->text()); });
    }
    menu->popup(event->globalPos());
}

// Dropped text goes in where it is dropped, as a paste there: QLineEdit drops what the rule
// admits of it.
void CalcEdit::dropEvent(QDropEvent* event)
{
    const QString dropped = event->mimeData()->text();
    if (dropped.isNull() || isReadOnly()) {
        QLineEdit::dropEvent(event);
        return;
    }
    const int at = cursorPositionAt(event->position().toPoint());
    const auto admitted = admit(dropped, Entry::Pasted, {at, at});
    if (!admitted) {
        event->ignore();
        // The caret QLineEdit showed where the text would go goes too.
        QDragLeaveEvent left;
        dragLeaveEvent(&left);
        return;
    }
    QMimeData data;
    data.setText(*admitted);
    QDropEvent drop(event->position(), event->possibleActions(), &data, event->buttons(),
                    event->modifiers());
    drop.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&drop);
    event->setDropAction(drop.dropAction());
    event->setAccepted(drop.isAccepted());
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
    return m_maxValue == m_minValue ? value : numtext::clamp(value, m_minValue, m_maxValue);
}

QString CalcEdit::textFor(double value) const
{
    const QString plain = numtext::formatPlain(value, m_decimalPlaces, separators());
    return m_zeroEmpty && plain == QLatin1String("0") ? QString() : plain;
}

void CalcEdit::setEditText(const QString& text)
{
    if (text != this->text())
        writeText(*this, text);
}

void CalcEdit::rewriteSilently()
{
    const double before = value();
    m_rewriting = true;
    setEditText(textFor(before));
    m_rewriting = false;
    // Rounding a pasted fraction ("1.5" shows as "2") changes the number the text stands for:
    // that is a change like any other, or the views would keep the number the field no longer
    // shows.
    if (textValue() != before)
        emit changed();
}

void CalcEdit::pasteText(const QString& clip)
{
    if (isReadOnly())
        return;
    if (const auto admitted = admit(clip, Entry::Pasted, selectedRange()))
        insert(*admitted);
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

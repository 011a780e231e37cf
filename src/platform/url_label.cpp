// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/url_label.h"

#include "platform/look.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

namespace tavrel {

UrlLabel::UrlLabel(const QString& address, QWidget* parent) : PlainFocusLabel(address, parent)
{
    QFont font = uiFont(16);
    font.setUnderline(true);
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    showState();
}

QUrl UrlLabel::url() const
{
    const QString address = text().trimmed();
    return QUrl(address.contains(QLatin1String("://")) ? address : "http://" + address);
}

void UrlLabel::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    showState();
    QLabel::enterEvent(event);
}

void UrlLabel::leaveEvent(QEvent* event)
{
    m_hovered = false;
    showState();
    QLabel::leaveEvent(event);
}

void UrlLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        showState();
    }
    QLabel::mousePressEvent(event);
}

void UrlLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        m_pressed = false;
        showState();
    }
    QLabel::mouseReleaseEvent(event);
    if (click)
        openLink();
}

void UrlLabel::openLink()
{
    QDesktopServices::openUrl(url());
}

// A window closed under the mouse sends its widgets no leave event; the next showing starts at
// rest.
void UrlLabel::hideEvent(QHideEvent* event)
{
    m_hovered = false;
    m_pressed = false;
    showState();
    QLabel::hideEvent(event);
}

void UrlLabel::showState()
{
    setTextColor(*this, isHot() ? colors::red : colors::blue);
}

} // namespace tavrel

// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "access/value_announcer.h"

#include "access/announcement.h"
#include "access/teller.h"
#include "platform/calc_edit.h"
#include "platform/edit.h"
#include "platform/form.h"

#include <QAccessible>
#include <QLabel>

#include <utility>

namespace tavrel {

namespace {

// "DEC:" says "DEC".
QString labelWord(const QLabel& label)
{
    QString word = label.text();
    if (word.endsWith(u':'))
        word.chop(1);
    return word;
}

} // namespace

ValueAnnouncer::ValueAnnouncer(Form& window, const QLabel& decimalLabel, CalcEdit& decimal,
                               const QLabel& hexLabel, const Edit& hex)
    : QObject(&window), m_decimalLabel(&decimalLabel), m_decimal(&decimal), m_hexLabel(&hexLabel),
      m_hex(&hex), m_announcement(new Announcement(window))
{
    connect(&decimal, &CalcEdit::changed, this, &ValueAnnouncer::changed);
    // The key echo has said what the user typed. The edit is reported before its change runs
    // through the views: the change that follows is the typed one.
    connect(&decimal, &QLineEdit::textEdited, this, [this] { m_typed = true; });
    // A window is activated as it opens: the value it loads then is the one it opens on.
    connect(&window, &Form::activated, this, [this] {
        m_opening = false;
        settle();
    });
}

QString ValueAnnouncer::message() const
{
    const QString value = m_decimal->text().isEmpty() ? QStringLiteral("0") : m_decimal->text();
    return QStringLiteral("%1 %2, %3 %4")
        .arg(labelWord(*m_decimalLabel), value, labelWord(*m_hexLabel), m_hex->text());
}

// While nobody listens, the value told last is forgotten: a screen reader started later hears
// the first change after it.
void ValueAnnouncer::changed()
{
    const bool typed = std::exchange(m_typed, false);
    if (!QAccessible::isActive()) {
        m_known.clear();
        return;
    }
    if (typed)
        settle();
    else
        Teller::instance().valueChanged(*this);
}

QString ValueAnnouncer::news()
{
    QString now = message();
    if (now == m_known || m_opening)
        return {};
    m_known = now;
    return now;
}

void ValueAnnouncer::settle()
{
    m_known = message();
}

} // namespace tavrel

// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/census.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

namespace tavrel::bench {

namespace {

void collect(const QWidget& parent, const QString& path, QList<CensusEntry>& into)
{
    for (QObject* child : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow())
            continue;
        const QString name =
            widget->objectName().isEmpty() ? QStringLiteral("(unnamed)") : widget->objectName();
        const QString childPath = path + '/' + name;
        const bool placed =
            widget->testAttribute(Qt::WA_Resized) || widget->testAttribute(Qt::WA_Moved);
        into.append({kindOf(*widget), widget->metaObject()->className(), childPath,
                     widget->geometry(), placed});
        collect(*widget, childPath, into);
    }
}

QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString placeText(const CensusEntry& e)
{
    return e.placed ? rectText(e.geometry) : QStringLiteral("(unplaced)");
}

} // namespace

const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Label:
        return "QLabel";
    case Kind::LineEdit:
        return "QLineEdit";
    case Kind::ToolButton:
        return "QToolButton";
    case Kind::PushButton:
        return "QPushButton";
    case Kind::Plain:
        return "QWidget";
    case Kind::Other:
        return "other";
    }
    return "?";
}

Kind kindOf(const QWidget& widget)
{
    if (qobject_cast<const QLabel*>(&widget))
        return Kind::Label;
    if (qobject_cast<const QLineEdit*>(&widget))
        return Kind::LineEdit;
    if (qobject_cast<const QToolButton*>(&widget))
        return Kind::ToolButton;
    if (qobject_cast<const QPushButton*>(&widget))
        return Kind::PushButton;
    if (widget.metaObject() == &QWidget::staticMetaObject)
        return Kind::Plain;
    return Kind::Other;
}

std::map<Kind, int> WindowCensus::counts() const
{
    std::map<Kind, int> result;
    for (const auto& entry : entries)
        ++result[entry.kind];
    return result;
}

WindowCensus censusOf(QWidget& window)
{
    WindowCensus census{window.objectName(), window.geometry(), {}};
    collect(window, window.objectName(), census.entries);
    return census;
}

QString describe(const QList<WindowCensus>& windows, bool detailed)
{
    QStringList lines;
    int total = 0;
    for (const auto& window : windows) {
        QStringList counts;
        int sum = 0;
        for (const auto& [kind, count] : window.counts()) {
            counts << QStringLiteral("%1 %2").arg(count).arg(kindName(kind));
            sum += count;
        }
        total += sum;
        lines << QStringLiteral("%1 (%2): %3 widgets: %4")
                     .arg(window.name, rectText(window.geometry))
                     .arg(sum)
                     .arg(counts.join(", "));
        if (detailed)
            for (const auto& e : window.entries)
                lines << QStringLiteral("  %1 %2 %3 [%4]")
                             .arg(kindName(e.kind), -11)
                             .arg(e.path, -32)
                             .arg(placeText(e), e.className);
    }
    lines << QStringLiteral("all windows: %1 widgets").arg(total);
    return lines.join('\n');
}

QStringList differences(const QList<WindowCensus>& real, const QList<WindowCensus>& bare)
{
    QStringList result;
    if (real.size() != bare.size()) {
        result << QStringLiteral("%1 windows against %2").arg(real.size()).arg(bare.size());
        return result;
    }
    for (qsizetype w = 0; w < real.size(); ++w) {
        const auto& a = real[w];
        const auto& b = bare[w];
        if (a.counts() != b.counts())
            result << QStringLiteral("%1: kinds differ from %2").arg(a.name, b.name);
        if (a.geometry.size() != b.geometry.size())
            result << QStringLiteral("%1: window size %2 against %3")
                          .arg(a.name, rectText(a.geometry), rectText(b.geometry));
        for (const Kind kind : {Kind::Label, Kind::LineEdit, Kind::ToolButton, Kind::PushButton,
                                Kind::Plain, Kind::Other}) {
            QList<CensusEntry> ofA, ofB;
            for (const auto& e : a.entries)
                if (e.kind == kind)
                    ofA << e;
            for (const auto& e : b.entries)
                if (e.kind == kind)
                    ofB << e;
            for (qsizetype i = 0; i < std::min(ofA.size(), ofB.size()); ++i)
                if (ofA[i].placed && ofB[i].placed && ofA[i].geometry != ofB[i].geometry)
                    result << QStringLiteral("%1 %2 at %3, baseline %4 at %5")
                                  .arg(kindName(kind), ofA[i].path, rectText(ofA[i].geometry),
                                       ofB[i].path, rectText(ofB[i].geometry));
            // The widgets one side has over the other, by name: a tool added to the program and
            // not to the baseline shows as its button.
            for (qsizetype i = ofB.size(); i < ofA.size(); ++i)
                result << QStringLiteral("%1 %2 at %3 has none in the baseline")
                              .arg(kindName(kind), ofA[i].path, placeText(ofA[i]));
            for (qsizetype i = ofA.size(); i < ofB.size(); ++i)
                result << QStringLiteral("baseline %1 %2 at %3 has none in the program")
                              .arg(kindName(kind), ofB[i].path, placeText(ofB[i]));
        }
    }
    return result;
}

} // namespace tavrel::bench

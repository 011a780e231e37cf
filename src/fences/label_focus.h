// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Fence: a label that takes the focus as a plain widget does, past QLabel's own focus handler.
// What Qt does: QLabel::focusInEvent (widgets/widgets/qlabel.cpp) makes the label a text document
//   (QLabelPrivate::ensureTextControl) the first time it takes the focus, for selecting its text
//   and following links in it, and the document's text control tells assistive technology of
//   the document's making as text inserted into the label (QWidgetTextControl's contents change,
//   QAccessibleTextInsertEvent). A label with no selectable text and no links gains nothing by
//   it, and a screen reader is told of a text it cannot read.
// Checked on: Qt 6.4.2 (Debian 12, offscreen), Qt 6.8.2 (Debian 13, offscreen; Windows under Wine,
//   offscreen), Qt 6.11.2 (Debian testing, offscreen)
// Qt bug: none known
// Canary: tests/fences/test_label_focus.cpp

#include <QLabel>

namespace tavrel::fences {

// A label for plain text only: no selection, no links inside. It takes the focus as a QFrame
// does.
class PlainFocusLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace tavrel::fences

// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/fabout.h"

#include "forms/forms.h"
#include "platform/look.h"
#include "platform/url_label.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace tavrel {

TFAbout* FAbout = nullptr;

namespace {

// The personal entries come from the build settings (see CMakeLists.txt in this folder).
const QString authorLine = QStringLiteral(TAVREL_AUTHOR_LINE);
const QString contactEmail = QStringLiteral(TAVREL_CONTACT_EMAIL);
const QString homepage = QStringLiteral(TAVREL_HOMEPAGE);

// How many pixels the label's text in the given face reaches past the label's box.
int excessWidth(const QLabel& label, const QFont& font)
{
    const QFontMetrics metrics(font);
    const QString text = label.text();
    // Italic or wide last letters may ink beyond their advance.
    const int needed =
        std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1);
    return needed - label.width();
}

// The boxes were laid out for a narrow face; where ours runs a few pixels wider, the letters move
// up to a pixel closer together so that the caption still shows whole in its box. The spacing
// follows every letter, but the last one's ink moves by one spacing fewer, and a fully hinted
// face (Windows) rounds each letter's place: where the first step falls short, the letters move
// closer again.
void fitCaption(QLabel& label)
{
    QFont font = label.font();
    double spacing = 0;
    for (int excess = excessWidth(label, font); excess > 0; excess = excessWidth(label, font)) {
        spacing -= double(excess) / label.text().size();
        if (spacing < -1)
            return;
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    }
    if (spacing != 0)
        label.setFont(font);
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                  const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

TFAbout::TFAbout() : Form(Qt::Dialog)
{
    setObjectName("FAbout");
    setCaption("О программе");
    setClientSize(282, 124);
    setMainFormCenter(true);
    setBackground(*this, colors::white);

    // Created bottom to top: the two captions on the yellow band are drawn over it.
    Label4 = makeLabel(this, "Label4", "Конвертер Tavrel 1.0", {40, 8, 200, 20}, uiFont(16));
    setTextColor(*Label4, colors::maroon);

    Shape1 = new QWidget(this);
    Shape1->setObjectName("Shape1");
    Shape1->setGeometry(16, 96, 257, 25);
    setBackground(*Shape1, colors::yellow);
    Shape1->setAccessibleName("Жёлтая полоса");

    Label1 = makeLabel(this, "Label1", authorLine, {144, 104, 112, 13}, uiFont(11));
    setBackground(*Label1, colors::yellow);

    acURLLabel1 = new UrlLabel(homepage, this);
    acURLLabel1->setObjectName("acURLLabel1");
    acURLLabel1->setGeometry(40, 40, 213, 20);

    Label2 = makeLabel(this, "Label2", "FreeWare", {24, 104, 47, 13}, uiFont(11));
    setTextColor(*Label2, colors::teal);
    setBackground(*Label2, colors::yellow);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(64, 64, 161, 24);
    Edit1->setAccessibleName("Адрес электронной почты");
    // The face before the text, which is then laid out once, in the face it is shown in.
    Edit1->setFont(uiFont(13));
    Edit1->setText(contactEmail);
    Edit1->setReadOnly(true);
    Edit1->setFocusPolicy(Qt::ClickFocus);

    // Measuring text is not free, and the box may never be shown: fit on the first showing.
    connect(this, &Form::activated, this, &TFAbout::fitCaptions, Qt::SingleShotConnection);
    // Last, as in the main window: the edit has a face of its own.
    setFont(uiFont(11));
}

void TFAbout::fitCaptions()
{
    for (QLabel* label : {Label4, Label1, Label2})
        fitCaption(*label);
}

} // namespace tavrel

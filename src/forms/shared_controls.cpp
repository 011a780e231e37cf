// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/shared_controls.h"

#include "platform/calc_edit.h"
#include "platform/edit.h"
#include "platform/look.h"

#include <QLabel>
#include <QPalette>

namespace tavrel {

namespace {

// The face of an edit. Its frame is drawn in a shade of the window's colour, not the face's, so
// that it stays visible around a pale face.
void setFace(QWidget& edit, const QColor& color)
{
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Base, color);
    edit.setPalette(palette);
}

} // namespace

QLabel* makeFieldLabel(QWidget* parent, const QString& name, const QString& text,
                       const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(uiFont(19, true));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

CalcEdit* makeDecimalField(QWidget* parent, const QRect& geometry)
{
    auto* field = new CalcEdit(parent);
    field->setObjectName("CEdDec");
    field->setGeometry(geometry);
    field->setFont(uiFont(19));
    field->setDecimalPlaces(0);
    setFace(*field, colors::paleGreen);
    field->setAccessibleName("Десятичное значение");
    return field;
}

Edit* makeHexField(QWidget* parent, int digits, const QRect& geometry)
{
    auto* field = new Edit(parent);
    field->setObjectName("EdHex");
    field->setGeometry(geometry);
    field->setFont(uiFont(19, true));
    field->setReadOnly(true);
    field->setMaxLength(digits);
    field->setLayoutDirection(Qt::LeftToRight);
    setFace(*field, infoBackground());
    field->setEditText(QString(digits, 'A'));
    field->setAccessibleName("Шестнадцатеричное значение");
    return field;
}

Edit* makeCell(QWidget* parent, int bit, const QColor& background, const QRect& geometry)
{
    auto* cell = new Edit(parent);
    // First: what assistive technology meets is settled when it first looks.
    cell->presentAsCheckBox();
    cell->setObjectName(QStringLiteral("Ed%1").arg(bit));
    cell->setGeometry(geometry);
    cell->setFont(uiFont(19, true));
    cell->setFocusPolicy(Qt::ClickFocus);
    cell->setReadOnly(true);
    cell->setCursor(Qt::PointingHandCursor);
    // The digit needs every pixel of an 18-pixel cell.
    cell->setTextMargins(-2, 0, -2, 0);
    cell->setAlignment(Qt::AlignCenter);
    cell->setHideSelection(false);
    setFace(*cell, background);
    // Assistive technology hears which bit the cell shows, which its place in the row tells a
    // sighted user; its value is the check box's state.
    cell->setAccessibleName(
        QStringLiteral("Бит %1, бит %2 байта %3").arg(bit).arg(bit % 8).arg(bit / 8));
    cell->setEditText("0");
    return cell;
}

} // namespace tavrel

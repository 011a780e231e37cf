// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/form.h"

class QLabel;
class QLineEdit;

namespace tavrel {

class UrlLabel;

// The About box: the title, the link to the program's page, the contact address and the author
// line. Everything in it is layout; it closes through its title bar only.
class TFAbout : public Form {
    Q_OBJECT
public:
    TFAbout();

    QLabel* Label4;
    QWidget* Shape1;
    QLabel* Label1;
    UrlLabel* acURLLabel1;
    QLabel* Label2;
    QLineEdit* Edit1;

private:
    void fitCaptions();
};

} // namespace tavrel

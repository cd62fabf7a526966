// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui_about_box.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

// The about box: created hidden at start-up, shown on request; a click on
// its picture hides it, a click on the logo opens the home page.
class TForm2 : public TForm, public Ui::TForm2
{
    Q_OBJECT
public:
    TForm2();

public slots:
    void Image1Click();
    void Label110Click();
    // Escape and Enter close the box, as a click on its picture does; the
    // logo opens the home page from the keyboard only once Tab is on it.
    void FormKeyDown(int key, int shift);
};

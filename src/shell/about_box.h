#pragma once

#include "form.h"
#include "ui_about_box.h"

// The about box: created hidden at start-up, shown on request.
class TForm2 : public TForm, public Ui::TForm2
{
    Q_OBJECT
public:
    TForm2();
};

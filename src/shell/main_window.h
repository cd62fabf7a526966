#pragma once

#include "form.h"
#include "globals.h"
#include "ui_main_window.h"

// The one window of the course: the stage, its pages and their handlers.
class TForm1 : public TForm, public Ui::TForm1
{
    Q_OBJECT
public:
    TForm1();

public slots:
    void FormCreate();
    void FormShow();
};

#pragma once

#include "controls.h"
#include "form.h"
#include "globals.h"
#include "rich_edit.h"
#include "ui_main_window.h"
#include "web_browser.h"

// The one window of the course: the stage, its pages and their handlers.
class TForm1 : public TForm, public Ui::TForm1
{
    Q_OBJECT
public:
    TForm1();

public slots:
    void FormCreate();
    void FormShow();
    void FormResize();

    // The tab bar.
    void Label1Click();
    void Label2Click();
    void Label3Click();
    void Label4Click();
    void Label5Click();
    void Label15Click();
    void Label1MouseMove(TShiftState shift, int x, int y);
    void Label2MouseMove(TShiftState shift, int x, int y);
    void Label3MouseMove(TShiftState shift, int x, int y);
    void Label4MouseMove(TShiftState shift, int x, int y);
    void Label5MouseMove(TShiftState shift, int x, int y);
    void Label15MouseMove(TShiftState shift, int x, int y);
    void Label1MouseLeave();
    void Label2MouseLeave();
    void Label3MouseLeave();
    void Label4MouseLeave();
    void Label5MouseLeave();
    void Label15MouseLeave();

    // Window commands painted on the stage.
    void Label9Click();
    void Label12Click();
    void Label13Click();

    // The text views take no typing and keep no selection.
    void RichEdit1SelectionChange();
    void RichEdit2SelectionChange();
    void RichEdit3SelectionChange();
    void RichEdit4SelectionChange();
    void RichEdit1Enter();
    void RichEdit2Enter();
    void RichEdit3Enter();
    void RichEdit4Enter();
};

// Turns all six tabs off.
void ResetTabButtons();

#include "main_window.h"

TForm1::TForm1()
{
    ::Form1 = this;  // handlers that run during construction reach the window through it
    setupUi(this);
    SetColor(clWhite);
    SetBorderStyle(bsNone);
    SetWindowState(wsMaximized);
    DoCreate();
}

void TForm1::FormCreate()
{
    AppDir = ComputeAppDir();
}

void TForm1::FormShow()
{
    AppDir = ComputeAppDir();
}

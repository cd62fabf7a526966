#include "about_box.h"

TForm2::TForm2()
{
    setupUi(this);
    SetBorderStyle(bsNone);
    DoCreate();
}

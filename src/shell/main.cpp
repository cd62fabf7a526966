#include "program.h"
#include "toolkit/application.h"

#include <QApplication>

int main(int argc, char **argv)
{
    if (!Toolkit::CheckDisplay())
        return 1;
    Toolkit::StartFontSetUp();
    QApplication app(argc, argv);
    return RunProgram();
}

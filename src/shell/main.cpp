#include "program.h"
#include "toolkit/application.h"

#include <QApplication>

int main(int argc, char **argv)
{
    Toolkit::StartFontSetUp();
    QApplication app(argc, argv);
    return RunProgram();
}

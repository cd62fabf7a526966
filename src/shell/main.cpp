// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "program.h"
#include "toolkit/application.h"

#include <QApplication>

int main(int argc, char **argv)
{
    Toolkit::StartFontSetUp();
    QApplication app(argc, argv);
    return RunProgram();
}

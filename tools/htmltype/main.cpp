// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Typesets a web lesson's readable page for the program's browser.
//
//   htmltype <source.htm> <output.htm>

#include "html_typesetter.h"

#include "common/source_error.h"
#include "common/tool_io.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: htmltype <source.htm> <output.htm>\n");
        return 2;
    }
    const std::optional<QString> source = ToolIo::ReadUtf8(args[1]);
    if (!source)
        return 1;
    QString page;
    try {
        page = HtmlType::Typeset(*source);
    } catch (const SourceError &error) {
        PrintSourceError(error, args[1]);
        return 1;
    }
    return ToolIo::WriteWhole(args[2], page.toUtf8()) ? 0 : 1;
}

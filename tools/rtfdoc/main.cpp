// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document_compiler.h"

#include "common/tool_io.h"

#include <QCoreApplication>

#include <cstdio>

// rtfdoc lesson|commentary <source.txt> <output.rtf>
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 || (args[1] != u"lesson" && args[1] != u"commentary")) {
        std::fprintf(stderr, "usage: rtfdoc lesson|commentary <source.txt> <output.rtf>\n");
        return 2;
    }
    const std::optional<QString> source = ToolIo::ReadUtf8(args[2]);
    if (!source)
        return 1;
    QByteArray rtf;
    try {
        rtf = RtfDoc::Compile(*source, args[1] == u"lesson" ? RtfDoc::Kind::Lesson : RtfDoc::Kind::Commentary);
    } catch (const SourceError &error) {
        PrintSourceError(error, args[2]);
        return 1;
    }
    if (!ToolIo::WriteWhole(args[3], rtf))
        return 1;
    return 0;
}

// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "record_tool.h"

#include "source_field.h"
#include "tool_io.h"

#include <QCoreApplication>

#include <cstdio>

int RunRecordTool(int argc, char **argv, const RecordTool &tool)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == u"dump") {
        const std::optional<QByteArray> file = ToolIo::ReadBytes(args[2]);
        if (!file)
            return 1;
        std::fputs(tool.dump(*file).toUtf8().constData(), stdout);
        return 0;
    }
    if (args.size() != 4 || args[1] != u"compile") {
        std::fprintf(stderr, "usage: %s compile <source.txt> <file.dat> | %s dump <file.dat>\n", tool.name, tool.name);
        return 2;
    }
    const std::optional<QString> source = ToolIo::ReadUtf8(args[2]);
    if (!source)
        return 1;
    QByteArray bytes;
    try {
        bytes = tool.compile(*source);
    } catch (const SourceError &error) {
        PrintSourceError(error, args[2]);
        return 1;
    }
    return ToolIo::WriteWhole(args[3], bytes) ? 0 : 1;
}

QString DumpTail(const QByteArray &file, qsizetype end)
{
    if (file.isEmpty())
        return QStringLiteral("# an empty file: the program stops with a read error\n");
    if (end < file.size())
        return QStringLiteral("# %1 bytes after the last whole record: the program stops there with a read error\n")
            .arg(file.size() - end);
    return {};
}

// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The command line the record-file tools share:
//   <name> compile <source.txt> <file.dat>
//   <name> dump <file.dat>
struct RecordTool {
    const char *name;
    // Source text to the whole file; throws SourceError at a line of the source.
    std::function<QByteArray(const QString &source)> compile;
    std::function<QString(const QByteArray &file)> dump;
};

int RunRecordTool(int argc, char **argv, const RecordTool &tool);

// What a dump says of the bytes after its last whole record, at `end`.
QString DumpTail(const QByteArray &file, qsizetype end);

// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Compiles an animation's readable source (data/swf/README.md) into a SWF file.
//
//   swfgen <source> <out.swf>

#include "swf_source.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: swfgen <source> <out.swf>\n");
        return 2;
    }
    QByteArray bytes;
    try {
        bytes = SwfSource::CompileFile(args[1]);
    } catch (const SourceError &error) {
        PrintSourceError(error, args[1]);
        return 1;
    }
    QSaveFile output(args[2]);
    if (!output.open(QIODevice::WriteOnly) || output.write(bytes) != bytes.size() || !output.commit()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[2]), qPrintable(output.errorString()));
        return 1;
    }
    return 0;
}

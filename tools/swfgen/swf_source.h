#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

// The readable form of an animation (data/swf/README.md) and its compilation
// into an uncompressed SWF file.
namespace SwfSource {

struct Error : std::runtime_error {
    Error(const QString &file, int line, const QString &message)
        : std::runtime_error(message.toStdString())
        , file(file)
        , line(line)
    {
    }
    QString file; // the source or the included file the line is in
    int line;
};

// The SWF file for the source text, as if it were read from path; included
// files are read relative to path. Refuses a malformed source, naming the line.
QByteArray Compile(const QString &text, const QString &path);

// The same for the source file at path; a file that cannot be read is an
// error on line 0.
QByteArray CompileFile(const QString &path);

} // namespace SwfSource

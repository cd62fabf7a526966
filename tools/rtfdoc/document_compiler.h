#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace RtfDoc {

enum class Kind {
    Lesson,     // lessons and task sets: \ansicpg1252 with \fcharset238 fonts, colour table
    Commentary  // gallery commentaries: \ansicpg1250, \deflang1045
};

struct CompileError : std::runtime_error {
    CompileError(int line, const QString &message)
        : std::runtime_error(message.toStdString())
        , line(line)
    {
    }
    int line;
};

// Turns a document source (see resources/documents/README.md) into the
// embedded form: the RTF document, CR LF and a closing NUL byte.
QByteArray Compile(const QString &source, Kind kind);

} // namespace RtfDoc

#pragma once

#include "toolkit/codepage.h"

#include <QString>

#include <stdexcept>

// A readable source that breaks its record format, at a line of its own.
struct SourceError : std::runtime_error {
    SourceError(int line, const QString &message)
        : std::runtime_error(message.toStdString())
        , line(line)
    {
    }
    int line;
};

// The text as Windows-1250 bytes for a fixed field of `width` bytes with
// its closing NUL; SourceError naming `what` when it cannot be held.
AnsiString EncodeField(const QString &text, int width, int line, const char *what);

#pragma once

#include "dictionary_record.h"

#include <QList>
#include <QString>

#include <stdexcept>

// The readable form of the dictionary file (data/dat/README.md).
namespace DictionarySource {

struct Error : std::runtime_error {
    Error(int line, const QString &message)
        : std::runtime_error(message.toStdString())
        , line(line)
    {
    }
    int line;
};

// The entries of a source, in order. Refuses what the record layout cannot
// hold, naming the source line.
QList<DictionaryRecord::Fields> Parse(const QString &source);

// A dictionary file's bytes as source text.
QString Dump(const QByteArray &file);

} // namespace DictionarySource

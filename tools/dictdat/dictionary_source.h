#pragma once

#include "dictionary/dictionary_record.h"

#include "common/source_field.h"

#include <QList>
#include <QString>


// The readable form of the dictionary file (data/dat/README.md).
namespace DictionarySource {

// The entries of a source, in order. Refuses what the record layout cannot
// hold, naming the source line.
QList<DictionaryRecord::Fields> Parse(const QString &source);

// A dictionary file's bytes as source text.
QString Dump(const QByteArray &file);

} // namespace DictionarySource

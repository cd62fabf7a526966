#pragma once

#include "quiz/test_record.h"

#include "common/source_field.h"

#include <QList>
#include <QString>


// The readable form of a test file (data/dat/README.md).
namespace TestSource {

// The records of a source, in order. Refuses what the record layout cannot
// hold, naming the source line.
QList<TestRecord> Parse(const QString &source);

// A test file's bytes as source text; a file cut short ends the dump with
// a comment saying so.
QString Dump(const QByteArray &file);

} // namespace TestSource

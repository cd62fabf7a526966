#include "test_record.h"

#include <QtEndian>

#include <cstring>

namespace TestRecord {

Fields Decode(const char *record)
{
    Fields fields;
    fields.Question = ::FieldText(record + kQuestionOffset, kQuestionWidth);
    for (int k = 0; k < 4; ++k)
        fields.Answers[k] = ::FieldText(record + kAnswerOffset + k * kAnswerWidth, kAnswerWidth);
    fields.Correct = qFromLittleEndian<qint32>(record + kCorrectOffset);
    return fields;
}

namespace {

void Put(QByteArray &record, int offset, int width, const AnsiString &text)
{
    const int length = static_cast<int>(std::min<qsizetype>(text.size(), width - 1));
    std::memcpy(record.data() + offset, text.constData(), length);
}

} // namespace

QByteArray Encode(const Fields &fields)
{
    QByteArray record(kSize, '\0');
    Put(record, kQuestionOffset, kQuestionWidth, fields.Question);
    for (int k = 0; k < 4; ++k)
        Put(record, kAnswerOffset + k * kAnswerWidth, kAnswerWidth, fields.Answers[k]);
    qToLittleEndian<qint32>(fields.Correct, record.data() + kCorrectOffset);
    return record;
}

} // namespace TestRecord

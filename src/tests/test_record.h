#pragma once

#include "codepage.h"

#include <QtGlobal>

// One question of a test file: 1304 bytes, Windows-1250 text fields that
// end at their first NUL, and the number of the right answer as a 32-bit
// little-endian integer.
namespace TestRecord {

inline constexpr int kSize = 1304;
inline constexpr int kQuestionOffset = 0;
inline constexpr int kQuestionWidth = 500;
inline constexpr int kAnswerOffset = 500;  // answer k at 500 + 200 * (k - 1)
inline constexpr int kAnswerWidth = 200;
inline constexpr int kCorrectOffset = 1300;

struct Fields {
    AnsiString Question;
    AnsiString Answers[4];
    qint32 Correct = 1;  // as stored, not checked
};

Fields Decode(const char *record);

// The record with every byte after each text's NUL set to zero. Texts that
// do not fit their field (with its NUL) are cut.
QByteArray Encode(const Fields &fields);

} // namespace TestRecord

// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// Polish typesetting of the course's texts, done once by the build tools so
// that the sources keep ordinary spaces and whole words.
namespace Typeset {

inline constexpr char16_t kNoBreakSpace = u'\u00A0';
inline constexpr char16_t kSoftHyphen = u'\u00AD';

// The ordinary spaces a line must not break at, by index: after a one-letter
// word or an initial, between a number and the unit or lower-case word after
// it, after "nr", "s." and the like before a number, and before a dash.
QList<qsizetype> NoBreakSpaces(QStringView text);

// Where a word may be split at a line's end, by Polish hyphenation patterns:
// the indexes of the characters a soft hyphen may stand before. Words of
// fewer than six letters, words in capitals, words with letters Polish does
// not use, and tokens that look like addresses or codes stay whole; a split
// leaves at least two letters before it and three after. Throws
// SourceError when the patterns cannot be read.
QList<qsizetype> HyphenationPoints(QStringView text);

// The text with its no-break spaces, and with soft hyphens when `hyphenate`.
// Typesetting a typeset text again gives the same text.
QString Apply(QStringView text, bool hyphenate);

// A typeset text as its source has it: ordinary spaces, whole words.
QString Readable(QString text);

} // namespace Typeset

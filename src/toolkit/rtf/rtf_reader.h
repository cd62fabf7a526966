// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

class QTextDocument;

namespace Toolkit::Rtf {

// True when the bytes begin as an RTF document ("{\rtf").
bool LooksLikeRtf(const char *data, qsizetype size);

// Replaces the whole content of `document` with the RTF document in
// [data, data + size). Reading stops at the document's closing brace.
// Hex escapes are decoded by the character set of the current font.
// Any input is safe: malformed RTF yields whatever text could be read.
void ReadRtf(const char *data, qsizetype size, QTextDocument &document);

inline void ReadRtf(const QByteArray &bytes, QTextDocument &document)
{
    ReadRtf(bytes.constData(), bytes.size(), document);
}

} // namespace Toolkit::Rtf

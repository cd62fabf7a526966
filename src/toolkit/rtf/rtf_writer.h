// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

class QTextDocument;

namespace Toolkit::Rtf {

// The whole document as RTF that ReadRtf reads back to the same text and
// formatting. Text goes out as Windows-1250 under \fcharset238 fonts;
// characters outside that code page as \u escapes.
QByteArray WriteRtf(const QTextDocument &document);

} // namespace Toolkit::Rtf

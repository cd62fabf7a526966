// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace HtmlType {

// The page with its text typeset as the course's documents are: "&nbsp;"
// where a line must not break, "&shy;" where a word may be split. Markup,
// the head, styles and scripts stay as they are; headings, table headers
// and the drawing's texts get no hyphens. Throws SourceError.
QString Typeset(const QString &page);

} // namespace HtmlType

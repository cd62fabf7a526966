// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/source_error.h"

#include <QByteArray>
#include <QString>

// The readable form of an animation (data/swf/README.md) and its compilation
// into an uncompressed SWF file.
namespace SwfSource {

// The SWF file for the source text, as if it were read from path; included
// files are read relative to path. Refuses a malformed source, naming the line.
QByteArray Compile(const QString &text, const QString &path);

// The same for the source file at path; a file that cannot be read is an
// error on line 0.
QByteArray CompileFile(const QString &path);

} // namespace SwfSource

// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What the course's build tools share: reading a UTF-8 source and writing an
// output file whole or not at all. Both print what went wrong on stderr.
namespace ToolIo {

std::optional<QString> ReadUtf8(const QString &path);
std::optional<QByteArray> ReadBytes(const QString &path);
bool WriteWhole(const QString &path, const QByteArray &bytes);

} // namespace ToolIo

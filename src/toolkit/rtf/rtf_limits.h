// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// What the reader accepts and the writer writes: one set of numbers, so
// that whatever the writer emits reads back unclamped.
namespace Toolkit::Rtf {

// Hostile input must not buy unbounded memory; real documents stay far below.
inline constexpr int kMaxGroupStates = 256;
inline constexpr int kMaxTableEntries = 4096;
inline constexpr int kMaxTabStops = 64;

inline constexpr int kMaxTwips = 32000;
inline constexpr qreal kTwipsPerPixel = 15.0;
// \sl under \slmult1 counts a single line as 240, whatever the font.
inline constexpr int kTwipsPerLine = 240;
inline constexpr int kMinHalfPoints = 2;
inline constexpr int kMaxHalfPoints = 576;
inline constexpr int kDefaultHalfPoints = 24;

} // namespace Toolkit::Rtf

// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

inline constexpr char16_t kApplicationTitle[] = u"Varnholt - Amorelle 2";

// The start-up sequence and the message loop; needs a QApplication.
// Returns 0 on every path.
int RunProgram();

// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Linked into every test program.
#include <QByteArray>
#include <QtGlobal>

#include <unistd.h>

namespace {

// Qt WebEngine refuses to start as root with its sandbox on; tests are the
// one place besides the scripts that may switch it off, and only for root.
[[maybe_unused]] const bool kWebEngineAsRoot = [] {
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}();

} // namespace

// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The maker's website: scheme and host, no trailing slash. Set when the
// program is built (AMORELLE_SITE_ADDRESS).
QString SiteAddress();

// The home page and the forum open in the default browser.
void OpenHomePage();
void OpenForum();
// The articles page, shown inside the window.
QString ArticlesAddress();

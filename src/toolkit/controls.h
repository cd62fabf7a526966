// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Every control the windows place, by family; the window descriptions name
// this header for all their custom widgets.
#include "buttons.h"
#include "containers.h"
#include "edits.h"
#include "static_controls.h"

// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

// The steps of start-up in the order they ran, kept in memory only, so
// that the order can be checked.
void RecordStartupStep(const QString &step);
const QStringList &StartupSteps();

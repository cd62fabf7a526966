#pragma once

#include <QStringList>

// The steps of start-up in the order they ran, kept in memory only, so
// that the order can be checked.
void RecordStartupStep(const QString &step);
const QStringList &StartupSteps();

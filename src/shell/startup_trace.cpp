#include "startup_trace.h"

namespace {

QStringList &Steps()
{
    // Function-local: safe to use from static initialisation.
    static QStringList steps;
    return steps;
}

} // namespace

void RecordStartupStep(const QString &step)
{
    Steps().append(step);
}

const QStringList &StartupSteps()
{
    return Steps();
}

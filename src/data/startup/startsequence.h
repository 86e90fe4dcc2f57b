#pragma once

#include "base/result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class SqlDb;

// The start-time seeds and repairs of the data file, in the order they run.
namespace startup {

struct Step {
    QString name;
    std::function<Status(SqlDb&)> run;
};

struct StepFailure {
    QString step;
    Failure failure;
};

// The seeds and repairs, then the indexes, in their order. `logoText`
// is given to the settings seed.
QList<Step> dataSteps(const QString& logoText);

// Runs every step in order, each to its end before the next; a failed step
// does not stop the later ones, except one that found the file damaged:
// none runs after it. Gives the failures, empty when the file is complete.
QList<StepFailure> runAll(SqlDb& db, const QString& logoText);

} // namespace startup

#pragma once

#include <QString>

namespace platform {
class Database;
}

namespace bench {

/// The municipality whose questionnaire the benchmarks fill.
inline const QString kFilledMunicipio = QStringLiteral("0001");

/// Fills every table of the submission file for kFilledMunicipio and one
/// exercise, with the city hall, the council and 300 annexed bodies: every
/// column gets a value of its kind, unique per row (counter runs on) so keys
/// never clash.
void fillExercise(platform::Database& db, const QString& exercicio, qint64& counter);

}  // namespace bench

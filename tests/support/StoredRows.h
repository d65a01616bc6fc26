#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace platform {
class Database;
}

namespace testing {

/// Every stored row of a table, every column, in a fixed order: compared
/// before and after a failure, it shows that nothing stored changed.
QList<QVariantList> storedRows(platform::Database& db, const QString& table);

}  // namespace testing

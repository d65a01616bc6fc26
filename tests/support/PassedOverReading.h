#pragma once

#include <QString>

namespace testing {

/// Every statement of the program that reads a table fails while the object
/// lives, whether or not the table has a row to read, with a failure the
/// program passes over and goes on (a key broken, as the engine reports
/// it): a view of the same name in the connection's own temporary schema
/// stands for the table (the program names its tables unqualified, and the
/// engine looks there first), and it fails before its first row. A writing
/// into the table meanwhile fails too (the engine writes into no view), as
/// an unexpected failure. The table itself is not touched; the view goes
/// with the object.
class PassedOverReading {
public:
    explicit PassedOverReading(const QString& table);
    ~PassedOverReading();
    PassedOverReading(const PassedOverReading&) = delete;
    PassedOverReading& operator=(const PassedOverReading&) = delete;

    /// How many readings failed so far.
    int failures() const { return m_failures; }

private:
    QString m_table;
    int m_failures = 0;
};

}  // namespace testing

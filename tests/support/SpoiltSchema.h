#pragma once

#include <QString>

namespace testing {

/// How the list of tables (the schema) of a database file is spoilt.
enum class SchemaFault {
    /// A page of the list spoilt on the disk: a table of the clerk's own,
    /// whose statement is long enough to take pages of its own in the list,
    /// is added, and a byte of each of those pages changed. The key still
    /// opens the file's first page.
    Page,
    /// The statement kept for the table `Municipios` or `Amostra` (the first
    /// found) overwritten with words that are no statement, through the
    /// engine's own writing of the list; every page stays whole.
    Statement,
};

/// Spoils the list of tables of the database file at `path`, encrypted
/// with `key`, as `fault` says. False (with the running test failed) when
/// the file could not be spoilt so.
bool spoilSchema(const QString& path, const QString& key, SchemaFault fault);

}  // namespace testing

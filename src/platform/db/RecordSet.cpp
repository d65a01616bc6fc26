/*
 * Maps declared column types to kinds and walks a prepared statement's rows forward, one at a
 * time. A RecordSet owns its statement: it finalizes it in the destructor, on move-assignment and
 * on any failed step. Every read goes through checkCurrent, so a set at its end or without a
 * statement answers NoCurrentRecord. A failed step becomes a DbError whose number comes from
 * engine::failureNumber. Fields are read either by position or by a name compared without regard
 * to case.
 */
#include "platform/db/Database.h"

#include "platform/db/DatabaseJournal.h"
#include "platform/db/EngineErrors.h"

#include <sqlite3.h>

#include <utility>

namespace platform {

ColumnType columnTypeFromDeclared(const QString& declared)
{
    // The declared name is upper-cased and trimmed, and anything from "(" on is cut off. For
    // example, " varchar(50) " becomes "VARCHAR" and so gives Text; an empty or unknown name gives
    // Other.
    QString t = declared.trimmed().toUpper();
    const int paren = t.indexOf(QLatin1Char('('));
    if (paren >= 0)
        t = t.left(paren).trimmed();
    if (t.isEmpty())
        return ColumnType::Other;
    if (t == u"YESNO" || t == u"BIT" || t == u"BOOLEAN" || t == u"LOGICAL")
        return ColumnType::YesNo;
    if (t == u"DATE" || t == u"DATETIME" || t == u"TIME" || t == u"TIMESTAMP")
        return ColumnType::Date;
    if (t == u"CURRENCY" || t == u"MONEY" || t == u"DECIMAL" || t == u"NUMERIC")
        return ColumnType::Currency;
    if (t == u"DOUBLE" || t == u"SINGLE" || t == u"REAL" || t == u"FLOAT")
        return ColumnType::Double;
    if (t == u"INTEGER" || t == u"INT" || t == u"SMALLINT" || t == u"BYTE" || t == u"LONG"
        || t == u"COUNTER" || t == u"BIGINT" || t == u"TINYINT")
        return ColumnType::Integer;
    if (t == u"TEXT" || t == u"VARCHAR" || t == u"CHAR" || t == u"MEMO" || t == u"NVARCHAR"
        || t == u"NCHAR" || t == u"LONGTEXT")
        return ColumnType::Text;
    if (t == u"BLOB" || t == u"BINARY" || t == u"VARBINARY" || t == u"LONGBINARY")
        return ColumnType::Binary;
    return ColumnType::Other;
}

bool isNumericType(ColumnType type)
{
    return type == ColumnType::Integer || type == ColumnType::Double
        || type == ColumnType::Currency;
}

// ---------------------------------------------------------------- RecordSet

RecordSet::RecordSet(sqlite3_stmt* stmt, QList<ColumnInfo> columns, QString sql, const Database* owner)
    : m_stmt(stmt), m_owner(owner), m_columns(std::move(columns)), m_sql(std::move(sql))
{
    // The first row is read at once, so a fresh set stands on it; with no rows, both m_bof and
    // m_eof end true.
    step();
    m_bof = m_eof;
}

// The moved-from set keeps no statement, so its destructor finalizes nothing and its reads throw
// NoCurrentRecord.
RecordSet::RecordSet(RecordSet&& other) noexcept
    : m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_owner(other.m_owner),
      m_columns(std::move(other.m_columns)),
      m_index(std::move(other.m_index)),
      m_sql(std::move(other.m_sql)),
      m_bof(other.m_bof),
      m_eof(other.m_eof)
{
}

RecordSet& RecordSet::operator=(RecordSet&& other) noexcept
{
    if (this != &other) {
        // The statement held so far is finalized before the other's is taken over; m_owner is
        // copied as a pointer, not owned.
        if (m_stmt)
            sqlite3_finalize(m_stmt);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_owner = other.m_owner;
        m_columns = std::move(other.m_columns);
        m_index = std::move(other.m_index);
        m_sql = std::move(other.m_sql);
        m_bof = other.m_bof;
        m_eof = other.m_eof;
    }
    return *this;
}

RecordSet::~RecordSet()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

void RecordSet::step()
{
    // A set whose statement is gone (finalized after a failure, or moved away) only reports its
    // end.
    if (!m_stmt) {
        m_eof = true;
        return;
    }
    // Rows read later than the statement was prepared are read only from
    // the file the journal of a given-up change was written for, as every
    // statement is.
    if (m_owner && hasJournalRecord(m_owner->path())) {
        try {
            m_owner->checkJournalOwner(m_sql);
        } catch (...) {
            m_eof = true;
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            throw;
        }
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        m_eof = false;
        return;
    }
    m_eof = true;
    // Any code but SQLITE_ROW or SQLITE_DONE is a failure. Number, message and access are read
    // while the statement still exists, since accessOf needs it, and only then is it finalized.
    if (rc != SQLITE_DONE) {
        sqlite3* db = sqlite3_db_handle(m_stmt);
        if (m_owner)
            m_owner->noteGivenUpChange(true);
        const int number = engine::failureNumber(db, m_owner);
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        const Access refused = engine::accessOf(m_stmt);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw DbError(number, message, m_sql, refused);
    }
}

void RecordSet::moveNext()
{
    // Moving past the end throws NoCurrentRecord. After the first move m_bof stays false, even
    // when the set then runs out.
    checkCurrent();
    m_bof = false;
    step();
}

void RecordSet::checkCurrent() const
{
    if (m_eof || !m_stmt) {
        throw DbError(ErrorNumbers::NoCurrentRecord,
                      QStringLiteral("BOF ou EOF é verdadeiro, ou o registro atual foi excluído."),
                      m_sql);
    }
}

int RecordSet::indexOf(const QString& name) const
{
    // A wide row read field by field (a form's load) looks its names up
    // through an index of the case-folded names, the first column of a name
    // winning; any name the index does not confirm is searched as before.
    constexpr int kIndexedFrom = 16;
    // Sets of fewer than 16 columns are only searched linearly. From 16 on, the index is built
    // once, on the first lookup, and reused after.
    if (m_columns.size() >= kIndexedFrom) {
        if (m_index.isEmpty()) {
            m_index.reserve(m_columns.size());
            for (int i = 0; i < m_columns.size(); ++i) {
                const QString folded = m_columns.at(i).name.toCaseFolded();
                // Only the first column of a folded name is kept. With "Nome" at 3 and "NOME" at
                // 9, both lookups answer 3, as the linear search does.
                if (!m_index.contains(folded))
                    m_index.insert(folded, i);
            }
        }
        const auto it = m_index.constFind(name.toCaseFolded());
        // A hit is confirmed with the same comparison the linear search uses; a name that folding
        // matches but the comparison rejects falls through to the search.
        if (it != m_index.constEnd() && m_columns.at(*it).name.compare(name, Qt::CaseInsensitive) == 0)
            return *it;
    }
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    // -1 means no column of that name; value(name) turns it into ItemNotFound.
    return -1;
}

RecordSet::RawField RecordSet::raw(int index) const
{
    checkCurrent();
    // An out-of-range index throws ItemNotFound, with the index as its text.
    if (index < 0 || index >= m_columns.size()) {
        throw DbError(ErrorNumbers::ItemNotFound, QString::number(index), m_sql);
    }
    // A NULL field is returned as default-constructed.
    RawField field;
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_NULL:
        break;
    case SQLITE_INTEGER:
        field.kind = RawField::Kind::Integer;
        field.integer = sqlite3_column_int64(m_stmt, index);
        break;
    case SQLITE_FLOAT:
        field.kind = RawField::Kind::Real;
        field.real = sqlite3_column_double(m_stmt, index);
        break;
    case SQLITE_BLOB: {
        field.kind = RawField::Kind::Blob;
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, index));
        // The bytes point into the statement's own buffer, so they last only until the next step,
        // a read of the column in another form, or finalizing.
        field.bytes = QByteArrayView(data, sqlite3_column_bytes(m_stmt, index));
        break;
    }
    // Any other storage class is read as UTF-8 text.
    default: {
        field.kind = RawField::Kind::Text;
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index));
        field.bytes = QByteArrayView(data, sqlite3_column_bytes(m_stmt, index));
        break;
    }
    }
    return field;
}

QVariant RecordSet::value(int index) const
{
    checkCurrent();
    if (index < 0 || index >= m_columns.size()) {
        throw DbError(ErrorNumbers::ItemNotFound, QString::number(index), m_sql);
    }
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        // Integers come as qlonglong whatever the declared type: a YesNo column holding 1 gives 1,
        // not true.
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, index));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, index));
        // The blob bytes are copied, so the value outlives the row.
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_stmt, index)));
    }
    default: {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index));
        return QVariant(QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, index)));
    }
    }
}

QVariant RecordSet::value(const QString& name) const
{
    // Checked before the lookup, so a set at its end reports NoCurrentRecord rather than
    // ItemNotFound for any name.
    checkCurrent();
    const int index = indexOf(name);
    if (index < 0) {
        throw DbError(ErrorNumbers::ItemNotFound, name, m_sql);
    }
    return value(index);
}

QString RecordSet::text(const QString& name) const
{
    // A NULL field gives an empty string here; isNull tells NULL from empty text.
    return value(name).toString();
}

bool RecordSet::isNull(const QString& name) const
{
    return value(name).isNull();
}

}  // namespace platform

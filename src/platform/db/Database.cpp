#include "platform/db/Database.h"

#include "platform/db/DatabaseJournal.h"
#include "platform/files/ReadDescriptors.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include <unistd.h>

namespace platform {

namespace {

// The password of the shipped database unless the setting names another.
constexpr const char* kDefaultKey = "K7M2W9Q4";
constexpr const char* kKeySetting = "ZUVO_DB_PASSWORD";

std::atomic<int> g_busyTimeoutMs{Database::kBusyTimeoutMs};

// Why the system refused the engine a file: by its own cause (errno), or,
// when that tells nothing, by whether the database file and its folder
// take writing at all. The engine opens its journal beside the file, and
// when the folder refuses it the cause it keeps is that of its read-only
// second try (no such file).
int refusalNumber(sqlite3* db, int otherwise)
{
    if (const int number = writeFailureNumber(sqlite3_system_errno(db)))
        return number;
    const char* file = sqlite3_db_filename(db, "main");
    if (!file || !*file)
        return otherwise;
    const QFileInfo info(QString::fromUtf8(file));
    for (const QString& path : {info.absoluteFilePath(), info.absolutePath()}) {
        if (::access(QFile::encodeName(path).constData(), W_OK) != 0) {
            if (const int number = writeFailureNumber(errno))
                return number;
        }
    }
    return otherwise;
}

// The engine's failure in the numbering the error classifier keys on. A
// write-protected file, folder or medium, a full disk and a failing device
// are told apart by their real cause, so that each gets its own message
// and the clerk may put it right and repeat.
//
// A file removed or replaced under the open connection comes first: the
// engine refuses writing to it as read-only (its own check of the file's
// identity), and any other failure of the file has that cause too, which
// no clerk can put right while the program runs.
int numberFor(sqlite3* db, const Database* owner)
{
    const int extendedCode = sqlite3_extended_errcode(db);
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        return ErrorNumbers::DuplicateKey;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return ErrorNumbers::ForeignKey;
    case SQLITE_READONLY_DBMOVED:
        return ErrorNumbers::FileReplaced;
    default:
        break;
    }
    switch (extendedCode & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_CORRUPT:
        if (owner && owner->fileReplaced())
            return ErrorNumbers::FileReplaced;
        break;
    default:
        break;
    }
    switch (extendedCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        // Another program holds the file in a change of its own, and kept
        // it past the moment the engine waits: nothing is wrong with the
        // file, and once the other program lets go the step can be repeated.
        return ErrorNumbers::FileInUse;
    case SQLITE_NOTADB:
        return ErrorNumbers::NotAValidPassword;
    case SQLITE_READONLY:
        return ErrorNumbers::WriteProtected;
    case SQLITE_FULL:
        return ErrorNumbers::DiskFull;
    case SQLITE_IOERR:
        return refusalNumber(db, ErrorNumbers::DeviceIo);
    case SQLITE_CANTOPEN:
        return refusalNumber(db, ErrorNumbers::FileNotFound);
    default:
        return ErrorNumbers::General;
    }
}

void bindAll(sqlite3_stmt* stmt, const QVariantList& params, sqlite3* db, const QString& sql)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params.at(i);
        const int pos = i + 1;
        int rc = SQLITE_OK;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(stmt, pos);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::UChar:
            case QMetaType::Char:
            case QMetaType::SChar:
            case QMetaType::Long:
            case QMetaType::ULong:
                rc = sqlite3_bind_int64(stmt, pos, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, pos, v.toDouble());
                break;
            case QMetaType::QDate:
            case QMetaType::QDateTime: {
                // Dates are kept as the program shows them: "dd/mm/yyyy",
                // with the time of day after a blank when there is one.
                const QDateTime when = v.typeId() == QMetaType::QDate
                    ? QDateTime(v.toDate(), QTime(0, 0))
                    : v.toDateTime();
                if (!when.date().isValid()) {
                    rc = sqlite3_bind_null(stmt, pos);
                    break;
                }
                QString text = when.date().toString(QStringLiteral("dd/MM/yyyy"));
                if (when.time() != QTime(0, 0))
                    text += when.time().toString(QStringLiteral(" HH:mm:ss"));
                const QByteArray utf8 = text.toUtf8();
                rc = sqlite3_bind_text(stmt, pos, utf8.constData(), int(utf8.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                rc = sqlite3_bind_blob(stmt, pos, bytes.constData(), int(bytes.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray utf8 = v.toString().toUtf8();
                rc = sqlite3_bind_text(stmt, pos, utf8.constData(), int(utf8.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK) {
            throw DbError(numberFor(db, nullptr),
                          QString::fromUtf8(sqlite3_errmsg(db)), sql);
        }
    }
}

// Alphabetical order of Portuguese names: accents and letter case are
// ignored first ("ÁGUAS" before "BELA"), then decide ties.
QString foldForSorting(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c.toUpper());
    }
    return folded;
}

int comparePortuguese(void*, int leftBytes, const void* left, int rightBytes, const void* right)
{
    const QString a = QString::fromUtf16(static_cast<const char16_t*>(left), leftBytes / 2);
    const QString b = QString::fromUtf16(static_cast<const char16_t*>(right), rightBytes / 2);
    const int folded = QString::compare(foldForSorting(a), foldForSorting(b));
    if (folded != 0)
        return folded;
    return QString::compare(a, b);
}

// What a statement was to do, as the box of a file another program holds
// tells it: a reading returns rows and changes nothing. Anything else takes
// the file's write lock (a change, a transaction's BEGIN IMMEDIATE, its
// COMMIT), and is refused as a writing.
Access accessOf(sqlite3_stmt* stmt)
{
    return sqlite3_stmt_readonly(stmt) && sqlite3_column_count(stmt) > 0 ? Access::Read : Access::Write;
}

// Whether the engine failed reading the file: its disk answered with an
// error, though the file is there.
bool readFailed(sqlite3* db)
{
    return db && (sqlite3_extended_errcode(db) & 0xff) == SQLITE_IOERR;
}

}  // namespace

ColumnType columnTypeFromDeclared(const QString& declared)
{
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
    step();
    m_bof = m_eof;
}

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
    if (rc != SQLITE_DONE) {
        sqlite3* db = sqlite3_db_handle(m_stmt);
        if (m_owner)
            m_owner->noteGivenUpChange(true);
        const int number = numberFor(db, m_owner);
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        const Access refused = accessOf(m_stmt);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw DbError(number, message, m_sql, refused);
    }
}

void RecordSet::moveNext()
{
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
    if (m_columns.size() >= kIndexedFrom) {
        if (m_index.isEmpty()) {
            m_index.reserve(m_columns.size());
            for (int i = 0; i < m_columns.size(); ++i) {
                const QString folded = m_columns.at(i).name.toCaseFolded();
                if (!m_index.contains(folded))
                    m_index.insert(folded, i);
            }
        }
        const auto it = m_index.constFind(name.toCaseFolded());
        if (it != m_index.constEnd() && m_columns.at(*it).name.compare(name, Qt::CaseInsensitive) == 0)
            return *it;
    }
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

RecordSet::RawField RecordSet::raw(int index) const
{
    checkCurrent();
    if (index < 0 || index >= m_columns.size()) {
        throw DbError(ErrorNumbers::ItemNotFound, QString::number(index), m_sql);
    }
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
        field.bytes = QByteArrayView(data, sqlite3_column_bytes(m_stmt, index));
        break;
    }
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
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, index));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, index));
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
    checkCurrent();
    const int index = indexOf(name);
    if (index < 0) {
        throw DbError(ErrorNumbers::ItemNotFound, name, m_sql);
    }
    return value(index);
}

QString RecordSet::text(const QString& name) const
{
    return value(name).toString();
}

bool RecordSet::isNull(const QString& name) const
{
    return value(name).isNull();
}

// ----------------------------------------------------------------- Database

Database::Database(sqlite3* db, QString path) : m_db(db), m_path(std::move(path)) {}

Database::~Database()
{
    if (m_db) {
        if (m_depth > 0)
            rollBackEngine();
        sqlite3_close_v2(m_db);
        // The engine's descriptors of the file may be gone: the readings'
        // idle ones can go too.
        closeIdleReadDescriptors();
    }
}

void Database::rollBackEngine() const
{
    if (sqlite3_get_autocommit(m_db)) {
        // The engine already ended the transaction: no statement is run.
        noteGivenUpChange(false);
        return;
    }
    try {
        checkJournalOwner(QStringLiteral("ROLLBACK"));
    } catch (const DbError&) {
        return;
    }
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    noteGivenUpChange(true);
}

QString Database::configuredKey()
{
    const QByteArray fromEnv = qgetenv(kKeySetting);
    return fromEnv.isEmpty() ? QString::fromLatin1(kDefaultKey) : QString::fromUtf8(fromEnv);
}

int Database::busyTimeoutMs()
{
    return g_busyTimeoutMs;
}

void Database::setBusyTimeoutMs(int ms)
{
    g_busyTimeoutMs = ms;
}

std::unique_ptr<Database> Database::openWith(const QString& path, const QString& key, int flags)
{
    sqlite3* db = nullptr;
    const QByteArray file = QFileInfo(path).absoluteFilePath().toUtf8();
    int rc = sqlite3_open_v2(file.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db))
                                   : path;
        const int number = readFailed(db) ? ErrorNumbers::DeviceIo : ErrorNumbers::FileNotFound;
        sqlite3_close_v2(db);
        throw DbError(number, message);
    }
    // Another program's change in progress is waited for a moment, as on
    // every later statement.
    sqlite3_busy_timeout(db, busyTimeoutMs());
    // The first reading rolls a journal beside the file back into it: only
    // into the file the journal of a given-up change was written for.
    JournalOwner owner = JournalOwner::NoJournal;
    // A journal that no other connection is writing is the one of an
    // interrupted change: the first reading rolls it back.
    const bool interrupted = hasInterruptedChange(path) && !writeLockHeld(db);
    if (hasInterruptedChange(path)) {
        owner = journalOwnerOf(path);
        if (owner == JournalOwner::NotItsFile || owner == JournalOwner::CannotTell) {
            sqlite3_close_v2(db);
            throw DbError(owner == JournalOwner::NotItsFile ? ErrorNumbers::FileReplaced : ErrorNumbers::DeviceIo,
                          {});
        }
    }
    const QByteArray keyBytes = key.toUtf8();
    rc = sqlite3_key(db, keyBytes.constData(), int(keyBytes.size()));
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // The key is not told by the engine's words, which never name it.
        // Every page carries a code made with the key, and the first page is
        // read first: a wrong key, or a file that is no database, fails
        // there as "not a database", and only there. A disk that fails the
        // reading is told as such. Any other failure comes once the key has
        // opened the first page: the file's other pages (its list of tables
        // among them) are spoilt or missing, and the file is damaged. A file
        // that another program keeps locked is not read at all: it is in
        // use, whatever it holds.
        const int code = sqlite3_extended_errcode(db) & 0xff;
        const bool unreadable = readFailed(db);
        const QString message = unreadable ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        // With the journal of an interrupted change beside it, the engine
        // was rolling the change back into the file: a file, journal or
        // folder that takes no writing, or a full disk, kept it from that,
        // and is told by its cause.
        const int refusal = unreadable && hasInterruptedChange(path) ? refusalNumber(db, ErrorNumbers::DeviceIo)
                                                                     : ErrorNumbers::DeviceIo;
        // Only a roll-back the engine began and could not end (the disk
        // failed or filled up while it put the old pages back) touched the
        // file, and only into the journal's own file, as judged just before
        // the reading, which must still be the one at the name. Any other
        // failure (another program holding the file, a wrong key, a damaged
        // file) wrote nothing: what is written down of the file stays as it
        // is, never replaced by whatever file bears the name now.
        int moved = 1;
        const bool rollBackFailed = (unreadable || code == SQLITE_FULL) && owner == JournalOwner::ItsFile
            && hasInterruptedChange(path)
            && sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && !moved;
        sqlite3_close_v2(db);
        if (rollBackFailed)
            recordJournalFile(path);
        else
            forgetRecordOfSettledJournal(path);
        int number = ErrorNumbers::DatabaseDamaged;
        if (unreadable)
            number = refusal;
        else if (code == SQLITE_NOTADB)
            number = ErrorNumbers::NotAValidPassword;
        else if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            number = ErrorNumbers::FileInUse;
        // The opening only reads the file (its list of tables).
        throw DbError(number, message, {}, Access::Read);
    }
    // A journal the engine has just rolled into the file is settled: its
    // record goes with it.
    forgetRecordOfSettledJournal(path);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_create_collation_v2(db, "PTBR", SQLITE_UTF16_ALIGNED, nullptr, &comparePortuguese, nullptr);
    std::unique_ptr<Database> opened(new Database(db, path));
    opened->rememberOpenedFile();
    opened->m_putBackInterruptedChange = interrupted && !hasInterruptedChange(path);
    return opened;
}

std::unique_ptr<Database> Database::open(const QString& path, const QString& key)
{
    if (!QFileInfo(path).isFile()) {
        throw DbError(ErrorNumbers::FileNotFound, path);
    }
    return openWith(path, key, SQLITE_OPEN_READWRITE);
}

std::unique_ptr<Database> Database::create(const QString& path, const QString& key)
{
    return openWith(path, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

void Database::fail(int rc, const QString& sql) const
{
    Q_UNUSED(rc);
    noteGivenUpChange(true);
    // A statement is prepared from the list of tables the engine reads:
    // another program keeps it only from that reading.
    throw DbError(numberFor(m_db, this), QString::fromUtf8(sqlite3_errmsg(m_db)), sql, Access::Read);
}

sqlite3_stmt* Database::prepare(const QString& sql, const QVariantList& params)
{
    if (!m_db)
        throw DbError(ErrorNumbers::ObjectInvalid, QStringLiteral("a conexão está fechada"), sql);
    checkJournalOwner(sql);
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, sql);
    try {
        bindAll(stmt, params, m_db, sql);
    } catch (...) {
        sqlite3_finalize(stmt);
        throw;
    }
    return stmt;
}

int Database::exec(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* stmt = prepare(sql, params);
    int rc = sqlite3_step(stmt);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
        noteGivenUpChange(true);
        const int number = numberFor(m_db, this);
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        const Access refused = accessOf(stmt);
        sqlite3_finalize(stmt);
        throw DbError(number, message, sql, refused);
    }
    sqlite3_finalize(stmt);
    return sqlite3_changes(m_db);
}

void Database::execScript(const QString& sql)
{
    checkJournalOwner(sql);
    char* error = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_exec(m_db, text.constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        noteGivenUpChange(true);
        const QString message = error ? QString::fromUtf8(error) : QString();
        sqlite3_free(error);
        throw DbError(numberFor(m_db, this), message, sql);
    }
}

RecordSet Database::query(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* stmt = prepare(sql, params);
    QList<ColumnInfo> columns;
    const int count = sqlite3_column_count(stmt);
    columns.reserve(count);
    for (int i = 0; i < count; ++i) {
        ColumnInfo info;
        info.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        const char* declared = sqlite3_column_decltype(stmt, i);
        info.declaredType = declared ? QString::fromUtf8(declared) : QString();
        info.type = columnTypeFromDeclared(info.declaredType);
        columns.append(info);
    }
    return RecordSet(stmt, std::move(columns), sql, this);
}

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    RecordSet rs = query(sql, params);
    if (rs.eof())
        return {};
    return rs.value(0);
}

void Database::begin()
{
    if (m_depth == 0)
        exec(QStringLiteral("BEGIN IMMEDIATE"));
    else
        exec(QStringLiteral("SAVEPOINT zuvo_level_%1").arg(m_depth));
    ++m_depth;
}

void Database::commit()
{
    if (m_depth == 0)
        throw DbError(ErrorNumbers::General, QStringLiteral("não há transação aberta"));
    if (m_depth == 1)
        exec(QStringLiteral("COMMIT"));
    else
        exec(QStringLiteral("RELEASE SAVEPOINT zuvo_level_%1").arg(m_depth - 1));
    --m_depth;
}

void Database::rollback()
{
    if (m_depth == 0)
        throw DbError(ErrorNumbers::General, QStringLiteral("não há transação aberta"));
    --m_depth;
    if (m_depth == 0) {
        // A failed statement may already have ended the transaction.
        const bool open = !sqlite3_get_autocommit(m_db);
        if (open)
            exec(QStringLiteral("ROLLBACK"));
        noteGivenUpChange(open);
    } else {
        const QString name = QStringLiteral("zuvo_level_%1").arg(m_depth);
        exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
        exec(QStringLiteral("RELEASE SAVEPOINT ") + name);
    }
}

void Database::rollbackAll()
{
    if (!m_db)
        return;
    if (m_depth > 0)
        rollBackEngine();
    else
        noteGivenUpChange(false);
    m_depth = 0;
}

QList<ColumnInfo> Database::tableColumns(const QString& table)
{
    QList<ColumnInfo> columns;
    // The engine takes no parameter in a pragma: the name is checked instead.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(table).hasMatch())
        throw DbError(ErrorNumbers::General, QStringLiteral("nome de tabela inválido"));
    RecordSet rs = query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
    while (!rs.eof()) {
        ColumnInfo info;
        info.name = rs.text(QStringLiteral("name"));
        info.declaredType = rs.text(QStringLiteral("type"));
        info.type = columnTypeFromDeclared(info.declaredType);
        columns.append(info);
        rs.moveNext();
    }
    return columns;
}

bool Database::tableExists(const QString& table)
{
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                 "AND name = ? COLLATE NOCASE"),
                  {table})
               .toInt()
        > 0;
}

Database::WriteAccess Database::probeWrite()
{
    if (m_depth > 0)
        throw DbError(ErrorNumbers::General, QStringLiteral("Há uma transação aberta."));
    if (sqlite3_db_readonly(m_db, "main") == 1)
        return WriteAccess::ReadOnly;
    checkJournalOwner(QStringLiteral("BEGIN IMMEDIATE"));
    // Creating a table writes the first page, so the engine has to take the
    // write lock and create its journal beside the file.
    int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(m_db, "CREATE TABLE zuvo_write_probe (x INTEGER)", nullptr, nullptr, nullptr);
    // Its cause is read before the roll-back answers for itself.
    if (rc != SQLITE_OK)
        noteGivenUpChange(true);
    const int number = rc == SQLITE_OK ? 0 : numberFor(m_db, this);
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    noteGivenUpChange(true);
    switch (rc & 0xff) {
    case SQLITE_OK:
        return WriteAccess::Writable;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return WriteAccess::InUse;
    default:
        break;
    }
    switch (number) {
    case ErrorNumbers::DiskFull:
        return WriteAccess::DiskFull;
    case ErrorNumbers::DeviceIo:
        return WriteAccess::DeviceError;
    default:
        return WriteAccess::ReadOnly;
    }
}

// -------------------------------------------------------------- Transaction

Transaction::Transaction(Database& db) : m_db(db)
{
    m_db.begin();
}

Transaction::~Transaction()
{
    if (m_open) {
        try {
            m_db.rollback();
        } catch (...) {
            m_db.rollbackAll();
        }
    }
}

void Transaction::commit()
{
    m_db.commit();
    m_open = false;
}

}  // namespace platform

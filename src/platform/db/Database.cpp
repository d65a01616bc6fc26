#include "platform/db/Database.h"

#include "platform/db/DatabaseJournal.h"
#include "platform/db/EngineErrors.h"
#include "platform/files/ReadDescriptors.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <atomic>
#include <cstdlib>

namespace platform {

namespace {

// The password of the shipped database unless the setting names another.
constexpr const char* kDefaultKey = "K7M2W9Q4";
constexpr const char* kKeySetting = "ZUVO_DB_PASSWORD";

std::atomic<int> g_busyTimeoutMs{Database::kBusyTimeoutMs};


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
            throw DbError(engine::failureNumber(db, nullptr),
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

}  // namespace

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
        const int number = engine::readFailed(db) ? ErrorNumbers::DeviceIo : ErrorNumbers::FileNotFound;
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
    // A journal the engine would not roll back (empty, or its header not
    // yet made valid) is that of a change cut off before anything of it
    // reached the file: the engine writes the file only once the journal
    // is whole on the disk. Unless another connection is writing it now.
    const bool unplayedJournal =
        QFileInfo::exists(journalPathOf(path)) && !hasInterruptedChange(path) && !writeLockHeld(db);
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
        const bool unreadable = engine::readFailed(db);
        const QString message = unreadable ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        // With the journal of an interrupted change beside it, the engine
        // was rolling the change back into the file: a file, journal or
        // folder that takes no writing, or a full disk, kept it from that,
        // and is told by its cause.
        const int refusal = unreadable && hasInterruptedChange(path) ? engine::refusalNumber(db, ErrorNumbers::DeviceIo)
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
    const bool unplayedJournalRemoved = unplayedJournal && removeUnplayedJournal(db, path);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_create_collation_v2(db, "PTBR", SQLITE_UTF16_ALIGNED, nullptr, &comparePortuguese, nullptr);
    std::unique_ptr<Database> opened(new Database(db, path));
    opened->rememberOpenedFile();
    opened->m_putBackInterruptedChange = (interrupted && !hasInterruptedChange(path)) || unplayedJournalRemoved;
    return opened;
}

bool Database::removeUnplayedJournal(sqlite3* db, const QString& path)
{
    // Under the connection's own write lock no other connection begins a
    // change, whose journal this would be, until the journal is gone; the
    // lock writes nothing, and no journal of its own is made.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    const QString journal = journalPathOf(path);
    const bool removed = QFileInfo::exists(journal) && !hasInterruptedChange(path) && QFile::remove(journal);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return removed;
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
    throw DbError(engine::failureNumber(m_db, this), QString::fromUtf8(sqlite3_errmsg(m_db)), sql, Access::Read);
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
        const int number = engine::failureNumber(m_db, this);
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        const Access refused = engine::accessOf(stmt);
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
        throw DbError(engine::failureNumber(m_db, this), message, sql);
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

void Database::beginExclusive()
{
    if (m_depth != 0)
        throw DbError(ErrorNumbers::General, QStringLiteral("Há uma transação aberta."));
    exec(QStringLiteral("BEGIN EXCLUSIVE"));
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
    const int number = rc == SQLITE_OK ? 0 : engine::failureNumber(m_db, this);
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

#pragma once

#include "platform/db/DbError.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

/// How a column is declared, which decides how its values are read and how
/// the submission file writes them.
enum class ColumnType {
    Text,      // TEXT, VARCHAR(n), CHAR(n), MEMO
    Integer,   // INTEGER, SMALLINT, BYTE, LONG, COUNTER
    Double,    // DOUBLE, SINGLE, REAL, FLOAT
    Currency,  // CURRENCY, DECIMAL, NUMERIC
    Date,      // DATE, DATETIME
    YesNo,     // YESNO, BIT, BOOLEAN
    Binary,    // BLOB, BINARY
    Other
};

ColumnType columnTypeFromDeclared(const QString& declared);
bool isNumericType(ColumnType type);

struct ColumnInfo {
    QString name;
    QString declaredType;
    ColumnType type = ColumnType::Other;
};

class Database;
enum class JournalOwner;

/// A forward-only record set over one statement. The first row is current
/// right after the query (unless the set is empty: then both BOF and EOF are
/// true). Fields are looked up by name without regard to case.
class RecordSet {
public:
    RecordSet(RecordSet&& other) noexcept;
    RecordSet& operator=(RecordSet&& other) noexcept;
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;
    ~RecordSet();

    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    bool isEmpty() const { return m_bof && m_eof; }
    void moveNext();

    int fieldCount() const { return m_columns.size(); }
    const ColumnInfo& column(int index) const { return m_columns.at(index); }
    const QList<ColumnInfo>& columns() const { return m_columns; }
    int indexOf(const QString& name) const;  // -1 when absent

    /// The value of a field of the current row: a null QVariant for Null,
    /// a QString for text (an empty text is not Null), qlonglong or double
    /// for numbers. Throws 3021 when there is no current row and 3265 for
    /// an unknown field.
    QVariant value(const QString& name) const;
    QVariant value(int index) const;
    /// Text of a field; Null reads as an empty text.
    QString text(const QString& name) const;
    bool isNull(const QString& name) const;

    /// A field of the current row as the engine holds it, for readers that
    /// write many rows out (the submission file). Nothing is copied: the
    /// text stays valid until the record set moves.
    struct RawField {
        enum class Kind { Null, Integer, Real, Text, Blob };
        Kind kind = Kind::Null;
        qint64 integer = 0;
        double real = 0;
        QByteArrayView bytes;  // UTF-8 text, or the blob's bytes
    };
    RawField raw(int index) const;

private:
    friend class Database;
    RecordSet(sqlite3_stmt* stmt, QList<ColumnInfo> columns, QString sql, const Database* owner);
    void step();
    void checkCurrent() const;

    sqlite3_stmt* m_stmt = nullptr;
    const Database* m_owner = nullptr;
    QList<ColumnInfo> m_columns;
    mutable QHash<QString, int> m_index;  // folded name -> column, built on first use
    QString m_sql;
    bool m_bof = true;
    bool m_eof = true;
};

/// The program's connection to its encrypted database file. Names sort in
/// Portuguese alphabetical order with "ORDER BY column COLLATE PTBR". Every value
/// reaches the engine as a bound parameter; a date (QDate, QDateTime) is
/// stored as the program writes dates, "dd/mm/yyyy" with " hh:mm:ss" when it
/// has a time of day, an invalid one as Null. Transactions nest: a begin
/// inside an open transaction opens a savepoint.
class Database {
public:
    /// Opens an existing database file with the given key. Throws DbError
    /// (3024 when the file is missing or cannot be opened, 57 when the disk
    /// fails to read it, 3031 when the key does not open it, 3045 when
    /// another program keeps it locked, 3049 when the key opens it but the
    /// file is damaged or cut short).
    static std::unique_ptr<Database> open(const QString& path, const QString& key);
    /// Creates (or opens) a database file with the given key.
    static std::unique_ptr<Database> create(const QString& path, const QString& key);

    /// The database password: the ZUVO_DB_PASSWORD setting of the
    /// environment, or the program's default when it is not set.
    static QString configuredKey();

    /// How long another program's change in progress is waited for before
    /// the file is taken as in use: kBusyTimeoutMs, unless set otherwise
    /// (the tests, which meet another program's lock over and over, wait
    /// less), for the connections opened from then on and for
    /// heldByAnotherProgram.
    static constexpr int kBusyTimeoutMs = 2000;
    static int busyTimeoutMs();
    static void setBusyTimeoutMs(int ms);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return m_path; }

    /// True when the file at path() is no longer the one this connection
    /// opened: it was removed, or another file was moved or copied into its
    /// place. The connection still reads the file it opened, but nothing it
    /// writes could reach the file at path(): every writing then fails
    /// with 3043 (FileReplaced), and so does any other failure of the file.
    /// While the journal of a change the engine gave up lies beside the
    /// file, the file is known by what it holds as well: one copied over
    /// it in place, or emptied and filled again, is another file, and from
    /// then on every statement fails with 3043 before the engine could roll
    /// the journal into it or write to it. A name the system cannot look
    /// at for a moment (an I/O error) is no proof of another file.
    bool fileReplaced() const;

    /// Runs one statement; returns the number of rows it changed.
    int exec(const QString& sql, const QVariantList& params = {});
    /// Runs several statements of a script (no parameters).
    void execScript(const QString& sql);
    RecordSet query(const QString& sql, const QVariantList& params = {});
    /// First column of the first row, or a null QVariant when there is none.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    void begin();
    /// Opens the outermost transaction holding the whole file (no
    /// transaction may be open): no other connection reads or writes it
    /// until the transaction ends. Fails with 3045 while another connection
    /// holds the file in any way, a reading kept open included, once the
    /// moment a statement waits for it is over.
    void beginExclusive();
    void commit();
    void rollback();
    /// Rolls every open level back (used before the program ends).
    void rollbackAll();
    int transactionDepth() const { return m_depth; }
    bool inTransaction() const { return m_depth > 0; }

    /// Columns of a table in their stored order, with their declared types.
    QList<ColumnInfo> tableColumns(const QString& table);
    bool tableExists(const QString& table);

    /// Whether the file takes changes, as the engine answers a real write:
    /// a change made inside a transaction that is then rolled back (no
    /// transaction may be open). The permission bits are not looked at.
    /// A refusal is told by its cause: a full disk, a failing device, and
    /// any other as a file or folder that takes no writing.
    enum class WriteAccess { Writable, ReadOnly, InUse, DiskFull, DeviceError };
    WriteAccess probeWrite();

    /// Whether another connection (another program, as a rule) holds the
    /// database file at path in a change of its own, still so once the
    /// moment a statement waits for it is over. Nothing of the file is read,
    /// so no journal beside it is played back; a file that cannot be opened
    /// is held by no one.
    static bool heldByAnotherProgram(const QString& path);

    /// What other connections (other programs, as a rule) do with the
    /// database file at path, still so once the moment a statement waits
    /// for them is over: nothing, a reading kept open (the file cannot be
    /// written, nor replaced under them), a change of their own (the file's
    /// write lock), or the whole file held (it cannot even be read). Only
    /// the file's locks are tried: nothing of it is read, so no journal
    /// beside it is played back. A file that cannot be opened is used by
    /// no one.
    enum class OtherUse { None, Reading, Changing, Whole };
    static OtherUse otherProgramUse(const QString& path);

    /// True when this connection's opening rolled the journal of an
    /// interrupted change (a save cut off by a stop of the program or a
    /// power cut, or one given up on a failing disk) back into the file,
    /// or found the journal of one cut off before anything of it reached
    /// the file (empty, or its header not yet made valid, which the engine
    /// ignores) and removed it: either way the file is as it was before
    /// that change.
    bool putBackInterruptedChange() const { return m_putBackInterruptedChange; }

    /// Raw handle, for the few places that measure the engine itself.
    sqlite3* handle() const { return m_db; }

private:
    friend class RecordSet;
    Database(sqlite3* db, QString path);
    static std::unique_ptr<Database> openWith(const QString& path, const QString& key, int flags);
    sqlite3_stmt* prepare(const QString& sql, const QVariantList& params);
    [[noreturn]] void fail(int rc, const QString& sql) const;
    /// Takes down which file the connection has just opened (its device
    /// and inode), for fileReplaced.
    void rememberOpenedFile();
    /// Whether a connection holds the write lock of the file db has open:
    /// one of another program, as a rule, in the middle of a change of its
    /// own. The journal beside the file is then that change's, being
    /// written; the engine rolls back only a journal no connection is
    /// writing.
    static bool writeLockHeld(sqlite3* db);
    /// Removes the journal beside the file that the engine would not roll
    /// back (hasInterruptedChange false) under db's own write lock, once
    /// the opening has read the file; true when it was there and is gone.
    static bool removeUnplayedJournal(sqlite3* db, const QString& path);

    /// Whether the file at path() is the one the connection holds open, by
    /// where it is (its device and inode); Unknown when the system cannot
    /// look at the name.
    enum class AtName { Same, Other, Unknown };
    AtName fileAtName() const;
    /// Whose the journal of a given-up change beside the file is, while
    /// this run keeps its record and no transaction is open (NoJournal
    /// otherwise); a file found not to be the journal's is remembered.
    JournalOwner journalOwner() const;
    /// Before every statement, while this run keeps the record of a journal
    /// beside the file: the engine, which rolls a journal back into the
    /// file it holds when it next reads, only reads a file that is the
    /// journal's and that it holds open. Throws 3043 otherwise (57 when the
    /// file cannot be looked at, or its record cannot be read).
    void checkJournalOwner(const QString& sql) const;
    /// After the engine failed or rolled a change back with no transaction
    /// left open: when it left a journal holding the change beside the
    /// file it holds open, the file is written down as it left it, but only
    /// right after a statement the owner check cleared
    /// (afterCheckedStatement), and never while another connection holds
    /// the file's write lock (the journal is then that connection's change
    /// in progress). Otherwise the file is judged by the record kept.
    void noteGivenUpChange(bool afterCheckedStatement) const;
    /// Runs a roll-back of the whole transaction on the engine once the
    /// owner check clears it (never into a file that is not the journal's);
    /// then notes the change given up.
    void rollBackEngine() const;

    sqlite3* m_db = nullptr;
    QString m_path;
    int m_depth = 0;
    // The file the connection opened: its device and inode, read at opening.
    bool m_identityKnown = false;
    quint64 m_device = 0;
    quint64 m_inode = 0;
    // Another file bears the name while the journal of this one's given-up
    // change lies beside it.
    mutable bool m_notJournalsFile = false;
    bool m_putBackInterruptedChange = false;
};

/// Opens a transaction level and rolls it back on destruction unless
/// commit() was called.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& m_db;
    bool m_open = true;
};

}  // namespace platform

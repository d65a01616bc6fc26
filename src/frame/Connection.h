#pragma once

#include "frame/DatabaseCheck.h"
#include "platform/db/DbError.h"

#include <QString>

#include <optional>

namespace frame {

/// Opens the shared connection gConexao to the database file at path with
/// the configured database password (an earlier connection is released).
/// On failure shows "Erro: " & number & " -> " & description and returns
/// false, leaving no connection.
bool AbreConexao(const QString& path);

/// Opens the shared connection as AbreConexao does, without a box: the
/// failure, when there is one, is handed back and no connection is left.
std::optional<platform::DbError> openConnection(const QString& path);

/// The box of a failure at start-up or at opening the connection:
/// "Erro: " & number & " -> " & description, the application title.
void MostraErro(const platform::RunTimeError& error);

/// Start-up: whether the open connection can serve the program, as check
/// (checkDatabase of it with the write test) found it: the file is whole,
/// holds every table the program needs and takes a change. When it cannot,
/// a box names the file, says what is wrong and what to do, and the
/// connection is closed.
bool ConfereBancoDeDados(const DatabaseCheck& check);
/// The box of a database file at path that cannot serve the program: the
/// file, what is wrong with it, what to do, and that the program ends.
void reportUnusableDatabase(const QString& path, const DatabaseCheck& check);

/// What the clerk does to have a database file at path again: copy her
/// back-up there under the database's name.
QString restoreByHandAdvice(const QString& path);

/// What the clerk is told when an interrupted change of the database could
/// not be rolled back into it: its journal stays in the folder with the
/// answers as they were before it, and what she can put right (the file,
/// its journal or the folder that takes no writing, the disk) before she
/// tries again; failure is the engine's refusal, when it gave one. Its
/// lines are parted by newLine.
QString interruptedChangeText(const std::optional<platform::DbError>& failure,
                              const QString& newLine = QStringLiteral("\r\n"));

/// Closes and releases the shared connection.
void FechaConexao();

/// True while the shared connection is open.
bool isConnectionOpen();

/// What was lost when the user is told that the connection is not open.
enum class NoConnection {
    NothingLost,  // a form or an action was refused
    ChangesLost,  // a closing form could not store what was typed
};

/// The text that tells the user that the database is not open.
QString noConnectionText(NoConnection what = NoConnection::NothingLost);
/// Shows that text (critical icon, OK button, application title).
void reportNoConnection(NoConnection what = NoConnection::NothingLost);

/// Path of the program's database file: the program folder and "ZUVOM.MDB".
QString databaseFilePath();

/// True when the shared connection is open on a database file that was
/// removed from the program folder, or replaced by another, while the
/// program was open: nothing can be stored any more until the program is
/// opened again.
bool isDatabaseReplaced();
/// The text that names that cause and what to do; with ChangesLost it says
/// that the answers of the form were not saved.
QString databaseReplacedText(NoConnection what = NoConnection::NothingLost);
/// Shows that text (critical icon, OK button, the error boxes' title). A
/// journal left beside the name by the file that is gone is set aside
/// first (keepJournalFromOtherFiles), and the box says where it is, or,
/// when it could not be set aside, where it stays and what to do.
void reportDatabaseReplaced(NoConnection what = NoConnection::NothingLost);

/// The program's own database file is the one it opened in this run (or
/// put in place by a restore): the file it knows. Before the first opening
/// it knows none. Forgotten when the program starts, with what this run
/// wrote down in memory of the journal beside it (what lies beside the
/// journal stays for the new run).
void forgetDatabaseFile();
/// The file now at the database's name becomes the one the program knows
/// (a restore put it there).
void recordDatabaseFile();
/// True when no file bears the database's name, or when the file there is
/// not the one the program knows or the connection holds open (another was
/// moved or copied into its place). A name the system cannot look at for a
/// moment is not taken for another file.
bool isOtherDatabaseFile();
/// The journal of an interrupted change is rolled back only into the file
/// it was written for: when one lies beside the database's name and the
/// file there is not that file, it is set aside (platform::setJournalAside)
/// before any connection reads the name. The file is known by what it
/// holds, as written down when the engine gave the change up
/// (platform::journalOwnerOf): copied over in place, or emptied and filled
/// again, it is another; the same bytes under another device or inode are
/// still its file. A journal no record tells of is known by where its file
/// is: one beside a missing, empty or other file (isOtherDatabaseFile) is
/// set aside. False when it had to be set aside and could not be (failure,
/// when given, receives the system's error number); it is then named by
/// journalNotSetAsideNote until it is gone or set aside.
bool keepJournalFromOtherFiles(int* failure = nullptr);
/// The sentences that name the journal of another file that could not be
/// set aside (keepJournalFromOtherFiles): where it stays and what to do
/// before the program is opened again, each begun by newLine; empty when
/// there is none.
QString journalNotSetAsideNote(const QString& newLine = QStringLiteral("\r\n"));
/// Start-up: the box of a database that is not opened because the journal
/// beside it, written for another file, could not be set aside: where it
/// is, what to do, and that the program ends.
void reportJournalOfAnotherFile();
/// Start-up, the database opened: when the journal beside it was another
/// file's and was set aside, a box says where it is.
void tellJournalSetAsideAtStart();
/// Start-up, the database opened: the box that tells that the last save
/// did not end (the program stopped or the power failed in the middle of
/// it) and that its opening put the database back as it was before it, so
/// that the clerk checks the last form she closed. The journal it came from
/// is gone: the next start says nothing of it.
void tellInterruptedSavePutBack();
/// The sentences that tell the clerk where the journals set aside since
/// she was last told now are, each begun by newLine (empty when none was):
/// each is told once.
QString journalSetAsideText(const QString& newLine = QStringLiteral("\r\n"));
/// At the program's end: a journal beside the database's name whose file
/// is gone or replaced is set aside, so that no later start rolls it into
/// another file, and the clerk is told where it is; one that cannot be set
/// aside is named with what to do before the next start. A journal whose
/// file is the one at the name stays for the engine to settle; when the
/// record of its file could not be put on the disk and still cannot, the
/// clerk is told so (journalRecordUnwrittenNote). A run that never had the
/// database open leaves what it found for the next start.
void setAsideJournalAtEnd();
/// The sentences that say that the record of the file an interrupted save
/// was written for could not be put on the disk (platform::
/// unwrittenJournalRecord), its cause, and what the clerk must not do before
/// the program is opened again, each begun by newLine; empty when the record
/// is there.
QString journalRecordUnwrittenNote(const QString& newLine = QStringLiteral("\r\n"));
/// Start-up: the box of a database that is not opened because the record
/// beside the journal of its interrupted save cannot be read or is damaged:
/// whether the file at the name is the journal's cannot be told; what the
/// clerk does in each case, and that the program ends.
void reportUnreadableJournalRecord();

}  // namespace frame

// A journal found beside the database at the start, whatever its first
// bytes, is the trace of a save that did not end: the start tells her once,
// with the box of an interrupted save, and the database holds what it held
// before that save. The journal's states are made by hand in the program
// folder, as a kill leaves them at each moment of the engine's writing: an
// empty file, a header whose first bytes the engine had not yet made valid
// (whole, or cut short), a valid header with no page after it, and one
// whose page is cut short.
#include "app/FormCatalog.h"
#include "frame/Connection.h"
#include "frame/FrmApresentacao.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseJournal.h"
#include "support/FileBytes.h"
#include "support/StartUp.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

using platform::MsgResult;

namespace {

/// What the start that finds an interrupted save tells.
const QString kSavePutBack = QStringLiteral(
    "A última gravação de respostas não foi concluída: o sistema foi interrompido durante ela (fechado à força ou por "
    "falta de energia) ou não conseguiu terminá-la. O banco de dados \"ZUVOM.MDB\" voltou a ficar como estava antes "
    "dessa gravação.\rAbra o último formulário que foi fechado antes da interrupção e confira as respostas dele; "
    "digite de novo as que faltarem.");

/// The journal's state a kill left, at one moment of the engine's writing.
enum class JournalState {
    Empty,          // created, nothing written yet
    HeaderNotValid, // its header written with the first bytes still zeros, one page after it
    HeaderCut,      // cut in the zeros of its header's first bytes
    NoPage,         // a valid header, no page after it
    PageCut,        // a valid header, its page cut short
};

// The journal's header takes its first sector.
constexpr int kSector = 4096;

void put32(QByteArray& bytes, int at, quint32 value)
{
    qToBigEndian(value, bytes.data() + at);
}

/// The journal's bytes for a database file of `pages` pages of `pageSize`
/// bytes, whose first page is `firstPage`, in the engine's layout: the
/// header (the engine's mark, how many pages follow, a number of its own,
/// the file's size in pages, the sector and page sizes) in the first
/// sector, then each page with its number before it and a sum after it.
QByteArray journalBytes(JournalState state, quint32 pages, quint32 pageSize, const QByteArray& firstPage)
{
    static const char kMark[] = "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
    QByteArray header(kSector, '\0');
    const bool valid = state == JournalState::NoPage || state == JournalState::PageCut;
    if (valid) {
        header.replace(0, 8, QByteArray(kMark, 8));
        put32(header, 8, state == JournalState::PageCut ? 1 : 0);
    }
    put32(header, 12, 0x5a17c3e1);
    put32(header, 16, pages);
    put32(header, 20, kSector);
    put32(header, 24, pageSize);
    QByteArray page(4, '\0');
    put32(page, 0, 1);
    page += firstPage;
    page += QByteArray(4, '\x11');
    switch (state) {
    case JournalState::Empty:
        return {};
    case JournalState::HeaderCut:
        return header.left(6);
    case JournalState::HeaderNotValid:
        return header + page;
    case JournalState::NoPage:
        return header;
    case JournalState::PageCut:
        return header + page.left(100);
    }
    return {};
}

}  // namespace

Q_DECLARE_METATYPE(JournalState)

class TestJournalAtStart : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void journalFoundAtTheStartIsToldOnce_data();
    void journalFoundAtTheStartIsToldOnce();

private:
    bool startAgain(const QList<MsgResult>& answers = {});

    std::unique_ptr<testing::TestEnvironment> m_env;
};

void TestJournalAtStart::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2008"));
    frame::FrmApresentacao::setTimerInterval(0);
    qputenv("ZUVO_PROGRAM_FOLDER", m_env->folder().toUtf8());
    QVERIFY(testing::writeBytes(m_env->folder() + QStringLiteral("/ZUVO.INI"), "2008\r\n1001\r\n"));
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio, RespPreenchimento) "
                                    "VALUES ('1001', '2008', 'ANTES')"));
}

void TestJournalAtStart::cleanup()
{
    testing::endRun();
    frame::FechaConexao();
    qunsetenv("ZUVO_PROGRAM_FOLDER");
    m_env.reset();
}

bool TestJournalAtStart::startAgain(const QList<MsgResult>& answers)
{
    testing::endRun();
    frame::g().gConexao.reset();
    m_env->dialogs().clear();
    for (const MsgResult answer : answers)
        m_env->dialogs().answerMessage(answer);
    app::registerAllForms();
    return testing::runStartUp();
}

void TestJournalAtStart::journalFoundAtTheStartIsToldOnce_data()
{
    QTest::addColumn<JournalState>("state");
    QTest::newRow("empty journal") << JournalState::Empty;
    QTest::newRow("header not yet made valid, a page after it") << JournalState::HeaderNotValid;
    QTest::newRow("header cut in its first bytes") << JournalState::HeaderCut;
    QTest::newRow("valid header, no page") << JournalState::NoPage;
    QTest::newRow("valid header, its page cut short") << JournalState::PageCut;
}

void TestJournalAtStart::journalFoundAtTheStartIsToldOnce()
{
    QFETCH(JournalState, state);
    const QString database = m_env->databasePath();
    const QString journal = platform::journalPathOf(database);
    const quint32 pageSize = frame::db().scalar(QStringLiteral("PRAGMA page_size")).toUInt();
    QVERIFY(pageSize >= 512);
    frame::FechaConexao();
    const QByteArray before = testing::bytesOf(database);
    QCOMPARE(before.size() % pageSize, 0);
    const testing::DatabaseDump stored = testing::dumpOfFile(database);
    QVERIFY(testing::writeBytes(journal, journalBytes(state, quint32(before.size() / pageSize), pageSize,
                                                      before.left(pageSize))));
    QVERIFY(QFile::exists(journal));

    for (const bool first : {true, false}) {
        QVERIFY(startAgain(first ? QList<MsgResult>{MsgResult::Ok} : QList<MsgResult>{}));
        QVERIFY(frame::MdiZUVO::instance());
        // Told once: the journal is gone, the next start has nothing to tell.
        QCOMPARE(m_env->dialogs().messageTexts(), first ? QStringList{kSavePutBack} : QStringList{});
        QVERIFY(!QFile::exists(journal));
        // The save never reached the file: it holds what it held, whole.
        QCOMPARE(testing::dumpOf(frame::db()), stored);
        QCOMPARE(frame::db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
}

QTEST_MAIN(TestJournalAtStart)
#include "tst_journalatstart.moc"

// Beside another program that uses the database (a real second process
// keeps a reading open, or holds the whole file), as the clerk meets it at
// her desk:
// - a form's first opening, by a click on its node of the tree, asks once
//   that the opening could not be recorded; Cancelar (Escape) opens nothing
//   and writes nothing, and once the other program has ended the node opens
//   the form whole; Repetir (Enter), the other program closed, opens it
//   whole and records the opening;
// - "Restaurar" (Ctrl+R, then Enter on the copy window's button) asks to
//   close the other program before anything is written; Cancelar leaves
//   the database file as it was, Repetir once it let go restores the copy
//   chosen in Qt's file dialog;
// - "Gerar arquivo" (Ctrl+A, then OK in its window) while the other program
//   holds the whole file asks in the words of the court's file, though the
//   check of the open issues that it runs first is where it meets the
//   other program; Cancelar (Escape) writes no file and changes nothing,
//   Repetir (Enter) once the other program ended writes the file.
// Everything runs in the real main window with Qt's real boxes and dialogs,
// on a virtual X display managed by a real window manager (openbox); the
// keys and clicks go through the X server (xdotool).
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseJournal.h"
#include "platform/dialogs/Translations.h"
#include "platform/widgets/TreeView.h"
#include "support/ChildRun.h"
#include "support/DeskSteps.h"
#include "support/FileBytes.h"
#include "support/OtherProgramLock.h"
#include "support/PendencyFixture.h"
#include "support/ShowWindow.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using testing::OtherProgramLock;

namespace {

const QSize kScreen(1366, 768);

/// The part every box about the database file in use holds.
const QString kInUse = QStringLiteral("está em uso por outro programa");

/// The box of a first opening whose recording the other program's reading
/// holds back.
const QString kRecordRefused = QStringLiteral(
    "A abertura do formulário não pôde ser registrada. O arquivo de banco de dados \"ZUVOM.MDB\" está em uso por "
    "outro programa: os dados não podem ser gravados enquanto ele o usar.\r\rFeche o programa que está usando o "
    "arquivo e escolha Repetir para abrir o formulário de novo, ou escolha Cancelar para desistir de abri-lo; os "
    "dados já gravados continuam como estavam.");

/// The box of a restore the other program's reading holds back.
const QString kRestoreRefused = QStringLiteral(
    "A cópia de segurança ainda não foi restaurada: o arquivo de banco de dados \"ZUVOM.MDB\" está em uso por "
    "outro programa, e os dados não podem ser gravados enquanto ele o usar.\r\rFeche o programa que está usando o "
    "arquivo e escolha Repetir para restaurar a cópia de novo, ou escolha Cancelar para desistir da restauração; o "
    "banco de dados continua como estava.");

/// The box of the court's file, OK pressed, while the other program holds
/// the whole file: Repetir generates the file again, Cancelar gives its
/// generation up.
const QString kSubmissionRefused = QStringLiteral(
    "O arquivo de banco de dados \"ZUVOM.MDB\" está em uso por outro programa: os dados não podem ser lidos "
    "enquanto ele o usar.\r\rFeche o programa que está usando o arquivo e escolha Repetir para gerar o arquivo de "
    "envio de novo, ou escolha Cancelar para desistir da geração do arquivo; os dados já gravados continuam como "
    "estavam.");

const QString kCopyWindow = QStringLiteral("frmCopiaRestauracao");
const QString kCopyName = QStringLiteral("BKPZUVOM.MDB");

QString message(const QString& text)
{
    return QStringLiteral("message: ") + text;
}

bool inUseBox(const QWidget& modal)
{
    const auto* box = qobject_cast<const QMessageBox*>(&modal);
    return box && box->text().contains(kInUse);
}

/// Counts the mouse presses a widget has had.
class Presses final : public QObject {
public:
    explicit Presses(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++count;
        return false;
    }
};

/// The rows of the two answers to the box about the file in use.
void answerRows()
{
    QTest::addColumn<bool>("repeat");
    QTest::newRow("Cancelar by Escape") << false;
    QTest::newRow("Repetir by Enter once the other program ended") << true;
}

/// The registry rows marked as opened: their body's type and title.
QStringList marked()
{
    return testing::queryRows(QStringLiteral("SELECT CodigoTipoOrgao, NomeFormulario FROM Formularios "
                                             "WHERE FoiCarregado = 'S' ORDER BY NumeroOrdem"));
}

/// The general information of the exercise stored, its registry made and
/// the tree's nodes that wait for it unlocked.
void storeGeneralInformation(const QString& answer)
{
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio, RespPreenchimento) "
                                    "VALUES (?, ?, ?)"),
                     {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio, answer});
    frame::CriaFormularios();
    frame::VerificaDadosGerais();
}

}  // namespace

class TestBesideAReaderThroughX : public QObject, private testing::DeskFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstOpeningAnsweredByKey_data();
    void firstOpeningAnsweredByKey();
    void restoreAnsweredByKey_data();
    void restoreAnsweredByKey();
    void submissionFileAnsweredByKey_data();
    void submissionFileAnsweredByKey();

private:
    /// The other program starts using the database, by default reading it;
    /// false (after the failed check) when it could not.
    bool otherProgramStarts(OtherProgramLock::Kind kind = OtherProgramLock::Reading);
    /// She answers the box about the file in use with Escape (Cancelar),
    /// or closes the other program and answers it with Enter (Repetir);
    /// every other box she reads and answers with Enter.
    void answersTheInUseBox(bool repeat);
    /// The other program starts using the database as `kind` says, the
    /// database file as it is then is kept (databaseAsItWas), and she will
    /// answer the box about the file in use as `repeat` says; what was shown
    /// before is forgotten. False (after the failed check) when it could
    /// not start.
    bool otherProgramStartsAndIsAnswered(OtherProgramLock::Kind kind, bool repeat);
    /// Whether the database file is the same file, with the same bytes, as
    /// when the other program started; false after the failed check.
    bool databaseAsItWas();
    /// Waits until the program has shown `count` things and no modal window
    /// is up, every input handled; false (after the failed check) otherwise.
    bool shownAndAnswered(qsizetype count);

    std::unique_ptr<testing::WindowManager> m_windowManager;
    std::unique_ptr<OtherProgramLock> m_other;
    std::unique_ptr<testing::KeyAnswerer> m_inUse;
    std::unique_ptr<testing::KeyAnswerer> m_otherBoxes;
    std::unique_ptr<testing::KeyAnswerer> m_windows;
    bool m_released = false;
    QByteArray m_databaseBytes;
    std::optional<platform::FileIdentity> m_databaseFile;
};

void TestBesideAReaderThroughX::initTestCase()
{
    m_windowManager = std::make_unique<testing::WindowManager>();
    QVERIFY2(m_windowManager->failure().isEmpty(), qPrintable(m_windowManager->failure()));
    // Qt's own texts in Portuguese, as at her desk: the box's Repetir and
    // Cancelar.
    QVERIFY(platform::installQtTranslations().isEmpty());
}

void TestBesideAReaderThroughX::init()
{
    QVERIFY(startDesk());
    // She reads every box but the one about the file in use and answers it
    // with Enter; in the copy window Enter presses its start button, and in
    // the file dialog it takes the copy's name, which the dialog shows.
    m_otherBoxes = std::make_unique<testing::KeyAnswerer>(
        QStringLiteral("Return"), Qt::Key_Return,
        [](const QWidget& modal) { return qobject_cast<const QMessageBox*>(&modal) && !inUseBox(modal); });
    m_windows = std::make_unique<testing::KeyAnswerer>(
        QStringLiteral("Return"), Qt::Key_Return, [](const QWidget& modal) {
            return modal.objectName() == kCopyWindow || qobject_cast<const QFileDialog*>(&modal);
        });
}

void TestBesideAReaderThroughX::cleanup()
{
    m_inUse.reset();
    m_otherBoxes.reset();
    m_windows.reset();
    m_other.reset();
    m_released = false;
    endDesk();
}

bool TestBesideAReaderThroughX::otherProgramStarts(OtherProgramLock::Kind kind)
{
    m_other = std::make_unique<OtherProgramLock>(m_env->databasePath(), kind);
    [&] { QVERIFY2(m_other->error().isEmpty(), qPrintable(m_other->error())); }();
    return !QTest::currentTestFailed();
}

void TestBesideAReaderThroughX::answersTheInUseBox(bool repeat)
{
    m_released = false;
    if (!repeat) {
        m_inUse = std::make_unique<testing::KeyAnswerer>(QStringLiteral("Escape"), Qt::Key_Escape, inUseBox);
        return;
    }
    m_inUse = std::make_unique<testing::KeyAnswerer>(QStringLiteral("Return"), Qt::Key_Return,
                                                     [this](const QWidget& modal) {
                                                         if (!inUseBox(modal))
                                                             return false;
                                                         // She closes the other program first.
                                                         if (!m_released)
                                                             m_released = m_other->release();
                                                         return true;
                                                     });
}

bool TestBesideAReaderThroughX::otherProgramStartsAndIsAnswered(OtherProgramLock::Kind kind, bool repeat)
{
    if (!otherProgramStarts(kind))
        return false;
    m_databaseBytes = testing::bytesOf(m_env->databasePath());
    m_databaseFile = platform::fileIdentityOf(m_env->databasePath());
    [&] { QVERIFY(m_databaseFile); }();
    answersTheInUseBox(repeat);
    m_dialogs->shown.clear();
    return !QTest::currentTestFailed();
}

bool TestBesideAReaderThroughX::databaseAsItWas()
{
    [&] {
        QCOMPARE(platform::fileIdentityOf(m_env->databasePath()), m_databaseFile);
        QCOMPARE(testing::bytesOf(m_env->databasePath()), m_databaseBytes);
    }();
    return !QTest::currentTestFailed();
}

bool TestBesideAReaderThroughX::shownAndAnswered(qsizetype count)
{
    const bool over = testing::waitFor(
        [&] { return m_dialogs->shown.size() >= count && !QApplication::activeModalWidget(); },
        testing::kWindowDeadline);
    [&] {
        QVERIFY2(over, qPrintable(QStringLiteral("shown: ") + m_dialogs->shownText()));
        QVERIFY(testing::inputSettled());
    }();
    return !QTest::currentTestFailed();
}

// ---- a form's first opening -----------------------------------------------------

void TestBesideAReaderThroughX::firstOpeningAnsweredByKey_data()
{
    QTest::addColumn<bool>("newExercise");  // nothing of the exercise stored: its registry is made too
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("records");  // the registry row marked: the body's type and the title
    QTest::addColumn<bool>("repeat");
    for (const bool repeat : {false, true}) {
        const char* said = repeat ? "Repetir by Enter" : "Cancelar by Escape";
        QTest::addRow("general information in a new exercise, %s", said)
            << true << "F011" << "frmInformacoesGerais" << "00|Informações Gerais" << repeat;
        QTest::addRow("city hall's address, %s", said)
            << false << "F0411" << "frmEndereco" << "01|Endereço da Prefeitura" << repeat;
    }
}

void TestBesideAReaderThroughX::firstOpeningAnsweredByKey()
{
    QFETCH(bool, newExercise);
    QFETCH(QString, node);
    QFETCH(QString, form);
    QFETCH(QString, records);
    QFETCH(bool, repeat);

    if (!newExercise)
        storeGeneralInformation(QStringLiteral("ANTES"));
    QCOMPARE(marked(), QStringList());
    QCOMPARE(frame::db().scalar(QStringLiteral("SELECT count(*) FROM Formularios")).toInt(), newExercise ? 0 : 17);
    const testing::DatabaseDump before = testing::dumpOf(frame::db());
    QVERIFY(otherProgramStarts());
    answersTheInUseBox(repeat);

    if (repeat) {
        // She closes the other program and presses Enter: the form opens
        // whole and its opening is recorded.
        QPointer<frame::Form> opened = testing::openThroughNodeOnScreen(*m_window, node, form);
        QVERIFY(opened);
        QVERIFY(shownAndAnswered(1));
        QCOMPARE(m_dialogs->shownText(), message(kRecordRefused));
        QVERIFY(m_released);
        QVERIFY(opened->isVisible());
        QVERIFY(opened->loadFinished());
        QCOMPARE(marked(), QStringList{records});
        if (newExercise) {
            QCOMPARE(testing::queryRows(QStringLiteral("SELECT count(*) FROM Formularios")), QStringList{"17"});
            QCOMPARE(testing::queryRows(QStringLiteral("SELECT count(*) FROM DadosGerais")), QStringList{"1"});
        }
        return;
    }

    // Escape: nothing opens and nothing is written. A click the tree never
    // had (the window manager placed the window again as it was sent) is
    // made again; one the tree had never is.
    const Presses presses(*m_window->tree()->viewport());
    for (int attempt = 0; attempt < 3 && presses.count == 0; ++attempt) {
        QVERIFY(testing::clickNodeOnScreen(*m_window->tree(), node));
        QVERIFY(testing::inputHandled());
    }
    QCOMPARE(presses.count, 1);
    QVERIFY(shownAndAnswered(1));
    QCOMPARE(m_dialogs->shownText(), message(kRecordRefused));
    QVERIFY2(!frame::FormManager::instance().isOpen(form), qPrintable(form));
    for (const QMdiSubWindow* window : m_window->findChildren<QMdiSubWindow*>())
        QVERIFY2(!window->isVisible(), qPrintable(window->windowTitle()));
    QVERIFY(testing::dumpOf(frame::db()) == before);
    QCOMPARE(frame::db().transactionDepth(), 0);

    // The other program ended, she clicks the node again: the form opens
    // whole, with no box, and its opening is recorded.
    QVERIFY(m_other->release());
    m_dialogs->shown.clear();
    testing::waitPastDoubleClick();
    QPointer<frame::Form> opened = testing::openThroughNodeOnScreen(*m_window, node, form);
    QVERIFY(opened);
    QVERIFY(testing::inputSettled());
    QCOMPARE(m_dialogs->shownText(), QString());
    QVERIFY(opened->loadFinished());
    QCOMPARE(marked(), QStringList{records});
}

// ---- the restore ------------------------------------------------------------------

void TestBesideAReaderThroughX::restoreAnsweredByKey_data()
{
    answerRows();
}

void TestBesideAReaderThroughX::restoreAnsweredByKey()
{
    QFETCH(bool, repeat);

    // A copy holding "DA CÓPIA" in the program's folder, where the file
    // dialog opens on its name; the database holds "ANTES".
    storeGeneralInformation(QStringLiteral("DA CÓPIA"));
    const QString database = m_env->databasePath();
    const QString copy = QDir(m_env->folder()).filePath(kCopyName);
    QVERIFY(QFile::copy(database, copy));
    frame::db().exec(QStringLiteral("UPDATE DadosGerais SET RespPreenchimento = ?"), {QStringLiteral("ANTES")});
    const QByteArray copyBefore = testing::bytesOf(copy);

    QVERIFY(otherProgramStartsAndIsAnswered(OtherProgramLock::Reading, repeat));

    QVERIFY(testing::actOnX(m_window.get(), {QStringLiteral("keys ctrl+r")}));
    const QStringList asked{QStringLiteral("modal: ") + kCopyWindow, message(kRestoreRefused)};
    if (!repeat) {
        // Asked before the copy is chosen; Escape leaves the file as it was.
        QVERIFY(shownAndAnswered(asked.size()));
        QCOMPARE(m_dialogs->shownText(), asked.join(QStringLiteral(" | ")));
        QVERIFY(databaseAsItWas());
        QCOMPARE(testing::bytesOf(copy), copyBefore);
        QVERIFY(m_other->release());
        QCOMPARE(frame::db().scalar(QStringLiteral("SELECT RespPreenchimento FROM DadosGerais")).toString(),
                 QStringLiteral("ANTES"));
        return;
    }

    // Enter once the other program ended: the copy chosen is restored.
    const QStringList done = asked
        + QStringList{QStringLiteral("open: Restaurar cópia de segurança da pasta"),
                      message(QStringLiteral("Restauração concluída com êxito!"))};
    QVERIFY(shownAndAnswered(done.size()));
    QCOMPARE(m_dialogs->shownText(), done.join(QStringLiteral(" | ")));
    QVERIFY(m_released);
    QVERIFY(frame::g().gConexao);
    QCOMPARE(frame::db().scalar(QStringLiteral("SELECT RespPreenchimento FROM DadosGerais")).toString(),
             QStringLiteral("DA CÓPIA"));
    QVERIFY(!QFile::exists(platform::journalPathOf(database)));
}

// ---- the court's file -------------------------------------------------------------

void TestBesideAReaderThroughX::submissionFileAnsweredByKey_data()
{
    answerRows();
}

void TestBesideAReaderThroughX::submissionFileAnsweredByKey()
{
    QFETCH(bool, repeat);

    // Every form opened and nothing left open: the check finds nothing,
    // and the file goes to her home folder, where the generation's window
    // opens.
    storeGeneralInformation(QStringLiteral("ANTES"));
    testing::pendency::seedRegistry(true);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QByteArray homeBefore = qgetenv("HOME");
    const auto homeBack = qScopeGuard([&] { qputenv("HOME", homeBefore); });
    qputenv("HOME", QFile::encodeName(home.path()));
    const QString envio = QDir(m_env->folder()).filePath(QStringLiteral("Envio"));
    const testing::DatabaseDump before = testing::dumpOf(frame::db());

    QVERIFY(otherProgramStartsAndIsAnswered(OtherProgramLock::Exclusive, repeat));

    // Ctrl+A opens the generation's window; OK, clicked, begins it.
    QVERIFY(testing::actOnX(m_window.get(), {QStringLiteral("keys ctrl+a")}));
    QPointer<frame::Form> form = frame::FormManager::instance().find(QStringLiteral("frmExportaTXT"));
    QVERIFY(form);
    QVERIFY(testing::waitFor([&] { return form->isVisible() && testing::keysGoTo(*form); },
                             testing::kWindowDeadline));
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("dlbPastaSelecionada"))->text(), home.path());
    QVERIFY(form->findChild<QPushButton*>(QStringLiteral("sscmdOk"))->isEnabled());
    QVERIFY(testing::actOnX(form, {QStringLiteral("click sscmdOk")}));

    if (!repeat) {
        // Escape: no file anywhere, and the database file as it was.
        const QStringList shown{message(kSubmissionRefused),
                                message(QStringLiteral("Geração do arquivo de envio ao KOLMA cancelada!"))};
        QVERIFY(shownAndAnswered(shown.size()));
        QCOMPARE(m_dialogs->shownText(), shown.join(QStringLiteral(" | ")));
        QVERIFY(form && form->isVisible());
        QCOMPARE(QDir(home.path()).entryList(QDir::Files), QStringList());
        QCOMPARE(QDir(envio).entryList(QDir::Files), QStringList());
        QVERIFY(databaseAsItWas());
        QVERIFY(m_other->release());
        QVERIFY(testing::dumpOf(frame::db()) == before);
        return;
    }

    // Enter once the other program ended: the check finds nothing, and the
    // file is written whole into her folder; the window closes.
    const QStringList shown{message(kSubmissionRefused),
                            message(QStringLiteral("Nenhuma pendência foi verificada nas informações preenchidas!")),
                            message(QStringLiteral("Arquivo de envio gerado com sucesso!"))};
    QVERIFY(shownAndAnswered(shown.size()));
    QCOMPARE(m_dialogs->shownText(), shown.join(QStringLiteral(" | ")));
    QVERIFY(m_released);
    QVERIFY(testing::waitFor([&] { return !form; }, testing::kWindowDeadline));
    const QString made = QDir(home.path()).filePath(QStringLiteral("10012008ZUVOM.TXT"));
    QCOMPARE(QDir(home.path()).entryList(QDir::Files), QStringList{QFileInfo(made).fileName()});
    const QByteArray bytes = testing::bytesOf(made);
    QVERIFY2(bytes.startsWith("DGERA#1001#2008#"), bytes.left(60).constData());
    QVERIFY(bytes.endsWith("\r\n"));
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestBesideAReaderThroughX test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_besideareaderthroughx.moc"

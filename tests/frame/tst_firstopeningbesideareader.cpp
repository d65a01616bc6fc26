// The first opening of a form beside another program that only reads the
// database (a real second process keeps a reading open). Every reading of
// the opening succeeds; only the writing that records it (the form's mark in
// the registry, and in a new exercise the registry itself and the
// exercise's row of general information) waits for the other program. The
// box says so and nothing about data not read: Cancelar gives the opening
// up, nothing opens and nothing is written, and she can open it once the
// other program has ended; Repetir, the other program closed, opens the
// form with all that is stored and records the opening. Every form of the
// tree, the questionnaire's, the city hall's, the council's, an annexed
// body's and those of a body she has just added. A form whose opening
// records nothing opens at once. Where the other program holds the file
// whole a reading is refused, and the box and the form say so.
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/TreeView.h"
#include "support/FormTyping.h"
#include "support/GivenUpLoadDesk.h"
#include "support/OtherProgramLock.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

using platform::MsgResult;
using testing::OtherProgramLock;

namespace {

/// The autarchy the desk stores: its nodes end in the form's place.
const QString kAutarchy = QStringLiteral("F0431103001");

/// The box of an opening whose recording another program's reading holds
/// back.
const QString kRecordRefused = QStringLiteral(
    "A abertura do formulário não pôde ser registrada. O arquivo de banco de dados \"ZUVOM.MDB\" está em uso por "
    "outro programa: os dados não podem ser gravados enquanto ele o usar.\r\rFeche o programa que está usando o "
    "arquivo e escolha Repetir para abrir o formulário de novo, ou escolha Cancelar para desistir de abri-lo; os "
    "dados já gravados continuam como estavam.");

/// The box of an opening whose reading another program refuses, holding the
/// file whole.
const QString kReadRefused = QStringLiteral(
    "O arquivo de banco de dados \"ZUVOM.MDB\" está em uso por outro programa: os dados não podem ser lidos "
    "enquanto ele o usar.\r\rFeche o programa que está usando o arquivo e escolha Repetir para ler de novo os "
    "dados do formulário, ou escolha Cancelar para abri-lo sem os dados que não puderam ser lidos; os dados já "
    "gravados continuam como estavam.");

/// The registry rows marked as opened: their body's type and title.
QStringList marked()
{
    return testing::queryRows(QStringLiteral("SELECT CodigoTipoOrgao, NomeFormulario FROM Formularios "
                                             "WHERE FoiCarregado = 'S' ORDER BY NumeroOrdem"));
}

/// The general information's node, opened in an exercise never opened.
const char* const kNewExercise = "new exercise";

}  // namespace

class TestFirstOpeningBesideAReader : public QObject, private testing::GivenUpLoadDesk {
    Q_OBJECT

private slots:
    void cleanup() { endProgram(); }

    void onlyTheRecordingWaits_data();
    void onlyTheRecordingWaits();
    void newBodysFormsRecordTheirOpening_data();
    void newBodysFormsRecordTheirOpening();
    void rowsMadeAtTheOpeningRecordIt_data();
    void rowsMadeAtTheOpeningRecordIt();
    void openingThatRecordsNothingAsksNothing_data();
    void openingThatRecordsNothingAsksNothing();

private:
    /// The program started on the exercise with her earlier answers, every
    /// form never opened; in a new exercise nothing of it stored yet.
    bool startNeverOpened(const QString& exercise, bool newExercise);
    /// The node clicked while the other program holds the file; the box it
    /// shows is answered `answer`, Repetir once the other program ended,
    /// and the box about a form not read whole with OK.
    void clickBesideTheOther(const QString& node, OtherProgramLock::Kind kind, MsgResult answer);
    /// The form opened whole: shown, every stored answer read, no box.
    static void openedWhole(const QString& form);
    /// Her first opening of a form through its node while the other
    /// program holds the file as `kind` says: asked once in the words of
    /// `box`, she answers `answer`. Repeated, the form opens whole and its
    /// registry row `records` is marked. Given up beside a reader, nothing
    /// opens or is written, and once the other program ended the node opens
    /// the form whole. Given up where a reading was refused, the form opens
    /// without all that is stored, says so, and nothing is written.
    void firstOpeningBesideTheOther(const QString& node, const QString& form, const QString& records,
                                    OtherProgramLock::Kind kind, MsgResult answer, const QString& box);
};

bool TestFirstOpeningBesideAReader::startNeverOpened(const QString& exercise, bool newExercise)
{
    if (!startProgram(exercise))
        return false;
    if (newExercise) {
        for (const char* table : {"Formularios", "DadosGerais"}) {
            frame::db().exec(QStringLiteral("DELETE FROM %1 WHERE CodigoMunicipio = ? AND AnoExercicio = ?")
                                 .arg(QLatin1String(table)),
                             {frame::g().gCodigoMunicipio, exercise});
        }
    }
    [] { QCOMPARE(marked(), QStringList()); }();
    return !QTest::currentTestFailed();
}

void TestFirstOpeningBesideAReader::clickBesideTheOther(const QString& node, OtherProgramLock::Kind kind,
                                                        MsgResult answer)
{
    m_other = std::make_unique<OtherProgramLock>(m_env->databasePath(), kind);
    QVERIFY2(m_other->error().isEmpty(), qPrintable(m_other->error()));
    m_env->dialogs().clear();
    if (answer == MsgResult::Retry) {
        // She closes the other program, then presses Repetir.
        m_env->dialogs().onBox([this](const testing::RecordedBox& shown) {
            if (shown.buttons == platform::MsgButtons::RetryCancel)
                m_other->release();
        });
    }
    m_env->dialogs().answerMessage(answer);
    // A reading given up is told afterwards: the form does not show all.
    if (kind == OtherProgramLock::Exclusive && answer == MsgResult::Cancel)
        m_env->dialogs().answerMessage(MsgResult::Ok);
    testing::clickNode(*m_window->tree(), node);
    testing::letEventsRun();
    m_env->dialogs().onBox({});
}

void TestFirstOpeningBesideAReader::openedWhole(const QString& form)
{
    const QPointer<frame::Form> opened = frame::FormManager::instance().find(form);
    QVERIFY2(opened, qPrintable(form));
    QVERIFY(opened->isVisible());
    QVERIFY(opened->loadFinished());
}

void TestFirstOpeningBesideAReader::onlyTheRecordingWaits_data()
{
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<bool>("newExercise");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("form");
    // The registry row its opening marks: the body's type and the title.
    QTest::addColumn<QString>("records");
    QTest::addColumn<int>("kind");  // of the other program's hold
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("box");
    struct Opening {
        const char* tag;
        const char* exercise;
        QString node;
        const char* form;
        const char* records;
    };
    const Opening forms[] = {
        {"general information", "2008", "F011", "frmInformacoesGerais", "00|Informações Gerais"},
        {kNewExercise, "2008", "F011", "frmInformacoesGerais", "00|Informações Gerais"},
        {"public services", "2008", "F012", "frmServicosPublicos", "00|Serviços Públicos"},
        {"education", "2008", "F013", "frmEducacao", "00|Educação"},
        {"health", "2008", "F014", "frmSaude", "00|Saúde"},
        {"economic aspects up to 2008", "2008", "P02", "frmEconomicoFinanceiro", "00|Econômico Financeiro"},
        {"economic aspects from 2009", "2009", "P02", "frmEconomicoFinanceiroApos2009", "00|Econômico Financeiro"},
        {"administrative aspects", "2008", "P03", "frmAdministrativo", "00|Administrativo"},
        {"city hall's address", "2008", "F0411", "frmEndereco", "01|Endereço da Prefeitura"},
        {"mayor", "2008", "F0412", "frmPrefeituraPrefeito", "01|Informações sobre o Prefeito"},
        {"deputy mayor", "2008", "F0413", "frmPrefeituraVice", "01|Informações sobre o Vice-Prefeito"},
        {"city hall's servants", "2008", "F0414", "frmServidores", "01|Total de Servidores"},
        {"city hall's internal control", "2008", "F0415", "frmResponsavelControleInterno",
         "01|Responsável pelo Controle Interno da Prefeitura"},
        {"city hall's bidding", "2008", "F0417", "frmProcedimentosLicitatorios",
         "01|Procedimentos Licitatórios/Informática da Prefeitura"},
        {"council's address", "2008", "F0421", "frmEndereco", "02|Endereço da Câmara"},
        {"council's board", "2008", "F0422", "frmCamaraMesaAtual", "02|Informações sobre o Presidente da Câmara"},
        {"council's servants", "2008", "F0424", "frmServidores", "02|Total de Servidores"},
        {"council's internal control", "2008", "F0425", "frmResponsavelControleInterno",
         "02|Responsável pelo Controle Interno da Câmara"},
        {"council's bidding", "2008", "F0427", "frmProcedimentosLicitatorios",
         "02|Procedimentos Licitatórios/Informática da Câmara"},
        {"annexed body's address", "2008", kAutarchy + u'2', "frmEndereco", "03|Endereço "},
        {"annexed body's heads", "2008", kAutarchy + u'3', "frmAnexosDirigente", "03|Informações sobre o Dirigente "},
        {"annexed body's servants", "2008", kAutarchy + u'4', "frmServidores", "03|Total de Servidores "},
        {"annexed body's internal control", "2008", kAutarchy + u'5', "frmResponsavelControleInterno",
         "03|Responsável pelo Controle Interno "},
        {"annexed body's bidding", "2008", kAutarchy + u'7', "frmProcedimentosLicitatorios",
         "03|Procedimentos Licitatórios/Informática "},
    };
    const auto row = [](const Opening& f, OtherProgramLock::Kind kind, MsgResult answer, const QString& box) {
        const char* hold = kind == OtherProgramLock::Reading ? "another program reading" : "another program holding it";
        const char* said = answer == MsgResult::Cancel ? "Cancelar" : "Repetir";
        QTest::addRow("%s, %s, %s", f.tag, hold, said)
            << QString::fromLatin1(f.exercise) << (f.tag == kNewExercise) << f.node << QString::fromLatin1(f.form)
            << QString::fromUtf8(f.records) << int(kind) << int(answer) << box;
    };
    for (const Opening& f : forms) {
        for (const MsgResult answer : {MsgResult::Cancel, MsgResult::Retry})
            row(f, OtherProgramLock::Reading, answer, kRecordRefused);
    }
    // A reading refused is told as such, and a form opened without all of
    // it says so.
    for (const Opening& f : {forms[1], forms[8]}) {
        for (const MsgResult answer : {MsgResult::Cancel, MsgResult::Retry})
            row(f, OtherProgramLock::Exclusive, answer, kReadRefused);
    }
}

void TestFirstOpeningBesideAReader::onlyTheRecordingWaits()
{
    QFETCH(QString, exercise);
    QFETCH(bool, newExercise);
    QFETCH(QString, node);
    QFETCH(QString, form);
    QFETCH(QString, records);
    QFETCH(int, kind);
    QFETCH(int, answer);
    QFETCH(QString, box);

    QVERIFY(startNeverOpened(exercise, newExercise));
    firstOpeningBesideTheOther(node, form, records, OtherProgramLock::Kind(kind), MsgResult(answer), box);
    if (newExercise && MsgResult(answer) == MsgResult::Retry && !QTest::currentTestFailed()) {
        // The exercise's registry and its row of general information made.
        QCOMPARE(testing::queryRows(QStringLiteral("SELECT count(*) FROM Formularios")), QStringList{"17"});
        QCOMPARE(testing::queryRows(QStringLiteral("SELECT count(*) FROM DadosGerais")), QStringList{"1"});
    }
}

void TestFirstOpeningBesideAReader::firstOpeningBesideTheOther(const QString& node, const QString& form,
                                                               const QString& records, OtherProgramLock::Kind kind,
                                                               MsgResult answer, const QString& box)
{
    const testing::DatabaseDump before = testing::dumpOf(frame::db());
    clickBesideTheOther(node, kind, answer);
    QVERIFY(!QTest::currentTestFailed());

    // Asked once, in the words of what was refused.
    const QList<testing::RecordedBox> boxes = m_env->dialogs().boxes();
    QVERIFY(!boxes.isEmpty());
    QCOMPARE(boxes.at(0).text, box);
    QCOMPARE(boxes.at(0).buttons, platform::MsgButtons::RetryCancel);
    QCOMPARE(frame::db().transactionDepth(), 0);

    if (answer == MsgResult::Retry) {
        // The other program closed, the opening goes on to its end.
        QCOMPARE(boxes.size(), 1);
        openedWhole(form);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(marked(), QStringList{records});
        QVERIFY(m_env->dialogs().scriptUsed());
        return;
    }

    if (kind != OtherProgramLock::Reading) {
        // A reading was refused: the form opens with what was read, and
        // says so.
        QCOMPARE(m_env->dialogs().messageTexts().mid(1), QStringList{testing::kNotAllRead});
        const QPointer<frame::Form> opened = frame::FormManager::instance().find(form);
        QVERIFY(opened && opened->isVisible());
        QVERIFY(!opened->loadFinished());
        QVERIFY(m_other->release());
        storedAsBefore(before);
        return;
    }

    // The opening given up: nothing opens, nothing is told, nothing is
    // written.
    QCOMPARE(boxes.size(), 1);
    QVERIFY(m_env->dialogs().scriptUsed());
    QVERIFY2(!frame::FormManager::instance().isOpen(form), qPrintable(form));
    for (const QMdiSubWindow* window : m_window->findChildren<QMdiSubWindow*>())
        QVERIFY2(!window->isVisible(), qPrintable(window->windowTitle()));
    storedAsBefore(before);
    QVERIFY(!QTest::currentTestFailed());

    // The other program ended, she clicks the node again: the form opens
    // whole and its opening is recorded.
    QVERIFY(m_other->release());
    m_env->dialogs().clear();
    testing::clickNode(*m_window->tree(), node);
    testing::letEventsRun();
    QCOMPARE(m_env->dialogs().boxes().size(), 0);
    openedWhole(form);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(marked(), QStringList{records});
}

void TestFirstOpeningBesideAReader::newBodysFormsRecordTheirOpening_data()
{
    QTest::addColumn<QChar>("child");  // the form's place under the body's node
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("records");
    QTest::addColumn<int>("answer");
    for (const MsgResult answer : {MsgResult::Cancel, MsgResult::Retry}) {
        const char* said = answer == MsgResult::Cancel ? "Cancelar" : "Repetir";
        QTest::addRow("address, %s", said) << QChar(u'2') << "frmEndereco" << "03|Endereço " << int(answer);
        QTest::addRow("bidding, %s", said) << QChar(u'7') << "frmProcedimentosLicitatorios"
                                           << "03|Procedimentos Licitatórios/Informática " << int(answer);
    }
}

void TestFirstOpeningBesideAReader::newBodysFormsRecordTheirOpening()
{
    QFETCH(QChar, child);
    QFETCH(QString, form);
    QFETCH(QString, records);
    QFETCH(int, answer);

    // She adds an autarchy ("Nova..."), names it and closes its form: the
    // body and its forms never opened are stored, its nodes in the tree.
    QVERIFY(startNeverOpened(QStringLiteral("2008"), false));
    m_env->dialogs().answerMessage(MsgResult::Yes);
    testing::clickNode(*m_window->tree(), QStringLiteral("F04311"));
    testing::letEventsRun();
    QPointer<frame::Form> body = frame::FormManager::instance().find(QStringLiteral("frmAnexos"));
    QVERIFY(body);
    testing::typeInto(body, QStringLiteral("txtRazaoOrgao"), QStringLiteral("agua clara"));
    testing::typeInto(body, QStringLiteral("txtObjetivoOrgao"), QStringLiteral("saneamento"));
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(closeWithCtrlW(body));
    QVERIFY(m_env->dialogs().scriptUsed());
    const QString newBody = QStringLiteral("F0431103002");
    QVERIFY(m_window->tree()->exists(newBody + child));
    QCOMPARE(testing::queryRows(QStringLiteral("SELECT count(*) FROM Formularios WHERE SequenciaOrgao = '002' "
                                               "AND FoiCarregado = 'N'")),
             QStringList{"5"});

    firstOpeningBesideTheOther(newBody + child, form, records, OtherProgramLock::Reading, MsgResult(answer),
                               kRecordRefused);
}

void TestFirstOpeningBesideAReader::rowsMadeAtTheOpeningRecordIt_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("records");
    QTest::addColumn<int>("answer");
    for (const MsgResult answer : {MsgResult::Cancel, MsgResult::Retry}) {
        const char* said = answer == MsgResult::Cancel ? "Cancelar" : "Repetir";
        QTest::addRow("health, %s", said) << "F014" << "frmSaude" << "00|Saúde" << int(answer);
        QTest::addRow("public services, %s", said)
            << "F012" << "frmServicosPublicos" << "00|Serviços Públicos" << int(answer);
    }
}

void TestFirstOpeningBesideAReader::rowsMadeAtTheOpeningRecordIt()
{
    // The form's registry row was marked, and its own rows, which its
    // opening makes, were never made (that writing was refused once).
    QFETCH(QString, node);
    QFETCH(QString, form);
    QFETCH(QString, records);
    QFETCH(int, answer);
    QVERIFY(startNeverOpened(QStringLiteral("2008"), false));
    frame::db().exec(QStringLiteral("UPDATE Formularios SET FoiCarregado = 'S' WHERE CodigoTipoOrgao = ? "
                                    "AND NomeFormulario = ?"),
                     {records.section(u'|', 0, 0), records.section(u'|', 1)});
    firstOpeningBesideTheOther(node, form, records, OtherProgramLock::Reading, MsgResult(answer), kRecordRefused);
}

void TestFirstOpeningBesideAReader::openingThatRecordsNothingAsksNothing_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("city hall's bidding commission") << "F0416" << "frmComissaoPermanenteLicitacao" << QStringList();
    QTest::newRow("council's board of the exercise")
        << "F0423" << "frmCamaraMesaExercicio"
        << QStringList{QStringLiteral("Atenção! Só preencher se for diferente do Presidente Atual")};
    QTest::newRow("council's bidding commission") << "F0426" << "frmComissaoPermanenteLicitacao" << QStringList();
    QTest::newRow("annexed body's name") << kAutarchy + u'1' << "frmAnexos" << QStringList();
    QTest::newRow("annexed body's bidding commission")
        << kAutarchy + u'6' << "frmComissaoPermanenteLicitacao" << QStringList();
}

void TestFirstOpeningBesideAReader::openingThatRecordsNothingAsksNothing()
{
    QFETCH(QString, node);
    QFETCH(QString, form);
    QFETCH(QStringList, told);

    QVERIFY(startNeverOpened(QStringLiteral("2008"), false));
    const testing::DatabaseDump before = testing::dumpOf(frame::db());
    m_other = std::make_unique<OtherProgramLock>(m_env->databasePath(), OtherProgramLock::Reading);
    QVERIFY2(m_other->error().isEmpty(), qPrintable(m_other->error()));
    m_env->dialogs().clear();
    for (qsizetype i = 0; i < told.size(); ++i)
        m_env->dialogs().answerMessage(MsgResult::Ok);
    testing::clickNode(*m_window->tree(), node);
    testing::letEventsRun();

    QCOMPARE(m_env->dialogs().messageTexts(), told);
    openedWhole(form);
    QVERIFY(!QTest::currentTestFailed());
    storedAsBefore(before);
}

QTEST_MAIN(TestFirstOpeningBesideAReader)
#include "tst_firstopeningbesideareader.moc"

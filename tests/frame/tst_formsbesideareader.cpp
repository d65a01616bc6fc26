// A form opened in an earlier session opens again at once while another
// program of the city hall only reads the database (a real second process
// keeps a reading open): its opening writes nothing, so nothing waits for
// the other program, no box comes, and the form reads everything stored.
// Its closing stores her answers, which the reading holds back: she is
// asked once, in a box that says the data cannot be written, closes the
// other program and presses Repetir, and the form is stored and closed.
// Every form of the tree: the questionnaire, the city hall's, the
// council's and an annexed body's.
#include "frame/Form.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "support/FormTyping.h"
#include "support/GivenUpLoadDesk.h"
#include "support/OtherProgramLock.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QPointer>
#include <QTest>

namespace {

/// The autarchy the desk stores: its nodes end in the form's place.
const QString kAutarchy = QStringLiteral("F0431103001");

const QString kWriteRefused = QStringLiteral(
    "O arquivo de banco de dados \"ZUVOM.MDB\" está em uso por outro programa: os dados não podem ser gravados "
    "enquanto ele o usar.\r\rFeche o programa que está usando o arquivo e escolha Repetir para gravar de novo, ou "
    "escolha Cancelar para desistir desta gravação; os dados já gravados continuam como estavam.");

}  // namespace

class TestFormsBesideAReader : public QObject, private testing::GivenUpLoadDesk {
    Q_OBJECT

private slots:
    void cleanup() { endProgram(); }

    void opensAtOnceAndAsksAtItsClosing_data();
    void opensAtOnceAndAsksAtItsClosing();
};

void TestFormsBesideAReader::opensAtOnceAndAsksAtItsClosing_data()
{
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("form");
    // What she types before she closes it, where its closing stores only a
    // change.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    // What the form tells at every opening, answered with OK.
    QTest::addColumn<QStringList>("told");
    const auto row = [](const char* tag, const char* exercise, const QString& node, const char* form,
                        const char* box = "", const char* keys = "", const QStringList& told = {}) {
        QTest::newRow(tag) << exercise << node << form << box << keys << told;
    };
    row("general information", "2008", "F011", "frmInformacoesGerais");
    row("public services", "2008", "F012", "frmServicosPublicos");
    row("education", "2008", "F013", "frmEducacao");
    row("health", "2008", "F014", "frmSaude");
    row("economic aspects up to 2008", "2008", "P02", "frmEconomicoFinanceiro");
    row("economic aspects from 2009", "2009", "P02", "frmEconomicoFinanceiroApos2009");
    row("administrative aspects", "2008", "P03", "frmAdministrativo");
    row("city hall's address", "2008", "F0411", "frmEndereco");
    row("mayor", "2008", "F0412", "frmPrefeituraPrefeito");
    row("deputy mayor", "2008", "F0413", "frmPrefeituraVice");
    row("city hall's servants", "2008", "F0414", "frmServidores");
    row("city hall's internal control", "2008", "F0415", "frmResponsavelControleInterno");
    row("city hall's bidding commission", "2008", "F0416", "frmComissaoPermanenteLicitacao");
    row("city hall's bidding", "2008", "F0417", "frmProcedimentosLicitatorios");
    row("council's address", "2008", "F0421", "frmEndereco");
    row("council's board", "2008", "F0422", "frmCamaraMesaAtual");
    row("council's board of the exercise", "2008", "F0423", "frmCamaraMesaExercicio", "", "",
        {QStringLiteral("Atenção! Só preencher se for diferente do Presidente Atual")});
    row("council's servants", "2008", "F0424", "frmServidores");
    row("council's internal control", "2008", "F0425", "frmResponsavelControleInterno");
    row("council's bidding commission", "2008", "F0426", "frmComissaoPermanenteLicitacao");
    row("council's bidding", "2008", "F0427", "frmProcedimentosLicitatorios");
    row("annexed body's name", "2008", kAutarchy + u'1', "frmAnexos", "txtObjetivoOrgao", "agua");
    row("annexed body's address", "2008", kAutarchy + u'2', "frmEndereco");
    row("annexed body's heads", "2008", kAutarchy + u'3', "frmAnexosDirigente");
    row("annexed body's servants", "2008", kAutarchy + u'4', "frmServidores");
    row("annexed body's internal control", "2008", kAutarchy + u'5', "frmResponsavelControleInterno");
    row("annexed body's bidding commission", "2008", kAutarchy + u'6', "frmComissaoPermanenteLicitacao");
    row("annexed body's bidding", "2008", kAutarchy + u'7', "frmProcedimentosLicitatorios");
}

void TestFormsBesideAReader::opensAtOnceAndAsksAtItsClosing()
{
    QFETCH(QString, exercise);
    QFETCH(QString, node);
    QFETCH(QString, form);
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QStringList, told);
    const auto open = [&] {
        m_env->dialogs().clear();
        for (qsizetype i = 0; i < told.size(); ++i)
            m_env->dialogs().answerMessage(platform::MsgResult::Ok);
        return testing::openThroughNode(*m_window, node, form);
    };

    QVERIFY(startProgram(exercise));
    // She opened and closed it in an earlier session.
    QPointer<frame::Form> opened = open();
    QVERIFY(opened);
    QVERIFY(opened->loadFinished());
    QVERIFY(closeWithCtrlW(opened));
    QCOMPARE(m_env->dialogs().messageTexts(), told);

    // Another program reads the database as she opens it again: nothing is
    // asked, and everything stored is read.
    m_other = std::make_unique<testing::OtherProgramLock>(m_env->databasePath(), testing::OtherProgramLock::Reading);
    QVERIFY2(m_other->error().isEmpty(), qPrintable(m_other->error()));
    opened = open();
    QVERIFY(opened);
    QCOMPARE(m_env->dialogs().messageTexts(), told);
    QVERIFY(opened->loadFinished());
    m_env->dialogs().clear();
    if (!box.isEmpty()) {
        testing::typeInto(opened, box, keys);
        QVERIFY(!QTest::currentTestFailed());
    }

    // Her closing stores the form, which the reading holds back: asked
    // once, she closes the other program and presses Repetir.
    m_env->dialogs().onBox([this](const testing::RecordedBox& shown) {
        if (shown.buttons == platform::MsgButtons::RetryCancel)
            m_other->release();
    });
    m_env->dialogs().answerMessage(platform::MsgResult::Retry);
    const bool closed = closeWithCtrlW(opened);
    m_env->dialogs().onBox({});
    QVERIFY(closed);
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{kWriteRefused});
    QCOMPARE(m_env->dialogs().boxes().at(0).buttons, platform::MsgButtons::RetryCancel);
    QVERIFY(m_env->dialogs().scriptUsed());
    QCOMPARE(frame::db().transactionDepth(), 0);
}

QTEST_MAIN(TestFormsBesideAReader)
#include "tst_formsbesideareader.moc"

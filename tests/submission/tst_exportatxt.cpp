#include "app/FormCatalog.h"
#include "frame/FormManager.h"
#include "frame/FrameForms.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/codec/Cp1252.h"
#include "platform/db/Database.h"
#include "platform/widgets/LogBox.h"
#include "platform/widgets/TextBox.h"
#include "printing/ReportPreview.h"
#include "submission/FrmExportaTXT.h"
#include "submission/PendencyListing.h"
#include "submission/SubmissionForms.h"
#include "submission/SubmissionTables.h"
#include "support/PendencyFixture.h"
#include "support/Screenshot.h"
#include "support/ClerkView.h"
#include "support/ChildRun.h"
#include "support/CountingEventPump.h"
#include "support/FileBytes.h"
#include "support/FocusMoves.h"
#include "support/FolderSyncFault.h"
#include "support/FormDriver.h"
#include "support/FormTyping.h"
#include "support/OtherProgramLock.h"
#include "support/SmallDisk.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

using platform::MsgIcon;
using platform::MsgResult;
using submission::FrmExportaTXT;
namespace pendency = testing::pendency;

using testing::bytesOf;

namespace {

const QString kFile = QStringLiteral("00012009ZUVOM.TXT");
const QString kCancelada = QStringLiteral("Geração do arquivo de envio ao KOLMA cancelada!");
const QString kNenhuma = QStringLiteral("Nenhuma pendência foi verificada nas informações preenchidas!");
const QString kSucesso = QStringLiteral("Arquivo de envio gerado com sucesso!");

/// When another program takes the database.
enum class Taken {
    FromTheStart,     // before OK: the check of the open issues meets it
    WhileTablesRead,  // as the tables of the file are read
};

/// The box of a database another program holds, as the generation asks it.
QString inUseBox(const QString& again, const QString& givenUp)
{
    return QStringLiteral("O arquivo de banco de dados \"ZUVOM.MDB\" está em uso por outro programa: os dados não "
                          "podem ser lidos enquanto ele o usar.\r\rFeche o programa que está usando o "
                          "arquivo e escolha Repetir para %1, ou escolha Cancelar para %2; os dados já gravados "
                          "continuam como estavam.")
        .arg(again, givenUp);
}

}  // namespace

Q_DECLARE_METATYPE(Taken)

namespace {

}  // namespace

class TestExportaTXT : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void generatesIntoEnvioAndCopiesIntoTheChosenFolder();
    void destinationGetsOneTrailingSeparator_data();
    void destinationGetsOneTrailingSeparator();
    void floppyDestinationIsRefused_data();
    void floppyDestinationIsRefused();
    void unwritableDestinationIsReportedByCause_data();
    void unwritableDestinationIsReportedByCause();
    void openIssuesOrUnopenedFormsStopTheGeneration();
    void refusedValueInAnOpenFormStopsTheGeneration();
    void noGeneralDataRowExportsNothingUntilActivatedAgain();
    void destinationThatIsEnvioItselfKeepsTheFileThere();
    void failedCopyIsReportedAndKeepsTheFileInEnvio();
    void controlNumberOverflowHasItsOwnMessage();
    void fullDiskSaysTheGenerationFailedAndLeavesNoFile();
    void madeButUnconfirmedOnTheDiskSaysItIsMade_data();
    void madeButUnconfirmedOnTheDiskSaysItIsMade();
    void closingDuringTheGenerationWaitsForItsEnd();
    void heldByAnotherProgramAsksToRepeatAndMakesNoHalfFile_data();
    void heldByAnotherProgramAsksToRepeatAndMakesNoHalfFile();
    void statusBoxShowsEveryLineOfTheFileInOrder_data();
    void statusBoxShowsEveryLineOfTheFileInOrder();
    void statusBoxShowsTheLastLineAppended();
    void statusBoxShowsItsLinesOnScreen();
    void cancelClosesTheForm();
    void catalogRegistersTheFormAndTheListing();

private:
    FrmExportaTXT* openForm();
    void choose(FrmExportaTXT* form, const QString& folder);
    void clickOk(FrmExportaTXT* form);
    QString statusOf(FrmExportaTXT* form) const;
    static platform::LogBox* statusBox(FrmExportaTXT* form);
    FrmExportaTXT* generatedWithManyLines();
    QString envio() const { return QDir(m_env->folder()).filePath(QStringLiteral("Envio")); }

    std::unique_ptr<testing::TestEnvironment> m_env;
    std::unique_ptr<QTemporaryDir> m_dest;
};

void TestExportaTXT::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2009"));
    pendency::seedRegistry(true);
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio, "
                                    "AreaRural) VALUES ('0001', '2009', 12.5)"));
    submission::registerForms();
    m_dest = std::make_unique<QTemporaryDir>();
}

void TestExportaTXT::cleanup()
{
    submission::FechaRelatorioPendencias();
    frame::FormManager::instance().reset();
    m_dest.reset();
    m_env.reset();
}

FrmExportaTXT* TestExportaTXT::openForm()
{
    auto* form = frame::FormManager::instance().form<FrmExportaTXT>(QStringLiteral("frmExportaTXT"));
    if (form) {
        form->show();
        form->activateForm();
    }
    return form;
}

void TestExportaTXT::choose(FrmExportaTXT* form, const QString& folder)
{
    m_env->dialogs().answerFolder(folder);
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("dlbDriveDestino")), Qt::LeftButton);
}

void TestExportaTXT::clickOk(FrmExportaTXT* form)
{
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
}

QString TestExportaTXT::statusOf(FrmExportaTXT* form) const
{
    return statusBox(form)->text();
}

platform::LogBox* TestExportaTXT::statusBox(FrmExportaTXT* form)
{
    return form->findChild<platform::LogBox*>(QStringLiteral("txtStatus"));
}

/// The form opened and its file generated once, with more lines than the
/// status box shows; null when the generation failed.
FrmExportaTXT* TestExportaTXT::generatedWithManyLines()
{
    for (int k = 1; k <= 40; ++k) {
        frame::db().exec(QStringLiteral("INSERT INTO Jornais (CodigoMunicipio, AnoExercicio, CodigoJornal, NomeJornal) "
                                        "VALUES ('0001', '2009', ?, ?)"),
                         {k, QStringLiteral("JORNAL DE NÚMERO %1").arg(k)});
    }
    if (!QDir().mkpath(envio()))
        return nullptr;
    FrmExportaTXT* form = openForm();
    return form && form->ExportaTabelas() ? form : nullptr;
}

void TestExportaTXT::generatesIntoEnvioAndCopiesIntoTheChosenFolder()
{
    // A file of the same name in the destination is replaced.
    const QString target = QDir(m_dest->path()).filePath(kFile);
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("antigo\r\n");
    old.close();

    QPointer<FrmExportaTXT> form = openForm();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), FrmExportaTXT::caption());
    choose(form, m_dest->path());
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("dlbPastaSelecionada"))->text(), m_dest->path());
    QCOMPARE(form->mPastaSelecionada, m_dest->path());
    QVERIFY(form->grab().save(QDir(testing::outputDir()).filePath(QStringLiteral("frmExportaTXT.png"))));
    const QStringList unseen = testing::unseenOnForm(form);
    QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
    m_env->dialogs().answerMessage(MsgResult::Ok);  // nothing open
    m_env->dialogs().answerMessage(MsgResult::Ok);  // success
    clickOk(form);

    QCOMPARE(m_env->dialogs().messageTexts(), (QStringList{kNenhuma, kSucesso}));
    QCOMPARE(m_env->dialogs().boxes().last().icon, MsgIcon::Information);
    QCOMPARE(m_env->dialogs().boxes().last().title, QStringLiteral("ZUVO"));
    const QByteArray bytes = bytesOf(target);
    QVERIFY2(bytes.startsWith("DGERA#0001#2009#12,5#0#"), bytes.left(60).constData());
    QVERIFY(bytes.endsWith("-70\r\n"));
    QCOMPARE(bytes.count('\n'), 2);
    // Moved, not left behind; the test file is gone too.
    QVERIFY(QDir(envio()).exists());
    QVERIFY(!QFile::exists(QDir(envio()).filePath(kFile)));
    QVERIFY(!QFile::exists(QDir(m_dest->path()).filePath(QStringLiteral("temp.xxx"))));
    QVERIFY(!frame::FormManager::instance().isOpen(QStringLiteral("frmExportaTXT")));
}

void TestExportaTXT::destinationGetsOneTrailingSeparator_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("folder") << QString();
    QTest::newRow("folder with its separator") << QStringLiteral("/");
}

void TestExportaTXT::destinationGetsOneTrailingSeparator()
{
    QFETCH(QString, suffix);
    FrmExportaTXT* form = openForm();
    form->findChild<QLineEdit*>(QStringLiteral("dlbPastaSelecionada"))->setText(m_dest->path() + suffix);
    QVERIFY(form->ValidaDestino());
    QCOMPARE(form->mPastaDestino, m_dest->path() + QStringLiteral("/"));
    QCOMPARE(statusOf(form), QStringLiteral("Acessando a unidade selecionada...\n"));
    QVERIFY(QDir(m_dest->path()).entryList(QDir::Files).isEmpty());  // the test file is gone
    QVERIFY(!form->findChild<QPushButton*>(QStringLiteral("dlbDriveDestino"))->isEnabled());
    QVERIFY(m_env->dialogs().boxes().isEmpty());
}

void TestExportaTXT::floppyDestinationIsRefused_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("upper case") << QStringLiteral("A:\\DADOS");
    QTest::newRow("lower case root") << QStringLiteral("a:\\");
    QTest::newRow("lower case folder") << QStringLiteral("a:\\Envio\\2009");
}

void TestExportaTXT::floppyDestinationIsRefused()
{
    QFETCH(QString, folder);
    FrmExportaTXT* form = openForm();
    // The folder list reports the path as it is.
    form->findChild<QLineEdit*>(QStringLiteral("dlbPastaSelecionada"))->setText(folder);
    m_env->dialogs().answerMessage(MsgResult::Ok);
    clickOk(form);

    const QString first = QStringLiteral("O KOLMA não está mais recebendo as informações do ZUVO em disquete.");
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{first + QStringLiteral("\r") + kCancelada});
    QCOMPARE(m_env->dialogs().boxes().at(0).icon, MsgIcon::Critical);
    QCOMPARE(statusOf(form), first + QStringLiteral("\n") + kCancelada + QStringLiteral("\n"));
    QVERIFY(!QDir(envio()).exists());
    QVERIFY(form->findChild<QPushButton*>(QStringLiteral("dlbDriveDestino"))->isEnabled());
}

void TestExportaTXT::unwritableDestinationIsReportedByCause_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("line");
    QTest::newRow("write-protected") << QStringLiteral("/sys")
                                     << QStringLiteral("ERRO! Possível causa: destino protegido contra gravação");
    QTest::newRow("folder gone") << QStringLiteral("/nao/existe/mais")
                                 << QStringLiteral("ERRO! Possível causa: Disquete não inserido na unidade");
    // A folder in the place of the test file: no cause of its own, so the
    // line gives the number and its description.
    QTest::newRow("test file blocked") << QString()
                                       << QStringLiteral("ERRO! Nº 75 - Erro de acesso a caminho/arquivo");
    // A pen drive with no room: the test file is made but takes no line.
    QTest::newRow("full destination") << QStringLiteral("full")
                                      << QStringLiteral("ERRO! Nº 61 - Disco cheio");
}

void TestExportaTXT::unwritableDestinationIsReportedByCause()
{
    QFETCH(QString, folder);
    QFETCH(QString, line);
    std::unique_ptr<testing::SmallDisk> disk;
    if (folder.isEmpty()) {
        folder = m_dest->path();
        QVERIFY(QDir(folder).mkdir(QStringLiteral("temp.xxx")));
    } else if (folder == u"full") {
        disk = std::make_unique<testing::SmallDisk>();
        QVERIFY2(disk->ok(), qPrintable(disk->error()));
        QVERIFY(disk->fill());
        folder = disk->path();
    }
    FrmExportaTXT* form = openForm();
    form->findChild<QLineEdit*>(QStringLiteral("dlbPastaSelecionada"))->setText(folder);
    m_env->dialogs().answerMessage(MsgResult::Ok);
    clickOk(form);

    QCOMPARE(statusOf(form), QStringLiteral("Acessando a unidade selecionada...\n") + line + QStringLiteral("\n"));
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{kCancelada});
    QCOMPARE(m_env->dialogs().boxes().at(0).icon, MsgIcon::Critical);
    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("lblAction"))->text(),
             QStringLiteral("Verificando a unidade selecionada..."));
    QVERIFY(form->findChild<QPushButton*>(QStringLiteral("dlbDriveDestino"))->isEnabled());
    QVERIFY(!QDir(envio()).exists());
    // Nothing of the test is left on the destination.
    QVERIFY(!QFileInfo(QDir(folder).filePath(QStringLiteral("temp.xxx"))).isFile());
}

void TestExportaTXT::openIssuesOrUnopenedFormsStopTheGeneration()
{
    pendency::markNeverOpened(2);
    FrmExportaTXT* form = openForm();
    choose(form, m_dest->path());
    m_env->dialogs().answerMessage(MsgResult::Ok);  // the listing
    m_env->dialogs().answerMessage(MsgResult::Ok);  // no open issue
    m_env->dialogs().answerMessage(MsgResult::Ok);  // cancelled
    clickOk(form);

    QCOMPARE(m_env->dialogs().messageTexts(),
             (QStringList{QStringLiteral("Serviços Públicos\r\n"), kNenhuma, kCancelada}));
    QCOMPARE(m_env->dialogs().boxes().last().icon, MsgIcon::Critical);
    QCOMPARE(statusOf(form), QStringLiteral("Acessando a unidade selecionada...\n"
                                            "Verificando as informações preenchidas...\n"
                                            "Existem pendências que devem ser corrigidas.\n")
                                 + kCancelada + QStringLiteral("\n"));
    // No file anywhere; not even the folder "Envio" was made.
    QVERIFY(!QDir(envio()).exists());
    QVERIFY(QDir(m_dest->path()).entryList(QDir::Files).isEmpty());
    // The tested destination keeps the drive list disabled until activation.
    QVERIFY(!form->findChild<QPushButton*>(QStringLiteral("dlbDriveDestino"))->isEnabled());
    QVERIFY(form->findChild<QPushButton*>(QStringLiteral("sscmdOk"))->isEnabled());

    // An open issue stops it just the same.
    pendency::seedRegistry(true);
    frame::db().exec(QStringLiteral("UPDATE Formularios SET FoiCarregado = 'S'"));
    pendency::addIssue(QStringLiteral("frmSaude"), QStringLiteral("D"), QStringLiteral("00"),
                       QStringLiteral("000"), 1, QStringLiteral("2.1"), QStringLiteral("Leitos"),
                       QStringLiteral("Informe."), QStringLiteral("Saúde"));
    m_env->dialogs().clear();
    m_env->dialogs().answerMessage(MsgResult::Ok);  // the warning
    m_env->dialogs().answerMessage(MsgResult::Ok);  // cancelled
    clickOk(form);
    QCOMPARE(m_env->dialogs().messageTexts().last(), kCancelada);
    QVERIFY(!QDir(envio()).exists());
    // The report stays open beside the form, until the form is loaded again.
    QPointer<QWidget> report = submission::RelatorioPendencias();
    QVERIFY(report && report->isVisible());
    form->unloadForm();
    QVERIFY(report);
    openForm();
    QVERIFY(!report);
}

void TestExportaTXT::refusedValueInAnOpenFormStopsTheGeneration()
{
    // The general information open beside the form, a base date typed in
    // it and not left: the generation, which closes the forms first, finds
    // the date refused. The box alone speaks; nothing is closed or made.
    app::registerAllForms();
    QPointer<frame::Form> general = testing::openForm(QStringLiteral("frmInformacoesGerais"));
    QVERIFY(general);
    auto* date = general->findChild<platform::TextBox*>(QStringLiteral("txtDataBasePopulacaoUrbana"));
    testing::showPageOf(general, date);
    QVERIFY(testing::focusInto(date));
    QTest::keyClicks(date, QStringLiteral("5/10/08"));
    QCOMPARE(date->text(), QStringLiteral("05/10/08"));
    FrmExportaTXT* form = openForm();
    choose(form, m_dest->path());
    m_env->dialogs().answerMessage(MsgResult::Ok);
    clickOk(form);

    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{QStringLiteral("A data deve estar no formato: DD/MM/AAAA")});
    QCOMPARE(statusOf(form), QStringLiteral("Acessando a unidade selecionada...\n") + kCancelada + QStringLiteral("\n"));
    QVERIFY(general && !general->isUnloaded());
    QCOMPARE(general->window()->focusWidget(), date);
    QCOMPARE(date->text(), QStringLiteral("05/10/08"));
    QVERIFY(!QDir(envio()).exists());
    QVERIFY(!submission::RelatorioPendencias());
}

void TestExportaTXT::noGeneralDataRowExportsNothingUntilActivatedAgain()
{
    frame::db().exec(QStringLiteral("DELETE FROM DadosGerais"));
    QVERIFY(QDir().mkpath(envio()));
    QFile older(QDir(envio()).filePath(kFile));
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.close();

    FrmExportaTXT* form = openForm();
    choose(form, m_dest->path());
    m_env->dialogs().answerMessage(MsgResult::Ok);
    m_env->dialogs().answerMessage(MsgResult::Ok);
    clickOk(form);

    QCOMPARE(m_env->dialogs().messageTexts(), (QStringList{kNenhuma, QStringLiteral("Nenhum dado a exportar!")}));
    QCOMPARE(m_env->dialogs().boxes().last().icon, MsgIcon::Exclamation);
    QVERIFY(!QFile::exists(QDir(envio()).filePath(kFile)));
    QVERIFY(QDir(m_dest->path()).entryList(QDir::Files).isEmpty());
    auto* ok = form->findChild<QPushButton*>(QStringLiteral("sscmdOk"));
    auto* drive = form->findChild<QPushButton*>(QStringLiteral("dlbDriveDestino"));
    QVERIFY(!ok->isEnabled());
    QVERIFY(!drive->isEnabled());
    QVERIFY(form->findChild<QPushButton*>(QStringLiteral("sscmdCancelar"))->isEnabled());
    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("lblAction"))->text(), QStringLiteral("Exportando tabelas..."));

    form->activateForm();
    QVERIFY(ok->isEnabled());
    QVERIFY(drive->isEnabled());
    QVERIFY(form->findChild<QLabel*>(QStringLiteral("lblAction"))->text().isEmpty());
}

void TestExportaTXT::destinationThatIsEnvioItselfKeepsTheFileThere()
{
    QVERIFY(QDir().mkpath(envio()));
    // Another spelling of the same folder: through a link.
    const QString link = QDir(m_dest->path()).filePath(QStringLiteral("atalho"));
    QVERIFY(QFile::link(envio(), link));
    FrmExportaTXT* form = openForm();
    choose(form, link);
    m_env->dialogs().answerMessage(MsgResult::Ok);
    m_env->dialogs().answerMessage(MsgResult::Ok);
    clickOk(form);

    QCOMPARE(m_env->dialogs().messageTexts(), (QStringList{kNenhuma, kSucesso}));
    QVERIFY(bytesOf(QDir(envio()).filePath(kFile)).startsWith("DGERA#"));
}

void TestExportaTXT::failedCopyIsReportedAndKeepsTheFileInEnvio()
{
    // A folder of the file's name in the destination: the copy cannot be made.
    QVERIFY(QDir(m_dest->path()).mkdir(kFile));
    FrmExportaTXT* form = openForm();
    choose(form, m_dest->path());
    m_env->dialogs().answerMessage(MsgResult::Ok);
    clickOk(form);

    // No success message; the status box says what failed.
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{kNenhuma});
    QCOMPARE(statusOf(form), QStringLiteral("ERRO! Não foi possível copiar o arquivo para a pasta %1/: "
                                            "Erro de acesso a caminho/arquivo\n")
                                 .arg(m_dest->path()));
    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("lblAction"))->text(),
             QStringLiteral("Copiando arquivo para o disquete..."));
    QVERIFY(bytesOf(QDir(envio()).filePath(kFile)).startsWith("DGERA#"));
    QVERIFY(frame::FormManager::instance().isOpen(QStringLiteral("frmExportaTXT")));
    QVERIFY(!form->findChild<QPushButton*>(QStringLiteral("sscmdOk"))->isEnabled());
}

void TestExportaTXT::controlNumberOverflowHasItsOwnMessage()
{
    // One text so long that its line's character sum passes the 32-bit range.
    frame::db().exec(QStringLiteral("UPDATE DadosGerais SET FonteIndustrial = ?"),
                     {QString(8421505, QChar(0xFF))});
    FrmExportaTXT* form = openForm();
    choose(form, m_dest->path());
    m_env->dialogs().answerMessage(MsgResult::Ok);
    m_env->dialogs().answerMessage(MsgResult::Ok);
    clickOk(form);

    const QStringList texts = m_env->dialogs().messageTexts();
    QCOMPARE(texts.size(), 2);
    QVERIFY(!texts.last().contains(QStringLiteral("Nenhum dado a exportar!")));
    QVERIFY(texts.last().contains(QStringLiteral("número de controle")));
    QVERIFY(texts.last().endsWith(kCancelada));
    QCOMPARE(m_env->dialogs().boxes().last().icon, MsgIcon::Critical);
    QVERIFY(statusOf(form).endsWith(QStringLiteral("ERRO! Nº 6 - Estouro\n")));
    // No partial file is left in "Envio"; nothing is copied.
    QVERIFY(QDir(envio()).entryList(QDir::Files).isEmpty());
    QVERIFY(QDir(m_dest->path()).entryList(QDir::Files).isEmpty());
}

void TestExportaTXT::fullDiskSaysTheGenerationFailedAndLeavesNoFile()
{
    // The program folder is on a disk with no free byte left.
    testing::SmallDisk disk;
    QVERIFY2(disk.ok(), qPrintable(disk.error()));
    frame::g().gProgramFolder = disk.path();
    const QString envioCheio = disk.filePath(QStringLiteral("Envio"));
    QVERIFY(QDir().mkpath(envioCheio));
    QVERIFY(disk.fill());

    FrmExportaTXT* form = openForm();
    choose(form, m_dest->path());
    m_env->dialogs().answerMessage(MsgResult::Ok);
    m_env->dialogs().answerMessage(MsgResult::Ok);
    clickOk(form);

    // The clerk reads that the file was not made, why, and where to free space.
    QCOMPARE(m_env->dialogs().messageTexts(),
             (QStringList{kNenhuma, QStringLiteral("O arquivo de envio não foi gerado.\r"
                                                   "ERRO! Nº 61 - Disco cheio\r"
                                                   "Pasta: %1\r"
                                                   "Libere espaço no disco e tente novamente.\r")
                                        .arg(envioCheio)
                                        + kCancelada}));
    QCOMPARE(m_env->dialogs().boxes().last().icon, MsgIcon::Critical);
    QVERIFY2(statusOf(form).endsWith(QStringLiteral("ERRO! Nº 61 - Disco cheio\n")), qPrintable(statusOf(form)));
    // No empty or partial file where the good one is expected.
    QCOMPARE(QDir(envioCheio).entryList(QDir::Files), QStringList{});
    QCOMPARE(QDir(m_dest->path()).entryList(QDir::Files), QStringList{});

    // Space freed, the same form generates the whole file.
    disk.release();
    form->activateForm();
    m_env->dialogs().answerMessage(MsgResult::Ok);
    m_env->dialogs().answerMessage(MsgResult::Ok);
    clickOk(form);
    QCOMPARE(m_env->dialogs().messageTexts().last(), kSucesso);
    const QByteArray bytes = bytesOf(QDir(m_dest->path()).filePath(kFile));
    QVERIFY2(bytes.startsWith("DGERA#0001#2009#12,5#0#"), bytes.left(60).constData());
    QVERIFY(bytes.endsWith("-70\r\n"));
}

void TestExportaTXT::madeButUnconfirmedOnTheDiskSaysItIsMade_data()
{
    // The whole file takes its name; only the sync of a folder's list of
    // names fails: of "Envio", or of the folder the clerk chose.
    QTest::addColumn<bool>("intoEnvio");     // the clerk chooses "Envio" itself
    QTest::addColumn<bool>("envioFails");    // else the chosen folder's sync fails
    QTest::addColumn<bool>("unconfirmed");   // what the clerk is given is not confirmed
    QTest::newRow("kept in Envio, not confirmed there") << true << true << true;
    QTest::newRow("copied to the chosen folder, not confirmed there") << false << false << true;
    // The copy the clerk delivers is confirmed; the one in "Envio" goes.
    QTest::newRow("copied to the chosen folder, only Envio not confirmed") << false << true << false;
}

void TestExportaTXT::madeButUnconfirmedOnTheDiskSaysItIsMade()
{
    QFETCH(bool, intoEnvio);
    QFETCH(bool, envioFails);
    QFETCH(bool, unconfirmed);
    app::registerAllForms();
    std::unique_ptr<frame::MdiZUVO> window = testing::activeMainWindow();
    QVERIFY(window);
    QVERIFY(QDir().mkpath(envio()));
    const QString destination = intoEnvio ? envio() : m_dest->path();
    const QString made = QDir(destination).filePath(kFile);
    const auto generate = [&] {
        window->findChild<QAction*>(QStringLiteral("mnuFormGerarArquivo"))->trigger();
        QPointer<FrmExportaTXT> form =
            qobject_cast<FrmExportaTXT*>(frame::FormManager::instance().find(QStringLiteral("frmExportaTXT")));
        QVERIFY(form);
        choose(form, destination);
        m_env->dialogs().answerMessage(MsgResult::Ok);
        m_env->dialogs().answerMessage(MsgResult::Ok);
        clickOk(form);
        testing::letEventsRun();
        // Told it was made, the clerk has no more to do in the form.
        QVERIFY(!form);
    };
    {
        testing::FolderSyncFault fault(envioFails ? envio() : m_dest->path());
        QVERIFY2(fault.error().isEmpty(), qPrintable(fault.error()));
        generate();
        QVERIFY(fault.struck());
    }
    const QStringList texts = m_env->dialogs().messageTexts();
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.at(0), kNenhuma);
    if (unconfirmed) {
        QVERIFY2(texts.at(1).startsWith(QStringLiteral("O arquivo de envio foi gerado, mas o disco não confirmou a "
                                                       "gravação.\rERRO! Nº 57 - ")),
                 qPrintable(texts.at(1)));
        QVERIFY2(texts.at(1).endsWith(QStringLiteral("\rPasta: ") + QDir::toNativeSeparators(destination)
                                      + QStringLiteral("\rVerifique o disco e gere o arquivo novamente.")),
                 qPrintable(texts.at(1)));
        QCOMPARE(m_env->dialogs().boxes().last().icon, MsgIcon::Exclamation);
    } else {
        QCOMPARE(texts.at(1), kSucesso);
    }
    const QByteArray bytes = bytesOf(made);
    QVERIFY2(bytes.startsWith("DGERA#0001#2009#12,5#0#"), bytes.left(60).constData());
    QCOMPARE(QFile::exists(QDir(envio()).filePath(kFile)), intoEnvio);
    QVERIFY(!QFile::exists(made + QStringLiteral(".tmp")));

    // The disk checked, the clerk generates the file again: the same bytes.
    QVERIFY(QFile::remove(made));
    m_env->dialogs().clear();
    generate();
    QCOMPARE(m_env->dialogs().messageTexts(), (QStringList{kNenhuma, kSucesso}));
    QCOMPARE(bytesOf(made), bytes);
}

void TestExportaTXT::closingDuringTheGenerationWaitsForItsEnd()
{
    frame::db().exec(QStringLiteral("DELETE FROM DadosGerais"));
    QPointer<FrmExportaTXT> form = openForm();
    choose(form, m_dest->path());
    m_env->dialogs().answerMessage(MsgResult::Ok);
    // The user closes the window while the writer lets the events run.
    m_env->dialogs().answerMessage(MsgResult::Ok);
    QTimer::singleShot(0, form, [form] { form->close(); });
    clickOk(form);
    // The work ran to its end, and then the window closed.
    QCOMPARE(m_env->dialogs().messageTexts(), (QStringList{kNenhuma, QStringLiteral("Nenhum dado a exportar!")}));
    QVERIFY(!frame::FormManager::instance().isOpen(QStringLiteral("frmExportaTXT")));
}

void TestExportaTXT::heldByAnotherProgramAsksToRepeatAndMakesNoHalfFile_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Taken>("taken");
    QTest::addColumn<MsgResult>("answer");
    for (const auto& lock : testing::OtherProgramLock::blockingReads()) {
        for (const Taken taken : {Taken::FromTheStart, Taken::WhileTablesRead}) {
            const char* when = taken == Taken::FromTheStart ? "held from the start" : "taken as the tables are read";
            QTest::addRow("%s, %s, Repetir once it ends", lock.name, when)
                << int(lock.kind) << taken << MsgResult::Retry;
            QTest::addRow("%s, %s, Cancelar", lock.name, when) << int(lock.kind) << taken << MsgResult::Cancel;
        }
    }
}

void TestExportaTXT::heldByAnotherProgramAsksToRepeatAndMakesNoHalfFile()
{
    // Another program (a second copy of the program, a database browser)
    // holds the database while the clerk generates the file: she is told
    // so, as a form's save tells her, with no words of the engine, and
    // closes it and repeats, or gives the generation up. No file is made
    // half, and none is said to be made unless it is whole.
    QFETCH(int, kind);
    QFETCH(Taken, taken);
    QFETCH(MsgResult, answer);
    app::registerAllForms();
    std::unique_ptr<frame::MdiZUVO> window = testing::activeMainWindow();
    QVERIFY(window);
    const QString made = QDir(m_dest->path()).filePath(kFile);

    std::unique_ptr<testing::OtherProgramLock> other;
    const auto otherProgramTakesIt = [&] {
        other = std::make_unique<testing::OtherProgramLock>(m_env->databasePath(),
                                                            testing::OtherProgramLock::Kind(kind));
    };
    if (taken == Taken::FromTheStart)
        otherProgramTakesIt();
    // Between two tables of the file, once the writer has begun.
    QLabel* action = nullptr;
    testing::CountingEventPump pump([&] {
        if (!other && action && action->text() == QStringLiteral("Exportando tabelas..."))
            otherProgramTakesIt();
    });
    window->findChild<QAction*>(QStringLiteral("mnuFormGerarArquivo"))->trigger();
    QPointer<FrmExportaTXT> form =
        qobject_cast<FrmExportaTXT*>(frame::FormManager::instance().find(QStringLiteral("frmExportaTXT")));
    QVERIFY(form);
    action = form->findChild<QLabel*>(QStringLiteral("lblAction"));
    choose(form, m_dest->path());
    // The clerk closes the other program before she presses Repetir.
    bool released = false;
    m_env->dialogs().onBox([&](const testing::RecordedBox& shown) {
        if (shown.buttons == platform::MsgButtons::RetryCancel && answer == MsgResult::Retry)
            released = other && other->release();
    });
    if (taken == Taken::WhileTablesRead)
        m_env->dialogs().answerMessage(MsgResult::Ok);  // nothing open
    m_env->dialogs().answerMessage(answer);
    m_env->dialogs().answerMessage(MsgResult::Ok);  // nothing open, made, or cancelled
    if (taken == Taken::FromTheStart && answer == MsgResult::Retry)
        m_env->dialogs().answerMessage(MsgResult::Ok);  // made
    clickOk(form);
    testing::letEventsRun();
    m_env->dialogs().onBox({});
    QVERIFY(other);
    QVERIFY2(other->error().isEmpty(), qPrintable(other->error()));

    // The clerk asked for the court's file: the box speaks of it, even
    // where the check of the open issues that it runs first meets the
    // other program.
    const QString asked =
        inUseBox(QStringLiteral("gerar o arquivo de envio de novo"), QStringLiteral("desistir da geração do arquivo"));
    QStringList expected{asked};
    if (taken == Taken::WhileTablesRead)
        expected.prepend(kNenhuma);
    if (answer == MsgResult::Retry)
        expected << (taken == Taken::FromTheStart ? QStringList{kNenhuma, kSucesso} : QStringList{kSucesso});
    else
        expected << kCancelada;
    QCOMPARE(m_env->dialogs().messageTexts(), expected);
    const testing::RecordedBox* box = m_env->dialogs().messageBox(asked);
    QVERIFY(box);
    QCOMPARE(box->buttons, platform::MsgButtons::RetryCancel);
    QCOMPARE(box->title, QStringLiteral("ZUVO - Mensagem de Erro"));
    QCOMPARE(box->icon, MsgIcon::Exclamation);

    if (answer == MsgResult::Retry) {
        // Repeated once the other program ended: the whole file, and the
        // clerk's work in the form is over.
        QVERIFY(released);
        const QByteArray bytes = bytesOf(made);
        QVERIFY2(bytes.startsWith("DGERA#0001#2009#12,5#0#"), bytes.left(60).constData());
        QVERIFY(bytes.endsWith("-70\r\n"));
        QVERIFY(!form);
        return;
    }
    // Given up: no file anywhere, the form still open saying why, in
    // Portuguese.
    QVERIFY(form && form->isVisible());
    const QString status = statusOf(form);
    QVERIFY2(status.endsWith(QStringLiteral("O arquivo de envio não foi gerado: o banco de dados \"ZUVOM.MDB\" está em "
                                            "uso por outro programa.\n")
                             + kCancelada + QStringLiteral("\n")),
             qPrintable(status));
    QVERIFY2(!status.contains(QStringLiteral("locked")), qPrintable(status));
    QCOMPARE(QDir(m_dest->path()).entryList(QDir::Files), QStringList{});
    QCOMPARE(QDir(envio()).entryList(QDir::Files), QStringList{});
    QVERIFY(other->release());
}

void TestExportaTXT::statusBoxShowsEveryLineOfTheFileInOrder_data()
{
    QTest::addColumn<bool>("failsAtTheEnd");
    QTest::newRow("complete file") << false;
    QTest::newRow("a table that cannot be read last") << true;
}

void TestExportaTXT::statusBoxShowsEveryLineOfTheFileInOrder()
{
    QFETCH(bool, failsAtTheEnd);
    // Lines in several tables, a text with the code page's own letters.
    platform::Database& db = frame::db();
    for (int k = 1; k <= 3; ++k) {
        db.exec(QStringLiteral("INSERT INTO Jornais (CodigoMunicipio, AnoExercicio, CodigoJornal, NomeJornal) "
                               "VALUES ('0001', '2009', ?, ?)"),
                {k, QStringLiteral("GAZETA DE SÃO JOÃO %1").arg(k)});
        db.exec(QStringLiteral("INSERT INTO Feriados (CodigoMunicipio, AnoExercicio, DataFeriado, DescFeriado) "
                               "VALUES ('0001', '2009', ?, ?)"),
                {QStringLiteral("0%1%1").arg(k), QStringLiteral("FERIADO Nº %1").arg(k)});
    }
    QVERIFY(QDir().mkpath(envio()));
    FrmExportaTXT* form = openForm();
    platform::LogBox* box = statusBox(form);

    // The file of a whole generation gives the lines the box must show.
    QVERIFY(form->ExportaTabelas());
    const QString wholeText = platform::cp1252::decode(bytesOf(QDir(envio()).filePath(kFile)));
    QStringList expected = wholeText.split(QStringLiteral("\r\n"));
    QCOMPARE(expected.takeLast(), QString());
    QVERIFY(expected.size() > 7);
    const QString control = expected.takeLast();
    QVERIFY(control.endsWith(QStringLiteral("-70")));
    if (failsAtTheEnd) {
        submission::gTabelas << submission::TabelaEnvio{QStringLiteral("TabelaQueNaoExiste"),
                                                        QStringLiteral("XXXXX")};
        expected << QStringLiteral("ERRO! Nº -2147467259 - Erro não especificado "
                                   "(no such table: TabelaQueNaoExiste)");
    } else {
        expected << control.left(control.lastIndexOf(QLatin1Char('-')));
    }
    const QString shown = expected.join(QLatin1Char('\n')) + QLatin1Char('\n');

    // The generation runs long enough for the box to be filled before its
    // end: every time the windows are painted the box shows the first
    // lines, in order, and nothing else.
    box->clear();
    QStringList seen;
    testing::CountingEventPump pumps([&] {
        seen << box->text();
        if (seen.size() == 1)
            QTest::qSleep(300);
    });
    QCOMPARE(form->ExportaTabelas(), !failsAtTheEnd);
    QCOMPARE(box->text(), shown);
    QVERIFY(pumps.count() > 2);
    for (const QString& text : seen)
        QVERIFY2(shown.startsWith(text), qPrintable(text));
    QVERIFY2(std::any_of(seen.cbegin(), seen.cend(),
                         [&](const QString& text) { return !text.isEmpty() && text != shown; }),
             "the box showed nothing before the end");
}

void TestExportaTXT::statusBoxShowsTheLastLineAppended()
{
    FrmExportaTXT* form = generatedWithManyLines();
    QVERIFY(form);
    platform::LogBox* box = statusBox(form);
    QApplication::processEvents();
    QScrollBar* lines = box->verticalScrollBar();
    QVERIFY(lines->maximum() > 0);
    QCOMPARE(lines->value(), lines->maximum());

    // The clerk scrolled back to the first line: the lines the program
    // writes next bring the end into view again.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(lines->value(), 0);
    QVERIFY(form->ExportaTabelas());
    QApplication::processEvents();
    QCOMPARE(lines->value(), lines->maximum());
}

void TestExportaTXT::statusBoxShowsItsLinesOnScreen()
{
    const QString picture = QStringLiteral("frmExportaTXT-gerado.png");
    if (testing::ranOnXDisplay()) {
        QVERIFY(!QImage(QDir(testing::outputDir()).filePath(picture)).isNull());
        return;
    }
    FrmExportaTXT* form = generatedWithManyLines();
    QVERIFY(form);
    platform::LogBox* box = statusBox(form);
    QVERIFY(testing::saveScreenshot(*form, picture));

    // On the screen the box shows its last lines, one under the other,
    // and nothing under the last one.
    const QImage screen = QImage(QDir(testing::outputDir()).filePath(picture));
    const QPoint view = box->viewport()->mapToGlobal(QPoint(0, 0)) - form->frameGeometry().topLeft();
    const int height = QFontMetrics(box->font()).height();
    const auto inkIn = [&](int line) {
        const int top = platform::LogBox::kTextMargin + (line - box->verticalScrollBar()->value()) * height;
        int ink = 0;
        for (int y = top; y < top + height && y < box->viewport()->height(); ++y) {
            for (int x = 0; x < box->viewport()->width(); ++x)
                ink += qGray(screen.pixel(view + QPoint(x, y))) < 128;
        }
        return ink;
    };
    const int last = box->lineCount() - 1;
    const int first = box->verticalScrollBar()->value();
    QVERIFY(first > 0);
    for (int line = first; line <= last; ++line)
        QVERIFY2(inkIn(line) > 0, qPrintable(box->line(line)));
    QCOMPARE(inkIn(last + 1), 0);
}

void TestExportaTXT::cancelClosesTheForm()
{
    FrmExportaTXT* form = openForm();
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("sscmdCancelar")), Qt::LeftButton);
    QVERIFY(!frame::FormManager::instance().isOpen(QStringLiteral("frmExportaTXT")));
    QVERIFY(m_env->dialogs().boxes().isEmpty());
}

void TestExportaTXT::catalogRegistersTheFormAndTheListing()
{
    frame::FormManager::instance().reset();
    frame::procedures().VisualizaPendencias = nullptr;
    app::registerAllForms();
    QVERIFY(frame::FormManager::instance().isRegistered(QStringLiteral("frmExportaTXT")));
    QVERIFY(frame::procedures().VisualizaPendencias);
    m_env->dialogs().answerMessage(MsgResult::Ok);
    frame::procedures().VisualizaPendencias();
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{kNenhuma});
}

QTEST_MAIN(TestExportaTXT)
#include "tst_exportatxt.moc"

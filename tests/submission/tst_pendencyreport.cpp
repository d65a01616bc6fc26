/*
 * Exercises the open-issues check: VisualizaPendencias first lists the forms never opened and then
 * reads the open issues, showing its message boxes through the environment's scripted dialog
 * service. When issues remain, it opens a non-modal ReportPreview that RelatorioPendencias returns
 * until a new showing, a clean listing or FechaRelatorioPendencias replaces or closes it. Each
 * test gets a fresh TestEnvironment selected to municipality 0001 and exercise 2009, and seeds
 * registry and issue rows through the pendency fixture. It queues one answer for each box it
 * expects before the call, then compares the recorded boxes, the report's groups, its printed PDF
 * or the database state left behind.
 */
#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/dialogs/QtDialogService.h"
#include "platform/dialogs/Translations.h"
#include "printing/ReportPreview.h"
#include "submission/PendencyListing.h"
#include "submission/PendencyReport.h"
#include "support/NextModal.h"
#include "support/OtherProgramLock.h"
#include "support/PdfText.h"
#include "support/PendencyFixture.h"
#include "support/PrintFixture.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using platform::MsgIcon;
using submission::PendencyReport;
namespace pendency = testing::pendency;

namespace {

// Title of the box that lists the forms never opened; the tests compare the box title against it,
// and the list itself goes in the box text.
const QString kNaoAcessadas =
    QStringLiteral("Relação das telas de preenchimento obrigatório ainda não acessadas");
// Text of the Information box shown when no issue stands open; it also comes last after a listing
// of unopened forms when those forms hold no issue.
const QString kNenhuma = QStringLiteral("Nenhuma pendência foi verificada nas informações preenchidas!");
// Text of the Exclamation box shown just before the report window opens, whenever at least one
// issue stands open.
const QString kAtencao = QStringLiteral(
    "ATENÇÃO: Para sua ciência, o relatório a seguir exibe as pendências verificadas apenas nas "
    "telas acessadas até o momento!");

/// Prints the report of a preview window into a PDF file.
int printToPdf(printing::ReportPreview& preview, const QString& path)
{
    // The page size is fixed so that the page count a test expects doesn't depend on the default
    // printer's locale.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // printTo returns the number of pages printed, which the paging test compares against 2.
    return preview.printTo(printer);
}

}  // namespace

// Each slot starts from the state init builds and leaves it through cleanup, so a test may depend
// on the selected municipality and the header name but on nothing an earlier test wrote.
class TestPendencyReport : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void allOpenedAndEveryFormOkIsTrue();
    void formsNeverOpenedAreListedInRegistryOrder();
    void rowsOfOtherExercisesAndMunicipalitiesNeverAppear();
    void openIssuesShowTheWarningAndTheReport();
    void bothListingAndReportWhenBothRemain();
    void reportGroupsByLetterWithIssuesInOrder();
    void reportPagesAsPdfWithHeaderGroupsAndPageNumbers();
    void printButtonPrintsOnTheChosenPrinter();
    void printsAfterAFailedPrint();
    void printButtonAsksWithQtsPrintDialog();
    void closingTheReportKeepsOtherRecordSetsUsable();
    void openQuestionnaireFormsAreClosedFirst();
    void failedListingSaysSoAndAllowsNothing();
    void heldByAnotherProgramAsksToRepeatAndShowsNothingGivenUp_data();
    void heldByAnotherProgramAsksToRepeatAndShowsNothingGivenUp();

private:
    // Each test that writes here removes the file first, so a PDF left by an earlier run can't
    // make a size or text check pass.
    QString pdfPath(const QString& name) const
    {
        return QDir(testing::outputDir()).filePath(name);
    }
    /// One open issue of the education form, its warning to be answered OK.
    void seedOneIssue()
    {
        pendency::seedRegistry(true);
        pendency::addIssue(QStringLiteral("frmEducacao"), QStringLiteral("C"), QStringLiteral("00"),
                           QStringLiteral("000"), 1, QStringLiteral("1.1"), QStringLiteral("Alunos"),
                           QStringLiteral("Informe o número de alunos."), QStringLiteral("Educação"));
        // Queues the answer for the one warning box (kAtencao) that the listing shows before it
        // opens the report.
        m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    }
    /// One open issue of the education form, listed (its warning answered)
    /// and shown in the report; the report's window, null when the listing
    /// said nothing stood open or showed no report.
    printing::ReportPreview* showOneIssue()
    {
        seedOneIssue();
        // VisualizaPendencias returns false when something still stands open, and only then is the
        // report window fetched; a true result means nothing remained and no report was built.
        return submission::VisualizaPendencias() ? nullptr : submission::RelatorioPendencias();
    }
    // Owns the database, the selected municipality and the scripted dialogs for one test; init
    // creates it and cleanup drops it.
    std::unique_ptr<testing::TestEnvironment> m_env;
};

void TestPendencyReport::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    // The listing and PendencyReport::read select rows by this municipality and exercise; rows
    // seeded under any other pair must stay out.
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2009"));
    // The report's page header prints this name, and the PDF test looks for it on every page.
    frame::g().gNomeMunicipio = QStringLiteral("SÃO JOSÉ DO TESTE");
}

void TestPendencyReport::cleanup()
{
    // The report is closed and the forms are reset while the environment still exists, and only
    // then is the environment dropped.
    submission::FechaRelatorioPendencias();
    frame::FormManager::instance().reset();
    m_env.reset();
}

// Two forms whose data is marked correct and no issue row: only the Information box appears, so
// one OK is queued.
void TestPendencyReport::allOpenedAndEveryFormOkIsTrue()
{
    pendency::seedRegistry(true);
    pendency::addDadosOk(QStringLiteral("frmInformacoesGerais"), QStringLiteral("00"),
                         QStringLiteral("000"), QStringLiteral("Informações Gerais"));
    pendency::addDadosOk(QStringLiteral("frmServicosPublicos"), QStringLiteral("00"),
                         QStringLiteral("000"), QStringLiteral("Serviços Públicos"));
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);

    // True here because no form is left unopened and no issue is open.
    QVERIFY(submission::VisualizaPendencias());
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{kNenhuma});
    QCOMPARE(m_env->dialogs().boxes().at(0).icon, MsgIcon::Information);
    QCOMPARE(m_env->dialogs().boxes().at(0).title, QStringLiteral("ZUVO"));
}

// The forms are marked unopened in the order 9 and then 2, yet the box lists them by registry
// order, not in the order they were marked.
void TestPendencyReport::formsNeverOpenedAreListedInRegistryOrder()
{
    pendency::seedRegistry(true);
    pendency::markNeverOpened(9);
    pendency::markNeverOpened(2);
    // A named autarchy whose address form is never opened: listed by its
    // name; its other four forms were opened.
    pendency::addBody(QStringLiteral("03"), QStringLiteral("001"), QStringLiteral("SAAE"));
    // Marks every registry row past order number 18 as loaded, so, as the comment above says, only
    // the body's address form stays unopened among its forms.
    frame::db().exec(QStringLiteral("UPDATE Formularios SET FoiCarregado = 'S' WHERE NumeroOrdem > 18"));
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    // The first OK answers the box listing the unopened forms, the second answers kNenhuma, since
    // no issue row exists.
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);

    // False even with no issue, because the unopened forms count as something left to do.
    QVERIFY(!submission::VisualizaPendencias());
    const QList<testing::RecordedBox>& boxes = m_env->dialogs().boxes();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(0).title, kNaoAcessadas);
    QCOMPARE(boxes.at(0).icon, MsgIcon::Information);
    // Each form gets its own line ending in CR LF, the last one included; the body's line joins
    // its name, " - " and the form caption, keeping the caption's trailing blank.
    QCOMPARE(boxes.at(0).text, QStringLiteral("Serviços Públicos\r\n"
                                              "Informações sobre o Vice-Prefeito\r\n"
                                              "SAAE - Endereço \r\n"));
    QCOMPARE(boxes.at(1).text, kNenhuma);

    // The body's name also leads when its form is the first line.
    frame::db().exec(QStringLiteral("UPDATE Formularios SET FoiCarregado = 'S' WHERE NumeroOrdem < 18"));
    // formulariosNaoAcessados gives the same lines without their CR LF, so a one-entry list here
    // means all other forms now count as opened.
    QCOMPARE(submission::formulariosNaoAcessados(), QStringList{QStringLiteral("SAAE - Endereço ")});
}

void TestPendencyReport::rowsOfOtherExercisesAndMunicipalitiesNeverAppear()
{
    pendency::seedRegistry(true);
    // Switches the selection to another municipality or exercise, seeds a registry there and adds
    // a body and an open issue under that pair; the caller must switch back before checking.
    const auto addElsewhere = [&](const QString& municipio, const QString& exercicio) {
        m_env->selectMunicipality(municipio, exercicio);
        pendency::seedRegistry(false);
        pendency::addBody(QStringLiteral("03"), QStringLiteral("001"), QStringLiteral("OUTRO"));
        pendency::addIssue(QStringLiteral("frmEducacao"), QStringLiteral("C"), QStringLiteral("00"),
                           QStringLiteral("000"), 1, QStringLiteral("1.1"), QStringLiteral("X"),
                           QStringLiteral("Y"), QStringLiteral("Educação"));
    };
    addElsewhere(QStringLiteral("0001"), QStringLiteral("2008"));
    addElsewhere(QStringLiteral("0002"), QStringLiteral("2009"));
    // Back to the pair init selected, so the listing's result reflects only that pair's rows.
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2009"));
    // Only one answer is queued: an unopened-form box or a warning would show a text other than
    // kNenhuma, and the comparison below would fail.
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);

    QVERIFY(submission::VisualizaPendencias());
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{kNenhuma});
    // The report reader filters by the same pair, so none of the issues added elsewhere becomes a
    // group.
    QVERIFY(PendencyReport::read(frame::db(), QStringLiteral("0001"), QStringLiteral("2009")).isEmpty());
}

void TestPendencyReport::openIssuesShowTheWarningAndTheReport()
{
    seedOneIssue();

    // A single open issue gives false and exactly one box, the kAtencao warning, with the
    // Exclamation icon.
    QVERIFY(!submission::VisualizaPendencias());
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{kAtencao});
    QCOMPARE(m_env->dialogs().boxes().at(0).icon, MsgIcon::Exclamation);
    // The report is a window of its own beside the others, not a modal one.
    QPointer<printing::ReportPreview> report = submission::RelatorioPendencias();
    QVERIFY(report);
    QVERIFY(report->isVisible());
    QVERIFY(!report->isModal());
    QCOMPARE(report->objectName(), QStringLiteral("dtrptPendencias"));
    QCOMPARE(report->windowTitle(), QStringLiteral("ZUVO - Pendências Verificadas"));
    QCOMPARE(report->report().groups().size(), 1);
    QVERIFY(m_env->dialogs().scriptUsed());

    // A new showing replaces it, built from the rows of that moment.
    pendency::addIssue(QStringLiteral("frmSaude"), QStringLiteral("D"), QStringLiteral("00"),
                       QStringLiteral("000"), 1, QStringLiteral("2.1"), QStringLiteral("Leitos"),
                       QStringLiteral("Informe os leitos."), QStringLiteral("Saúde"));
    // A second listing shows the warning again, so it needs its own queued answer.
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    QVERIFY(!submission::VisualizaPendencias());
    // Two groups, education and health: the new window reads the rows present at the second call
    // rather than reusing the first report.
    QCOMPARE(submission::RelatorioPendencias()->report().groups().size(), 2);
    // The old window is closed at once, and the event loop deletes it.
    QVERIFY(!report || !report->isVisible());
    // Runs the event loop so the deferred deletion of the closed window takes place and the
    // QPointer becomes null.
    testing::letEventsRun();
    QVERIFY(!report);

    // Once nothing is open, the listing closes it.
    report = submission::RelatorioPendencias();
    // With every issue row removed, the next listing has nothing open, returns true and shows
    // kNenhuma instead of a warning.
    frame::db().exec(QStringLiteral("DELETE FROM Pendencias"));
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    QVERIFY(submission::VisualizaPendencias());
    // A clean listing also closes and releases the window left over from the previous call.
    QVERIFY(!submission::RelatorioPendencias());
    QVERIFY(!report || !report->isVisible());
    testing::letEventsRun();
    QVERIFY(!report);
    QCOMPARE(m_env->dialogs().messageTexts().last(), kNenhuma);
}

// Both boxes appear in order: first the unopened-forms list, then the warning, and the report
// still opens afterwards.
void TestPendencyReport::bothListingAndReportWhenBothRemain()
{
    pendency::seedRegistry(true);
    pendency::markNeverOpened(3);
    pendency::addIssue(QStringLiteral("frmSaude"), QStringLiteral("D"), QStringLiteral("00"),
                       QStringLiteral("000"), 2, QStringLiteral("2.1"), QStringLiteral("Leitos"),
                       QStringLiteral("Informe os leitos."), QStringLiteral("Saúde"));
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);

    QVERIFY(!submission::VisualizaPendencias());
    // The unopened list holds one line, so the box text is that caption plus CR LF.
    QCOMPARE(m_env->dialogs().messageTexts(), (QStringList{QStringLiteral("Educação\r\n"), kAtencao}));
    QVERIFY(submission::RelatorioPendencias());
}

// Reads the Pendencias rows directly, without the listing, to check the grouping and order that
// the report's bands follow.
void TestPendencyReport::reportGroupsByLetterWithIssuesInOrder()
{
    using pendency::addIssue;
    const QString s000 = QStringLiteral("000");
    const QString s001 = QStringLiteral("001");
    // The rows are added out of order on purpose: letter J first, rule 3 before rule 1, and body
    // 002 before body 001.
    addIssue(QStringLiteral("frmEndereco"), QStringLiteral("J"), QStringLiteral("04"), s001, 1,
             QStringLiteral("5.1"), QStringLiteral("CNPJ"), QStringLiteral("m"), QStringLiteral("Anexo B"));
    addIssue(QStringLiteral("frmServicosPublicos"), QStringLiteral("B"), QStringLiteral("00"), s000, 3,
             QStringLiteral("1.3"), QStringLiteral("Terceira"), QStringLiteral("m"),
             QStringLiteral("Serviços Públicos"));
    addIssue(QStringLiteral("frmServicosPublicos"), QStringLiteral("B"), QStringLiteral("00"), s000, 1,
             QStringLiteral("1.1"), QStringLiteral("Primeira"), QStringLiteral("m"),
             QStringLiteral("Serviços Públicos"));
    addIssue(QStringLiteral("frmInformacoesGerais"), QStringLiteral("A"), QStringLiteral("00"), s000, 2,
             QStringLiteral("1.2"), QStringLiteral("Área"), QStringLiteral("m"),
             QStringLiteral("Informações Gerais"));
    // A second body of the same kind makes a group of its own.
    addIssue(QStringLiteral("frmEndereco"), QStringLiteral("I"), QStringLiteral("03"),
             QStringLiteral("002"), 1, QStringLiteral("4.1"), QStringLiteral("CNPJ"),
             QStringLiteral("m"), QStringLiteral("Anexo A"));
    addIssue(QStringLiteral("frmEndereco"), QStringLiteral("I"), QStringLiteral("03"), s001, 1,
             QStringLiteral("4.1"), QStringLiteral("CNPJ"), QStringLiteral("m"), QStringLiteral("Anexo A"));
    // A form marked as correct with no issue row must not produce a group.
    pendency::addDadosOk(QStringLiteral("frmEducacao"), QStringLiteral("00"), s000, QStringLiteral("Educação"));

    const QList<PendencyReport::Group> groups =
        PendencyReport::read(frame::db(), QStringLiteral("0001"), QStringLiteral("2009"));
    QStringList shown;
    for (const PendencyReport::Group& group : groups) {
        QStringList items;
        for (const PendencyReport::Issue& issue : group.issues)
            items << issue.descricao;
        // Each group is flattened to "ordem formulario seqOrgao: issues", so a single list
        // comparison checks the group order, the group keys and the issue order together.
        shown << group.ordem + QLatin1Char(' ') + group.formulario + QLatin1Char(' ') + group.seqOrgao
                + QStringLiteral(": ") + items.join(u',');
    }
    // Groups are sorted by letter and then by body sequence (I 001 before I 002), and issues
    // within a group by rule number (rule 1, "Primeira", before rule 3, "Terceira").
    QCOMPARE(shown, (QStringList{QStringLiteral("A Informações Gerais 000: Área"),
                                 QStringLiteral("B Serviços Públicos 000: Primeira,Terceira"),
                                 QStringLiteral("I Anexo A 001: CNPJ"),
                                 QStringLiteral("I Anexo A 002: CNPJ"),
                                 QStringLiteral("J Anexo B 001: CNPJ")}));
}

void TestPendencyReport::reportPagesAsPdfWithHeaderGroupsAndPageNumbers()
{
    pendency::seedRegistry(true);
    // Enough issues for a second page.
    for (int rule = 1; rule <= 18; ++rule) {
        // The long message texts make each detail band tall enough that 18 of them overflow the
        // first page.
        pendency::addIssue(QStringLiteral("frmServicosPublicos"), QStringLiteral("B"), QStringLiteral("00"),
                           QStringLiteral("000"), rule, QStringLiteral("1.%1").arg(rule),
                           QStringLiteral("Descrição do item %1").arg(rule),
                           QStringLiteral("Mensagem da regra %1: informe o valor pedido no quadro, "
                                          "que não pode ficar em branco.").arg(rule),
                           QStringLiteral("Serviços Públicos"));
    }
    // A single issue under letter G, which sorts after B and so is expected to land on the second
    // page.
    pendency::addIssue(QStringLiteral("frmEndereco"), QStringLiteral("G"), QStringLiteral("01"),
                       QStringLiteral("001"), 1, QStringLiteral("4.1"), QStringLiteral("Endereço"),
                       QStringLiteral("Informe o endereço."), QStringLiteral("Prefeitura"));
    const QString path = pdfPath(QStringLiteral("pendencias.pdf"));
    QFile::remove(path);
    int pages = 0;
    QList<QList<printing::PlacedBand>> layout;
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    QVERIFY(!submission::VisualizaPendencias());
    printing::ReportPreview* report = submission::RelatorioPendencias();
    QVERIFY(report);
    // The returned page count comes from the same report the window shows, printed to the A4 PDF
    // printer.
    pages = printToPdf(*report, path);
    // The laid-out bands are read back so that the placement checks below don't depend on the
    // PDF's text extraction.
    layout = report->report().layout(QSizeF(523, 770));
    QCOMPARE(pages, 2);
    // A file larger than a few hundred bytes shows that the pages were actually written, not just
    // an empty PDF shell.
    QVERIFY(QFile(path).size() > 1000);

    // Every page has its header first and its footer; details stay within.
    QCOMPARE(layout.size(), 2);
    for (const QList<printing::PlacedBand>& page : layout) {
        // Within each page's band list, the header comes first and the footer second, and the
        // detail bands follow.
        QCOMPARE(page.first().kind, printing::PlacedBand::Kind::PageHeader);
        QCOMPARE(page.at(1).kind, printing::PlacedBand::Kind::PageFooter);
        for (const printing::PlacedBand& band : page.mid(2))
            QVERIFY(band.rect.bottom() <= page.at(1).rect.top() + 0.01);
    }

    // The text checks need the external pdftotext tool, so the test fails with install advice
    // instead of with a confusing text mismatch.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext is not installed (tools/install-deps.sh installs poppler-utils)");
    // pdftotext separates pages with form feeds, so splitting on them gives one text per page,
    // plus possibly a trailing empty piece.
    const QStringList pageTexts = testing::pdfText(path).split(QLatin1Char('\f'));
    QVERIFY(pageTexts.size() >= 2);
    for (int p = 0; p < 2; ++p) {
        const QString& text = pageTexts.at(p);
        QVERIFY(text.contains(QStringLiteral("ZUVO - Zuvotrama")));
        QVERIFY(text.contains(QStringLiteral("Relatório de Pendências de Preenchimento Verificadas")));
        QVERIFY(text.contains(QStringLiteral("Emissão:")));
        QVERIFY(text.contains(QStringLiteral("15/03/2009")));
        QVERIFY(text.contains(QStringLiteral("SÃO JOSÉ DO TESTE")));
        QVERIFY(text.contains(QStringLiteral("Exercício:")));
        // Page numbers are checked per page, so "Página 1" must be on the first page and "Página
        // 2" on the second.
        QVERIFY(text.contains(QStringLiteral("Página %1").arg(p + 1)));
    }
    QVERIFY(pageTexts.at(0).contains(QStringLiteral("Serviços Públicos")));
    QVERIFY(pageTexts.at(0).contains(QStringLiteral("Descrição do item 1")));
    QVERIFY(pageTexts.at(1).contains(QStringLiteral("Prefeitura")));
    QVERIFY(pageTexts.at(1).contains(QStringLiteral("Informe o endereço.")));
    // The group of the city hall (letter G) comes after the public services (B).
    QVERIFY(pageTexts.at(1).indexOf(QStringLiteral("Descrição do item 18"))
            < pageTexts.at(1).indexOf(QStringLiteral("Prefeitura")));
}

void TestPendencyReport::printButtonPrintsOnTheChosenPrinter()
{
    const QString path = pdfPath(QStringLiteral("pendencias-botao.pdf"));
    QFile::remove(path);
    // Answers for two printer set-ups are queued in order: the first is cancelled, the second
    // confirmed.
    m_env->dialogs().answerPrinter(false);
    m_env->dialogs().answerPrinter(true);
    QPointer<printing::ReportPreview> preview = showOneIssue();
    QVERIFY(preview);
    // The preview's own printer is redirected to a PDF file, so a confirmed print can be detected
    // on disk.
    preview->printer().setOutputFormat(QPrinter::PdfFormat);
    preview->printer().setOutputFileName(path);
    auto* print = preview->findChild<QPushButton*>(QStringLiteral("cmdImprimir"));
    QTest::mouseClick(print, Qt::LeftButton);  // the user cancels the printer set-up
    // The cancelled set-up must leave no file, showing that cancelling stops the print and not
    // just the dialog.
    QVERIFY(!QFile::exists(path));
    QTest::mouseClick(print, Qt::LeftButton);
    QVERIFY(QFile(path).size() > 0);
    QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("cmdFechar")), Qt::LeftButton);
    // Closing goes through deferred deletion, so QTRY_VERIFY keeps the event loop running until
    // the QPointer clears.
    QTRY_VERIFY(!preview);
    // Once its window is closed, RelatorioPendencias stops returning the old report.
    QVERIFY(!submission::RelatorioPendencias());
    QVERIFY(m_env->dialogs().scriptUsed());
}

void TestPendencyReport::printsAfterAFailedPrint()
{
    QPointer<printing::ReportPreview> preview = showOneIssue();
    QVERIFY(preview);
    // Strips the printer set-up from the preview's printer through the print fixture; the checks
    // that follow show the on-screen preview and a later file print still work.
    testing::printfixture::withoutPrinter(preview->printer());
    // Shown on screen all the same.
    auto* view = preview->findChild<QPrintPreviewWidget*>(QStringLiteral("prvwRelatorio"));
    // Forces the preview to lay out its pages now, so pageCount reflects the report and not a
    // preview that was never rendered.
    view->updatePreview();
    QCOMPARE(view->pageCount(), 1);
    const QString path = pdfPath(QStringLiteral("pendencias-apos-falha.pdf"));
    QFile::remove(path);
    auto* print = preview->findChild<QPushButton*>(QStringLiteral("cmdImprimir"));
    // The set-up confirmed with no printer: nothing is printed...
    m_env->dialogs().answerPrinter(true);
    // Per the comment above, this print attempt must write nothing; the file checks below only
    // pass if the next click does the writing.
    QTest::mouseClick(print, Qt::LeftButton);
    // ... and the PDF file chosen next is written.
    m_env->dialogs().answerPrinterFile(path);
    QTest::mouseClick(print, Qt::LeftButton);
    // Reads the file back as one text per page; a single page must hold the seeded issue's message
    // and its page number.
    const QStringList pages = testing::pdfPages(path);
    QCOMPARE(pages.size(), 1);
    QVERIFY2(pages.first().contains(QStringLiteral("Informe o número de alunos.")), qPrintable(pages.first()));
    QVERIFY(pages.first().contains(QStringLiteral("Página 1")));
    // The set-up shows the file from then on.
    m_env->dialogs().answerPrinter(false);
    QTest::mouseClick(print, Qt::LeftButton);
    // The set-up's box shows the chosen file path, so the file choice is kept on the printer
    // between clicks.
    QCOMPARE(m_env->dialogs().boxes().last().text, path);
    QVERIFY(m_env->dialogs().scriptUsed());
}

void TestPendencyReport::printButtonAsksWithQtsPrintDialog()
{
    // Qt's own print dialog, as the program shows it: "Imprimir" prints
    // (unlike the printer set-up, which only chooses).
    QVERIFY(platform::installQtTranslations().isEmpty());
    QPointer<printing::ReportPreview> preview = showOneIssue();
    QVERIFY(preview);
    platform::QtDialogService qtDialogs;
    // Swaps in the real Qt dialog service so the print button shows Qt's print dialog instead of a
    // scripted answer.
    frame::g().dialogs = &qtDialogs;
    const QString path = pdfPath(QStringLiteral("pendencias-dialogo-imprimir.pdf"));
    QFile::remove(path);
    preview->printer().setOutputFormat(QPrinter::PdfFormat);
    preview->printer().setOutputFileName(path);
    QString title;
    QString confirm;
    // NextModal runs this callback on the next modal dialog: it records the title and the OK label
    // (with the '&' mnemonic removed), clicks OK, and closes the dialog if it is still up so the
    // test can't hang on it.
    testing::NextModal dialog([&](QWidget& modal) {
        title = modal.windowTitle();
        auto* buttons = modal.findChild<QDialogButtonBox*>();
        if (QAbstractButton* ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr) {
            confirm = ok->text().remove(QLatin1Char('&'));
            QTest::mouseClick(ok, Qt::LeftButton);
        }
        if (modal.isVisible())
            modal.close();
    });
    QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("cmdImprimir")), Qt::LeftButton);
    // The scripted service is restored right after the click, before any check that could return
    // early and leave the global pointing at the local qtDialogs.
    frame::g().dialogs = &m_env->dialogs();
    QVERIFY(dialog.seen());
    QCOMPARE(title, QStringLiteral("Imprimir"));
    QCOMPARE(confirm, QStringLiteral("Imprimir"));
    // A non-empty file shows that confirming Qt's dialog prints, unlike the set-up dialog, which
    // only chooses a printer.
    QVERIFY(QFile(path).size() > 0);
}

void TestPendencyReport::closingTheReportKeepsOtherRecordSetsUsable()
{
    // A record set a window holds on the shared connection outlives the
    // report: closing the report releases only the report's own rows.
    pendency::seedRegistry(true);
    pendency::addIssue(QStringLiteral("frmEducacao"), QStringLiteral("C"), QStringLiteral("00"),
                       QStringLiteral("000"), 1, QStringLiteral("1.1"), QStringLiteral("Alunos"),
                       QStringLiteral("Informe."), QStringLiteral("Educação"));
    // Opens a record set on the shared connection before the report exists and reads its first
    // row, so its position can be checked after the report closes.
    platform::RecordSet held = frame::db().query(
        QStringLiteral("SELECT NumeroOrdem FROM Formularios WHERE CodigoMunicipio = ? "
                       "AND AnoExercicio = ? ORDER BY NumeroOrdem"),
        {QStringLiteral("0001"), QStringLiteral("2009")});
    QCOMPARE(held.value(0).toInt(), 1);
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    QVERIFY(!submission::VisualizaPendencias());
    submission::FechaRelatorioPendencias();
    // The held set must still advance to the second order number after the report is closed.
    held.moveNext();
    QCOMPARE(held.value(0).toInt(), 2);
    // No transaction may be left open on the connection once the listing and the report are done.
    QCOMPARE(frame::g().gConexao->transactionDepth(), 0);
}

namespace {

/// A questionnaire form whose closing writes its open issue, as the real
/// forms do.
class ClosingForm final : public frame::Form {
public:
    // Registers under the education form's name, so opening "frmEducacao" through FormManager
    // creates this form.
    ClosingForm() : frame::Form(QStringLiteral("frmEducacao")) {}

protected:
    void formUnload() override
    {
        // Nothing is seeded for the education form before the listing, so this is the only issue
        // it can find, written only when the form is closed.
        pendency::addIssue(QStringLiteral("frmEducacao"), QStringLiteral("C"), QStringLiteral("00"),
                           QStringLiteral("000"), 1, QStringLiteral("1.1"), QStringLiteral("Alunos"),
                           QStringLiteral("Informe."), QStringLiteral("Educação"));
    }
};

}  // namespace

void TestPendencyReport::openQuestionnaireFormsAreClosedFirst()
{
    pendency::seedRegistry(true);
    frame::FormManager::instance().registerForm(QStringLiteral("frmEducacao"),
                                                [] { return new ClosingForm; });
    // Opening the form through the manager makes it an open questionnaire form, which the listing
    // must close before it reads issues.
    QVERIFY(frame::FormManager::instance().form(QStringLiteral("frmEducacao")));
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    // The issue the closing form writes is what the listing finds.
    QVERIFY(!submission::VisualizaPendencias());
    QVERIFY(!frame::FormManager::instance().isOpen(QStringLiteral("frmEducacao")));
    // Only the warning appears: the listing closed the form, its unload wrote the issue, and the
    // read that followed saw it.
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{kAtencao});
}

void TestPendencyReport::failedListingSaysSoAndAllowsNothing()
{
    // Dropping the connection makes the first database access fail, and the listing must report
    // that failure instead of throwing.
    frame::g().gConexao.reset();
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    QVERIFY(!submission::VisualizaPendencias());
    // Exactly one box, the Critical error, and no kNenhuma or warning after it, so a failed
    // listing counts as neither clean nor with issues.
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
    QCOMPARE(m_env->dialogs().boxes().at(0).text,
             QStringLiteral("ERRO! Nº 3420 - Objeto inválido ou não mais definido "
                            "(a conexão com o banco de dados não está aberta)"));
    QCOMPARE(m_env->dialogs().boxes().at(0).icon, MsgIcon::Critical);
}

void TestPendencyReport::heldByAnotherProgramAsksToRepeatAndShowsNothingGivenUp_data()
{
    // The lock kind is stored as an int and cast back in the test function.
    QTest::addColumn<int>("kind");
    QTest::addColumn<platform::MsgResult>("answer");
    // Every blocking-read lock kind is run twice, once answered with Retry after the lock is
    // released and once with Cancel.
    for (const auto& lock : testing::OtherProgramLock::blockingReads()) {
        QTest::addRow("%s, Repetir once it ends", lock.name) << int(lock.kind) << platform::MsgResult::Retry;
        QTest::addRow("%s, Cancelar", lock.name) << int(lock.kind) << platform::MsgResult::Cancel;
    }
}

void TestPendencyReport::heldByAnotherProgramAsksToRepeatAndShowsNothingGivenUp()
{
    // The clerk asks for the open issues from the main window's menu while
    // another program holds the database: she is told so, as a form's save
    // tells her, with no words of the engine; once she closes it and
    // repeats, the forms never opened and the report come as always.
    QFETCH(int, kind);
    QFETCH(platform::MsgResult, answer);
    seedOneIssue();
    pendency::markNeverOpened(2);
    // Starts the dialog service fresh after seeding, so the first box answered below is the in-use
    // question and not the queued warning answer.
    m_env->dialogs().clear();
    // All forms are registered so the main window can build its menus, including the action
    // triggered below.
    app::registerAllForms();
    std::unique_ptr<frame::MdiZUVO> window = testing::activeMainWindow();
    QVERIFY(window);
    // Holds the database file the way another program would, for the lock kind of this row.
    testing::OtherProgramLock other(m_env->databasePath(), testing::OtherProgramLock::Kind(kind));
    QVERIFY2(other.error().isEmpty(), qPrintable(other.error()));
    bool released = false;
    // The hook runs when a box is shown; for a Retry row it releases the lock at the Retry/Cancel
    // question, so the repeated read can succeed.
    m_env->dialogs().onBox([&](const testing::RecordedBox& shown) {
        if (shown.buttons == platform::MsgButtons::RetryCancel && answer == platform::MsgResult::Retry)
            released = other.release();  // before Repetir
    });
    // Answers the in-use question; a Retry row then needs answers for the unopened-forms list and
    // the warning that follow.
    m_env->dialogs().answerMessage(answer);
    if (answer == platform::MsgResult::Retry) {
        m_env->dialogs().answerMessage(platform::MsgResult::Ok);  // the forms never opened
        m_env->dialogs().answerMessage(platform::MsgResult::Ok);  // the warning
    }
    // Starts the check from the main window's menu action, the path the scenario above describes.
    window->findChild<QAction*>(QStringLiteral("mnuFormPendencias"))->trigger();
    // Clears the hook so it can't run after this function's locals, which it captures by
    // reference, are gone.
    m_env->dialogs().onBox({});

    // The in-use text is expected as the only box on Cancel; on Retry, the normal listing boxes
    // follow it.
    QStringList expected{QStringLiteral(
        "O arquivo de banco de dados \"ZUVOM.MDB\" está em uso por outro programa: os dados não podem ser lidos "
        "enquanto ele o usar.\r\rFeche o programa que está usando o arquivo e escolha Repetir para "
        "verificar as pendências de novo, ou escolha Cancelar para desistir da verificação; os dados já gravados "
        "continuam como estavam.")};
    if (answer == platform::MsgResult::Retry)
        expected << QStringLiteral("Serviços Públicos\r\n") << kAtencao;
    QCOMPARE(m_env->dialogs().messageTexts(), expected);
    const testing::RecordedBox& asked = m_env->dialogs().boxes().at(0);
    QCOMPARE(asked.buttons, platform::MsgButtons::RetryCancel);
    QCOMPARE(asked.title, QStringLiteral("ZUVO - Mensagem de Erro"));
    QCOMPARE(asked.icon, MsgIcon::Exclamation);
    QPointer<printing::ReportPreview> report = submission::RelatorioPendencias();
    if (answer == platform::MsgResult::Retry) {
        QVERIFY(released);
        QVERIFY(report && report->isVisible());
        QCOMPARE(report->report().groups().size(), 1);
    } else {
        // Given up: nothing shown as if it were the check's result.
        QVERIFY(!report);
        // The lock is still held after Cancel, so releasing it here must succeed.
        QVERIFY(other.release());
    }
}

QTEST_MAIN(TestPendencyReport)
#include "tst_pendencyreport.moc"

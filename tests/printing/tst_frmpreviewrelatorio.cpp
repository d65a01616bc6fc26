// The report preview: the general-data report printed through Qt's
// printer into a real PDF (read back with pdftotext), a printer that cannot
// print, the printer set-up (scripted, and Qt's own dialog on a virtual X
// display), printing after a failed print, and the report file deleted on
// every close.
#include "app/FormCatalog.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/dialogs/QtDialogService.h"
#include "platform/dialogs/Translations.h"
#include "platform/widgets/RichTextBox.h"
#include "printing/FrmPreviewRelatorio.h"
#include "printing/BodyReport.h"
#include "printing/GeneralDataReport.h"
#include "printing/ReportWriter.h"
#include "support/BodyFixture.h"
#include "support/ChildRun.h"
#include "support/FileBytes.h"
#include "support/NextModal.h"
#include "support/PdfText.h"
#include "support/PrintFixture.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using printing::FrmPreviewRelatorio;
namespace fixture = testing::printfixture;
using testing::NextModal;

namespace {

// Points the shared preview printer at a PDF file; the next Imprimir writes there. Other tests
// show that this printer is the main window's printer.
void printInto(const QString& path)
{
    QPrinter& printer = FrmPreviewRelatorio::impressora();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
}

/// A new file name of the test output folder, no file there yet.
QString freshOutput(const QString& name)
{
    const QString path = testing::outputDir() + QLatin1Char('/') + name;
    // Removed first, so a file found afterwards can only have been written by this run.
    QFile::remove(path);
    return path;
}

}  // namespace

// The scripted dialogs of the environment serve most tests. m_qtDialogs replaces them only in
// tests that set frame::g().dialogs to it and drive Qt's real dialogs.
class TestFrmPreviewRelatorio : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void printsTheGeneralDataReportIntoAPdf();
    void printsABodyReportIntoAPdf();
    void printerThatCannotPrintKeepsThePreview();
    void printerSetUp();
    void printsAfterAFailedPrint_data();
    void printsAfterAFailedPrint();
    void qtPrinterSetUpAfterAFailedPrint();
    void qtPrinterSetUpOnlyChooses_data();
    void qtPrinterSetUpOnlyChooses();
    void fileDeletedOnClose_data();
    void fileDeletedOnClose();

private:
    /// A preview of the general-data report of the fixture, as a driver
    /// shows it.
    FrmPreviewRelatorio* openPreview(const std::function<void(printing::ReportWriter&)>& writer = printing::GravaDadosGerais);
    /// Prints the open preview into a new PDF file of the test output and
    /// returns its pages (the test fails when they cannot be read).
    QStringList printIntoPdf(const QString& name)
    {
        // Clicking sscmdOk, the Imprimir button, prints the open preview into the file set here.
        const QString pdf = freshOutput(name);
        printInto(pdf);
        QTest::mouseClick(button("sscmdOk"), Qt::LeftButton);
        // pdfPages returns one text per page.
        return testing::pdfPages(pdf);
    }
    QPushButton* button(const char* name) { return m_preview->findChild<QPushButton*>(QLatin1String(name)); }
    /// Checks the pages of the general-data report of the fixture as
    /// printed: five, each with its heading and number, the report's first
    /// title on the first and its last lines on the last.
    void verifyGeneralDataPages(const QStringList& pages);

    std::unique_ptr<testing::TestEnvironment> m_env;
    platform::QtDialogService m_qtDialogs;
    QPointer<FrmPreviewRelatorio> m_preview;
    // Path of the report file shown, which closing the preview must delete.
    QString m_path;
};

void TestFrmPreviewRelatorio::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2009"));
    frame::g().gNomeMunicipio = QStringLiteral("ÁGUAS CLARAS");
    // Every test previews the general-data report unless it passes another writer.
    fixture::fillGeneralData();
}

void TestFrmPreviewRelatorio::cleanup()
{
    // m_preview is a QPointer, so a preview that already closed and deleted itself gives a null
    // pointer here, and the delete does nothing.
    delete m_preview.data();
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

void TestFrmPreviewRelatorio::verifyGeneralDataPages(const QStringList& pages)
{
    // 255 report lines: five pages of at most 52.
    QCOMPARE(pages.size(), 5);
    // Page numbers count from 1, so page n must carry "- n -". For example, the fifth page carries
    // "- 5 -".
    for (int page = 1; page <= pages.size(); ++page) {
        const QString& at = pages.at(page - 1);
        QVERIFY2(at.contains(QStringLiteral("DTI-MORVAST")), qPrintable(at));
        QVERIFY(at.contains(QStringLiteral("TRIBUNAL DE CONTAS DO ESTADO DE VELANDRA")));
        QVERIFY(at.contains(QStringLiteral("15/03/2009")));
        QVERIFY(at.contains(QStringLiteral("ZUVO - ZUVOTRAMA - ÁREA MUNICIPAL")));
        QVERIFY(at.contains(QStringLiteral("*** ÁGUAS CLARAS - Exercício de 2009 ***")));
        QVERIFY2(at.contains(QStringLiteral("- %1 -").arg(page)), qPrintable(at));
    }
    QVERIFY(pages.first().contains(QStringLiteral("1 DADOS GERAIS DO MUNICÍPIO")));
    QVERIFY(pages.last().contains(QStringLiteral("Área de Assistência Social")));
}

FrmPreviewRelatorio* TestFrmPreviewRelatorio::openPreview(const std::function<void(printing::ReportWriter&)>& writer)
{
    // The writer's output is placed in relatorio.txt in the environment folder, the path kept
    // below.
    fixture::writeReport(m_env->folder(), writer);
    m_path = m_env->folder() + QStringLiteral("/relatorio.txt");
    m_preview = new FrmPreviewRelatorio;
    m_preview->ensureLoaded();
    // CaminhoArquivo is set before the preview is shown; fileDeletedOnClose shows that closing
    // deletes the file it names.
    m_preview->CaminhoArquivo = m_path;
    m_preview->relatorio()->loadFile(m_path);
    m_preview->show();
    return m_preview;
}

void TestFrmPreviewRelatorio::printsTheGeneralDataReportIntoAPdf()
{
    openPreview();
    QVERIFY(m_preview->relatorio()->toPlainText().startsWith(QStringLiteral("1 DADOS GERAIS DO MUNICÍPIO")));
    QStringList copies;
    // Printed twice from one preview, into two separate PDFs.
    for (const QString& name : {QStringLiteral("dados-gerais.pdf"), QStringLiteral("dados-gerais-2.pdf")}) {
        const QStringList pages = printIntoPdf(name);
        verifyGeneralDataPages(pages);
        // Failures inside verifyGeneralDataPages do not return from this test, so the test stops
        // here.
        if (QTest::currentTestFailed())
            return;
        copies << pages.join(QLatin1Char('\f'));
    }
    // Each print is a whole copy, read again from the file.
    QCOMPARE(copies.at(0), copies.at(1));
    QVERIFY(m_env->dialogs().boxes().isEmpty());
    // Printing leaves the report file in place; only closing removes it.
    QVERIFY(QFile::exists(m_path));
}

void TestFrmPreviewRelatorio::printsABodyReportIntoAPdf()
{
    testing::bodyfixture::fillBodies();
    // The tipo 01, sequence 001 body is Prefeitura, as its first line checked below confirms.
    openPreview([](printing::ReportWriter& out) { printing::GravaOrgao(out, QStringLiteral("01"), QStringLiteral("001")); });
    // The end marker is shown on screen...
    QVERIFY(m_preview->relatorio()->toPlainText().endsWith(QStringLiteral("FIM DO RELATÓRIO    < < < < < < < < < < < <")));
    const QStringList pages = printIntoPdf(QStringLiteral("body-prefeitura.pdf"));
    if (QTest::currentTestFailed())
        return;
    // 140 printed lines and the end marker, which is not counted: three
    // pages.
    QCOMPARE(pages.size(), 3);
    const QString text = pages.join(QLatin1Char('\f'));
    QVERIFY2(pages.first().contains(QStringLiteral("• PREFEITURA")), qPrintable(pages.first()));
    QVERIFY(pages.first().contains(QStringLiteral("C.N.P.J.: 12.345.678/0001-90")));
    QVERIFY(text.contains(QStringLiteral("MARIA APARECIDA LIMA")));
    QVERIFY(text.contains(QStringLiteral("Sexo: FEMININO")));
    QVERIFY(pages.last().contains(QStringLiteral("KOLMA - Atos de Pessoal")));
    QVERIFY2(pages.last().contains(QStringLiteral("- 3 -")), qPrintable(pages.last()));
    // ... and never printed.
    QVERIFY(!text.contains(QStringLiteral("FIM DO RELATÓRIO")));
    QVERIFY(m_env->dialogs().boxes().isEmpty());
}

void TestFrmPreviewRelatorio::printerThatCannotPrintKeepsThePreview()
{
    openPreview();
    // The folder sem-pasta does not exist, so the print fails.
    printInto(m_env->folder() + QStringLiteral("/sem-pasta/relatorio.pdf"));
    m_env->dialogs().allowUnscriptedOk();
    QTest::mouseClick(button("sscmdOk"), Qt::LeftButton);
    QCOMPARE(m_env->dialogs().messageTexts().size(), 1);
    QVERIFY2(m_env->dialogs().messageTexts().first().startsWith(QStringLiteral("Não foi possível imprimir")),
             qPrintable(m_env->dialogs().messageTexts().first()));
    // The failure must not end the program, and the preview stays open with its file.
    QCOMPARE(m_env->endCount(), 0);
    QVERIFY(m_preview && !m_preview->isUnloaded() && m_preview->isVisible());
    QVERIFY(QFile::exists(m_path));
    // Another printer, and the same preview prints.
    const QString pdf = m_env->folder() + QStringLiteral("/relatorio.pdf");
    printInto(pdf);
    QTest::mouseClick(button("sscmdOk"), Qt::LeftButton);
    QVERIFY(testing::bytesOf(pdf).startsWith("%PDF"));
    // Still the single box from the failed print: the second print raised none.
    QCOMPARE(m_env->dialogs().messageTexts().size(), 1);
}

void TestFrmPreviewRelatorio::printerSetUp()
{
    openPreview();
    // The scripted set-up answers false; it is expected as one box of kind "printer".
    m_env->dialogs().answerPrinter(false);
    QTest::mouseClick(button("sscmdConfigurar"), Qt::LeftButton);
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
    QCOMPARE(m_env->dialogs().boxes().first().kind, QStringLiteral("printer"));
    QVERIFY(m_env->dialogs().scriptUsed());
    QCOMPARE(button("sscmdConfigurar")->text(), QStringLiteral("Con&figurar impressora..."));
    QCOMPARE(button("sscmdOk")->text(), QStringLiteral("&Imprimir"));
    QCOMPARE(button("sscmdCancelar")->text(), QStringLiteral("&Cancelar"));
}

void TestFrmPreviewRelatorio::printsAfterAFailedPrint_data()
{
    QTest::addColumn<bool>("fromMainMenu");
    QTest::newRow("set up in the preview") << false;
    QTest::newRow("set up from the main window's menu") << true;
}

// The same printer object is shared by the preview and the main window. withoutPrinter leaves it
// unable to print, so the first Imprimir fails.
void TestFrmPreviewRelatorio::printsAfterAFailedPrint()
{
    QFETCH(bool, fromMainMenu);
    app::registerAllForms();
    std::unique_ptr<frame::MdiZUVO> window = testing::activeMainWindow();
    QVERIFY(window);
    QCOMPARE(&FrmPreviewRelatorio::impressora(), &window->printer());
    fixture::withoutPrinter(window->printer());
    testing::ScriptedDialogs& dialogs = m_env->dialogs();

    // No printer: Imprimir fails with the box and the preview stays.
    openPreview();
    dialogs.answerMessage(platform::MsgResult::Ok);
    QTest::mouseClick(button("sscmdOk"), Qt::LeftButton);
    QCOMPARE(dialogs.messageTexts().size(), 1);
    // The failure box must name the set-up button, as the clerk's way out.
    QVERIFY2(dialogs.messageTexts().first().contains(QStringLiteral("\"Configurar impressora...\"")),
             qPrintable(dialogs.messageTexts().first()));
    QVERIFY(m_preview && m_preview->isVisible());

    // The clerk chooses printing into a PDF file...
    const QString pdf = freshOutput(QStringLiteral("apos-falha.pdf"));
    // Scripts the next printer set-up to choose printing into this PDF file.
    dialogs.answerPrinterFile(pdf);
    if (fromMainMenu) {
        // In the main-menu case the preview is closed, the printer is set up from the window, and
        // a new preview is opened.
        QTest::mouseClick(button("sscmdCancelar"), Qt::LeftButton);
        QVERIFY(!m_preview || m_preview->isUnloaded());
        window->findChild<QAction*>(QStringLiteral("mnuFormConfImpressora"))->trigger();
        openPreview();
    } else {
        QTest::mouseClick(button("sscmdConfigurar"), Qt::LeftButton);
    }
    // ... and Imprimir writes the whole report there.
    QTest::mouseClick(button("sscmdOk"), Qt::LeftButton);
    verifyGeneralDataPages(testing::pdfPages(pdf));
    if (QTest::currentTestFailed())
        return;
    // Still only the failure box: printing after the set-up raised none.
    QCOMPARE(dialogs.messageTexts().size(), 1);

    // A preview opened later prints there too, and its set-up shows the file.
    QTest::mouseClick(button("sscmdCancelar"), Qt::LeftButton);
    // Removed so that the next check sees only what the later preview prints.
    QFile::remove(pdf);
    openPreview();
    QTest::mouseClick(button("sscmdOk"), Qt::LeftButton);
    verifyGeneralDataPages(testing::pdfPages(pdf));
    if (QTest::currentTestFailed())
        return;
    dialogs.answerPrinter(false);
    QTest::mouseClick(button("sscmdConfigurar"), Qt::LeftButton);
    QCOMPARE(dialogs.boxes().last().kind, QStringLiteral("printer"));
    // The set-up box's text shows the chosen file, so the choice stayed on the shared printer.
    QCOMPARE(dialogs.boxes().last().text, pdf);
    QCOMPARE(dialogs.messageTexts().size(), 1);
    QVERIFY(dialogs.scriptUsed());
}

void TestFrmPreviewRelatorio::qtPrinterSetUpAfterAFailedPrint()
{
    // On an X display this test only checks that the picture it saves on other runs can be read.
    if (testing::ranOnXDisplay()) {
        QVERIFY(!QImage(testing::outputDir() + QStringLiteral("/impressora-reaberta.png")).isNull());
        return;
    }
    // Qt's own dialogs and boxes, as the program shows them.
    QVERIFY(platform::installQtTranslations().isEmpty());
    frame::g().dialogs = &m_qtDialogs;
    app::registerAllForms();
    std::unique_ptr<frame::MdiZUVO> window = testing::activeMainWindow();
    QVERIFY(window);
    fixture::withoutPrinter(window->printer());
    openPreview();

    QString failure;
    // Catches the next modal: it keeps the failure box's text and closes the box.
    NextModal box([&](QWidget& modal) {
        if (auto* shown = qobject_cast<QMessageBox*>(&modal))
            failure = shown->text();
        modal.close();
    });
    QTest::mouseClick(button("sscmdOk"), Qt::LeftButton);
    QVERIFY(box.seen());
    QVERIFY2(failure.startsWith(QStringLiteral("Não foi possível imprimir")), qPrintable(failure));

    // The clerk picks printing into a PDF file, types its name and prints.
    const QString pdf = freshOutput(QStringLiteral("apos-falha-dialogo.pdf"));
    QString pdfEntry;
    NextModal setUp([&](QWidget& modal) {
        auto* printers = modal.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = modal.findChild<QLineEdit*>(QStringLiteral("filename"));
        if (printers && file) {
            // The last printer entry is the print-to-PDF one, as the compare after this handler
            // checks.
            printers->setCurrentIndex(printers->count() - 1);
            pdfEntry = printers->currentText();
            file->setText(pdf);
        }
        if (auto* dialog = qobject_cast<QDialog*>(&modal))
            dialog->accept();
        modal.close();
    });
    QTest::mouseClick(button("sscmdConfigurar"), Qt::LeftButton);
    QVERIFY(setUp.seen());
    QCOMPARE(pdfEntry, QStringLiteral("Imprimir para arquivo (PDF)"));
    {
        // Scoped to this one click: printing after the set-up must raise no modal.
        NextModal noFailure([](QWidget& modal) { modal.close(); });
        QTest::mouseClick(button("sscmdOk"), Qt::LeftButton);
        QVERIFY(!noFailure.seen());
    }
    verifyGeneralDataPages(testing::pdfPages(pdf));

    // Reopened, the dialog shows the file chosen.
    QString shownFile;
    bool pictured = false;
    NextModal reopened([&](QWidget& modal) {
        if (auto* file = modal.findChild<QLineEdit*>(QStringLiteral("filename")))
            shownFile = file->text();
        // This saved picture is the one the X-display branch checks.
        pictured = testing::saveScreenshot(modal, QStringLiteral("impressora-reaberta.png"));
        modal.close();
    });
    QTest::mouseClick(button("sscmdConfigurar"), Qt::LeftButton);
    QVERIFY(reopened.seen());
    QCOMPARE(shownFile, pdf);
    QVERIFY(pictured);
}

void TestFrmPreviewRelatorio::qtPrinterSetUpOnlyChooses_data()
{
    QTest::addColumn<bool>("fromMainMenu");
    QTest::newRow("Formulário > Configurar impressora") << true;
    QTest::newRow("the preview's Configurar impressora...") << false;
}

// OK in Qt's set-up dialog must only choose the printer; the next Imprimir does the printing.
void TestFrmPreviewRelatorio::qtPrinterSetUpOnlyChooses()
{
    QFETCH(bool, fromMainMenu);
    QVERIFY(platform::installQtTranslations().isEmpty());
    frame::g().dialogs = &m_qtDialogs;
    app::registerAllForms();
    std::unique_ptr<frame::MdiZUVO> window = testing::activeMainWindow();
    QVERIFY(window);
    fixture::withoutPrinter(window->printer());
    // In the preview case the set-up comes from the preview's button, so the preview must exist
    // first.
    if (!fromMainMenu)
        openPreview();

    // The clerk picks printing into a PDF file, names it and confirms.
    const QString pdf = freshOutput(fromMainMenu ? QStringLiteral("configurada-no-menu.pdf")
                                                 : QStringLiteral("configurada-na-visualizacao.pdf"));
    QString title;
    QStringList confirm;
    bool confirmed = false;
    NextModal setUp([&](QWidget& modal) {
        title = modal.windowTitle();
        auto* buttons = modal.findChild<QDialogButtonBox*>();
        QAbstractButton* ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
        auto* printers = modal.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = modal.findChild<QLineEdit*>(QStringLiteral("filename"));
        if (ok && printers && file) {
            // The OK label is recorded before and after choosing PDF, so a label change after the
            // choice would show.
            confirm << ok->text();
            printers->setCurrentIndex(printers->count() - 1);
            file->setText(pdf);
            // Still OK with the PDF file chosen.
            confirm << ok->text();
            QTest::mouseClick(ok, Qt::LeftButton);
            // True only if clicking OK closed the dialog.
            confirmed = !modal.isVisible();
        }
        if (modal.isVisible())
            modal.close();
    });
    if (fromMainMenu)
        window->findChild<QAction*>(QStringLiteral("mnuFormConfImpressora"))->trigger();
    else
        QTest::mouseClick(button("sscmdConfigurar"), Qt::LeftButton);
    QVERIFY(setUp.seen());
    QCOMPARE(title, QStringLiteral("Configurar impressora"));
    QCOMPARE(confirm, (QStringList{"OK", "OK"}));
    QVERIFY(confirmed);
    // OK only chose the printer: nothing was printed.
    QCoreApplication::processEvents();
    QVERIFY(!QFile::exists(pdf));
    // The chosen file is held on the main window's printer.
    QCOMPARE(window->printer().outputFileName(), pdf);

    // The next Imprimir prints there, and its dialog (if any) is not the
    // set-up's.
    if (fromMainMenu)
        openPreview();
    {
        NextModal noBox([](QWidget& modal) { modal.close(); });
        QTest::mouseClick(button("sscmdOk"), Qt::LeftButton);
        QVERIFY(!noBox.seen());
    }
    verifyGeneralDataPages(testing::pdfPages(pdf));
}

void TestFrmPreviewRelatorio::fileDeletedOnClose_data()
{
    // Both ways of closing the preview must delete the report file.
    QTest::addColumn<bool>("byCancel");
    QTest::newRow("Cancelar") << true;
    QTest::newRow("close box") << false;
}

void TestFrmPreviewRelatorio::fileDeletedOnClose()
{
    QFETCH(bool, byCancel);
    openPreview();
    QVERIFY(QFile::exists(m_path));
    if (byCancel)
        QTest::mouseClick(button("sscmdCancelar"), Qt::LeftButton);
    else
        m_preview->close();
    QVERIFY(!QFile::exists(m_path));
    // Closing must raise no box.
    QVERIFY(m_env->dialogs().boxes().isEmpty());
}

QTEST_MAIN(TestFrmPreviewRelatorio)
#include "tst_frmpreviewrelatorio.moc"

// Paginated printing of a report file: the page header and footer, 52
// counted lines a page, headings told by how a line begins, end markers
// left out. Every text put on paper is recorded with its page, position,
// size and weight while a real PDF is drawn.
#include "platform/errors/RunTimeError.h"
#include "platform/print/LinePrinter.h"
#include "platform/widgets/Fonts.h"
#include "printing/ReportPrinter.h"

#include <QFontInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

using platform::LinePrinter;
using printing::ReportPrinter;

namespace {

// This is the heading every test prints. Its date appears in the header as "15/03/2009", and its
// name and year appear in the bold title that pageHeader checks.
const ReportPrinter::Heading kHeading{QStringLiteral("ÁGUAS CLARAS"), QStringLiteral("2009"), QDate(2009, 3, 15)};

/// A printer drawing into a PDF file at the printer's resolution, with
/// every printed text recorded.
struct RecordingPrinter {
    // device is declared before printer, so it is built first and destroyed after the LinePrinter
    // it is given. The format and file name are set before the LinePrinter is created. Recording
    // starts before any print, so every text lands in printed.
    explicit RecordingPrinter(const QString& path) : device(QPrinter::HighResolution)
    {
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(path);
        printer = std::make_unique<LinePrinter>(device);
        printer->setRecording(&printed);
    }
    QPrinter device;
    std::unique_ptr<LinePrinter> printer;
    QList<LinePrinter::Printed> printed;

    // Pages are 1-based in the records, so the highest page seen is the page count; with nothing
    // printed it is 0.
    int pages() const
    {
        int last = 0;
        for (const auto& text : printed)
            last = std::max(last, text.page);
        return last;
    }
    // This is an exact whole-text match, so each piece of a split line is found only under its own
    // text.
    QList<LinePrinter::Printed> texts(const QString& text) const
    {
        QList<LinePrinter::Printed> found;
        for (const auto& piece : printed) {
            if (piece.text == text)
                found << piece;
        }
        return found;
    }
    /// The report texts, those below the header's rule and above the footer.
    QList<LinePrinter::Printed> body() const
    {
        QList<LinePrinter::Printed> found;
        bool below = false;
        // Records are walked in print order. The 80-dash rule ends each page header and turns
        // collecting on; a piece at or below kFooterY turns it off until the next page's rule. So
        // every page's header and footer are left out, along with the rule itself.
        for (const auto& piece : printed) {
            if (piece.text == QString(80, QLatin1Char('-'))) {
                below = true;
                continue;
            }
            if (piece.y >= ReportPrinter::kFooterY)
                below = false;
            else if (below)
                found << piece;
        }
        return found;
    }
};

// This gives "linha 1" up to "linha count", or an empty list for 0.
QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("linha %1").arg(i);
    return lines;
}

}  // namespace

class TestReportPrinter : public QObject {
    Q_OBJECT
private slots:
    void fontIsCourierNewOrItsMetricTwin();
    void pagination_data();
    void pagination();
    void footerIsCentred_data();
    void footerIsCentred();
    void pageHeader();
    void headings_data();
    void headings();
    void printingTwiceGivesTwoCopies();
    void printerThatCannotPrintFails();

private:
    // Each test draws into a named PDF inside m_dir, a temporary directory removed with the test
    // object.
    QString pdf(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestReportPrinter::fontIsCourierNewOrItsMetricTwin()
{
    RecordingPrinter out(pdf(QStringLiteral("fonte.pdf")));
    out.printer->setFontName(QStringLiteral("Courier New"));
    out.printer->setFontSize(8);
    const QString family = QFontInfo(out.printer->font()).family();
    // Liberation Mono is accepted because it has the same character widths as Courier New, and the
    // column positions depend only on those widths.
    QVERIFY2(family == u"Courier New" || family == u"Liberation Mono", qPrintable(family));
    // 0.6 em of 8 points is 96 twips a character: 80 columns in 7680 twips.
    QVERIFY2(std::abs(out.printer->cellWidth() - 96.0) < 0.5, qPrintable(QString::number(out.printer->cellWidth())));
}

// 52 counted lines fill one page, and a 53rd opens a second. Lines starting "> > >" are neither
// printed nor counted, so 50 lines, 2 markers and 2 more lines stay on one page. A marker in 53rd
// place still opens a second page that holds no body text. ">>>>>" has no blanks, so it is an
// ordinary line.
void TestReportPrinter::pagination_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("bodyTexts");
    // An empty file still gives one page with its header and footer.
    QTest::newRow("empty file") << QStringList() << 1 << 0;
    QTest::newRow("52 lines") << numberedLines(52) << 1 << 52;
    QTest::newRow("53 lines") << numberedLines(53) << 2 << 53;
    QTest::newRow("markers are not counted")
        << numberedLines(50) + QStringList{QStringLiteral("> > > FIM"), QStringLiteral("> > >")} + numberedLines(2) << 1
        << 52;
    QTest::newRow("marker as the 53rd line")
        << numberedLines(52) + QStringList{QStringLiteral("> > >   FIM DO RELATÓRIO   < < <")} << 2 << 52;
    QTest::newRow("line of > without blanks is printed")
        << numberedLines(52) + QStringList{QStringLiteral(">>>>> FIM <<<<<")} << 2 << 53;
}

// Every page must have exactly one "- n -" footer at kFooterY and its own header text. The page
// count seen in the records must equal the printer's own count.
void TestReportPrinter::pagination()
{
    QFETCH(QStringList, lines);
    QFETCH(int, pages);
    QFETCH(int, bodyTexts);
    RecordingPrinter out(pdf(QStringLiteral("paginas.pdf")));
    ReportPrinter(*out.printer, kHeading).print(lines);
    QCOMPARE(out.pages(), pages);
    QCOMPARE(out.printer->pages(), pages);
    QCOMPARE(out.body().size(), bodyTexts);
    for (const auto& piece : out.printed)
        QVERIFY2(!piece.text.startsWith(QLatin1String("> > >")), qPrintable(piece.text));
    for (int page = 1; page <= pages; ++page) {
        const auto footer = out.texts(QStringLiteral("- %1 -").arg(page));
        QCOMPARE(footer.size(), 1);
        QCOMPARE(footer.first().page, page);
        QCOMPARE(footer.first().y, ReportPrinter::kFooterY);
        QCOMPARE(out.texts(QStringLiteral("DTI-MORVAST")).at(page - 1).page, page);
    }
    // The 53rd line opens the second page, right below its header.
    if (lines.size() == 53 && lines.last() == u"linha 53") {
        const auto second = out.texts(QStringLiteral("linha 53"));
        QCOMPARE(second.size(), 1);
        QCOMPARE(second.first().page, 2);
        QCOMPARE(second.first().y, out.texts(QStringLiteral("linha 1")).first().y);
    }
}

// The footer is centred on 80 columns. "- 9 -" has 5 characters, and (80 - 5) / 2 = 37.5 gives
// column 38. "- 10 -" has 6 characters, and (80 - 6) / 2 = 37 gives column 37.
void TestReportPrinter::footerIsCentred_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("column");
    QTest::newRow("page 1") << 1 << 38;
    QTest::newRow("page 9") << 9 << 38;
    QTest::newRow("page 10") << 10 << 37;
}

void TestReportPrinter::footerIsCentred()
{
    QFETCH(int, page);
    QFETCH(int, column);
    RecordingPrinter out(pdf(QStringLiteral("rodape.pdf")));
    // 52 × (page − 1) + 1 lines put exactly one line on the wanted page, so it is the last page.
    // Page 10 needs 469 lines.
    ReportPrinter(*out.printer, kHeading).print(numberedLines(52 * (page - 1) + 1));
    const auto footer = out.texts(QStringLiteral("- %1 -").arg(page));
    QCOMPARE(footer.size(), 1);
    // Column c starts (c − 1) cell widths from the left, so column 38 is 37 cells in.
    QCOMPARE(footer.first().x, (column - 1) * out.printer->cellWidth());
    QCOMPARE(ReportPrinter::centredColumn(QStringLiteral("- %1 -").arg(page)), column);
}

// With no lines, only the header and footer print. Its first three records lie on y 0: the left
// text at column 1, the 40-character middle text at column 20, since (80 - 40) / 2 = 20, and the
// 10-character date at column 70.
void TestReportPrinter::pageHeader()
{
    RecordingPrinter out(pdf(QStringLiteral("cabecalho.pdf")));
    ReportPrinter(*out.printer, kHeading).print({});
    const double cell = out.printer->cellWidth();
    const auto first = out.printed.mid(0, 3);
    QCOMPARE(first.at(0).text, QStringLiteral("DTI-MORVAST"));
    QCOMPARE(first.at(0).x, 0.0);
    QCOMPARE(first.at(1).text, QStringLiteral("TRIBUNAL DE CONTAS DO ESTADO DE VELANDRA"));
    QCOMPARE(first.at(1).x, 19 * cell);  // 40 characters: column 20
    QCOMPARE(first.at(2).text, QStringLiteral("15/03/2009"));
    QCOMPARE(first.at(2).x, 69 * cell);
    for (const auto& piece : first)
        QCOMPARE(piece.y, 0.0);
    const auto area = out.texts(QStringLiteral("ZUVO - ZUVOTRAMA - ÁREA MUNICIPAL"));
    QCOMPARE(area.size(), 1);
    // 33 characters: (80 - 33) / 2 = 23.5 goes to the even column 24.
    QCOMPARE(ReportPrinter::centredColumn(area.first().text), 24);
    QCOMPARE(area.first().x, 23 * cell);
    // The title joins the heading's name and year after a leading blank and is printed bold at 8
    // points, while the dash rule is not bold.
    const QString municipio = QStringLiteral(" *** ÁGUAS CLARAS - Exercício de 2009 ***");
    const auto title = out.texts(municipio);
    QCOMPARE(title.size(), 1);
    QVERIFY(title.first().bold);
    QCOMPARE(title.first().x, (ReportPrinter::centredColumn(municipio) - 1) * cell);
    QCOMPARE(title.first().size, 8.0);
    QVERIFY(!out.texts(QString(80, QLatin1Char('-'))).first().bold);
}

// A body line's start decides its weight. Lines beginning with a digit, indented or not, are bold
// whole unless an indented number has a dot. Then the bold part ends one digit after the first dot
// and the rest is normal: "  2.1" at x 0 and "  X" at 700 twips, but "  10.1 " keeps its blank and
// the rest starts at 1000. "Presidente" after blanks is bold, lower-case "presidente" is not, and
// other indented lines are normal.
void TestReportPrinter::headings_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<bool>>("bold");
    QTest::addColumn<QList<double>>("x");
    QTest::newRow("part title bold")
        << QStringLiteral("3 ASPECTOS ADMINISTRATIVOS - DADOS DO EXERCÍCIO")
        << QStringList{QStringLiteral("3 ASPECTOS ADMINISTRATIVOS - DADOS DO EXERCÍCIO")} << QList<bool>{true}
        << QList<double>{0};
    QTest::newRow("item 2.1 split at 700")
        << QStringLiteral("  2.1  X") << QStringList{QStringLiteral("  2.1"), QStringLiteral("  X")}
        << QList<bool>{true, false} << QList<double>{0, 700};
    QTest::newRow("item 3.1.1 splits after 3.1")
        << QStringLiteral("  3.1.1  Número de Secretarias: 12")
        << QStringList{QStringLiteral("  3.1"), QStringLiteral(".1  Número de Secretarias: 12")}
        << QList<bool>{true, false} << QList<double>{0, 700};
    QTest::newRow("item 10.1 split at 1000")
        << QStringLiteral("  10.1 Título") << QStringList{QStringLiteral("  10.1 "), QStringLiteral("Título")}
        << QList<bool>{true, false} << QList<double>{0, 1000};
    QTest::newRow("10 and a blank bold whole")
        << QStringLiteral("  10 Título") << QStringList{QStringLiteral("  10 Título")} << QList<bool>{true}
        << QList<double>{0};
    QTest::newRow("data row beginning 5 is bold")
        << QStringLiteral("5 escolas") << QStringList{QStringLiteral("5 escolas")} << QList<bool>{true}
        << QList<double>{0};
    QTest::newRow("number 1.234 is split")
        << QStringLiteral("  1.234") << QStringList{QStringLiteral("  1.2"), QStringLiteral("34")}
        << QList<bool>{true, false} << QList<double>{0, 700};
    QTest::newRow("Presidente bold")
        << QStringLiteral("      Presidente") << QStringList{QStringLiteral("      Presidente")} << QList<bool>{true}
        << QList<double>{0};
    QTest::newRow("presidente in lower case normal")
        << QStringLiteral("      presidente") << QStringList{QStringLiteral("      presidente")}
        << QList<bool>{false} << QList<double>{0};
    QTest::newRow("staff split normal")
        << QStringLiteral("         Efetivos   : 3") << QStringList{QStringLiteral("         Efetivos   : 3")}
        << QList<bool>{false} << QList<double>{0};
}

void TestReportPrinter::headings()
{
    QFETCH(QString, line);
    QFETCH(QStringList, texts);
    QFETCH(QList<bool>, bold);
    QFETCH(QList<double>, x);
    RecordingPrinter out(pdf(QStringLiteral("titulos.pdf")));
    // "seguinte" follows each line so that body() also shows where the next line lands.
    ReportPrinter(*out.printer, kHeading).print({line, QStringLiteral("seguinte")});
    const auto body = out.body();
    // body holds the line's pieces plus the single "seguinte" record.
    QCOMPARE(body.size(), texts.size() + 1);
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(body.at(i).text, texts.at(i));
        QCOMPARE(body.at(i).bold, bold.at(i));
        QCOMPARE(body.at(i).x, x.at(i));
        // The split rest goes back to the line's position in whole twips.
        QVERIFY(std::abs(body.at(i).y - body.first().y) < 1);
    }
    // The line advances once, a split line included.
    QCOMPARE(body.last().text, QStringLiteral("seguinte"));
    QVERIFY(std::abs(body.last().y - (body.first().y + out.printer->lineHeight())) < 1);
    QVERIFY(!body.last().bold);
}

// Two ReportPrinters share one LinePrinter, and 60 lines take two pages each time. Each print
// numbers its pages from 1 again, so there are four headers, two of each footer, and no "- 3 -".
void TestReportPrinter::printingTwiceGivesTwoCopies()
{
    RecordingPrinter out(pdf(QStringLiteral("copias.pdf")));
    ReportPrinter(*out.printer, kHeading).print(numberedLines(60));
    ReportPrinter(*out.printer, kHeading).print(numberedLines(60));
    QCOMPARE(out.texts(QStringLiteral("DTI-MORVAST")).size(), 4);
    QCOMPARE(out.texts(QStringLiteral("- 1 -")).size(), 2);
    QCOMPARE(out.texts(QStringLiteral("- 2 -")).size(), 2);
    QCOMPARE(out.texts(QStringLiteral("linha 60")).size(), 2);
    QCOMPARE(out.texts(QStringLiteral("- 3 -")).size(), 0);
}

// The PDF path lies in folders that do not exist, so QPrinter cannot open its output. Printing
// must throw a RunTimeError numbered PrinterError.
void TestReportPrinter::printerThatCannotPrintFails()
{
    RecordingPrinter out(m_dir.filePath(QStringLiteral("sem/pasta/relatorio.pdf")));
    try {
        ReportPrinter(*out.printer, kHeading).print(numberedLines(3));
        QFAIL("printed on a PDF file that cannot be written");
    } catch (const platform::RunTimeError& e) {
        QCOMPARE(e.number(), int(platform::RunTimeError::PrinterError));
    }
}

// Unlike the GUI-less form, QTEST_MAIN starts the application object that QPrinter and font
// matching need.
QTEST_MAIN(TestReportPrinter)
#include "tst_reportprinter.moc"

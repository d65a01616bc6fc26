/*
 * Tests drive LinePrinter over a QPdfWriter to check its cursor, kept in twips: lines advance by
 * the current font's height, column moves are measured in character cells, the cursor can be moved
 * back to continue a printed line, and pages are counted. Each test writes its own PDF into a
 * temporary directory and calls endDoc before the writer goes away; the page test then counts page
 * objects in the finished file.
 */
#include "platform/print/LinePrinter.h"

#include <QFile>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using platform::LinePrinter;

namespace {

/// Pages of a PDF file as its page objects count them.
int pdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(file.readAll());
    // The negative lookahead counts each '/Type /Page' object but not the '/Type /Pages' tree
    // node.
    return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

}  // namespace

class TestLinePrinter : public QObject {
    Q_OBJECT
private slots:
    void linesAdvanceByTheFontsHeight();
    void columnMovesUseCharacterCells();
    void splitLineStandsOnOnePrintedLine();
    void noEmptyPageAfterTheLastNewPage();

private:
    // Holds every PDF the tests write and removes them when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestLinePrinter::linesAdvanceByTheFontsHeight()
{
    QPdfWriter pdf(m_dir.filePath(QStringLiteral("linhas.pdf")));
    LinePrinter printer(pdf);
    printer.setPaperA4();
    printer.setFontName(QStringLiteral("Courier New"));
    printer.setFontSize(8);
    const double small = printer.lineHeight();
    QVERIFY(small > 100 && small < 300);  // an 8-point line is about 190 twips
    printer.printLine(QStringLiteral("DTI-MORVAST"));
    // After a line the cursor goes back to the left edge and down by exactly one line height.
    QCOMPARE(printer.currentX(), 0.0);
    QCOMPARE(printer.currentY(), small);
    printer.setFontSize(14);
    const double large = printer.lineHeight();
    QVERIFY(large > small * 1.5);
    // An empty piece list still advances a line, at the font size in effect then.
    printer.printLine(QList<LinePrinter::Piece>{});
    QCOMPARE(printer.currentY(), small + large);
    printer.setFontSize(8);
    QCOMPARE(printer.fontSize(), 8.0);
    printer.endDoc();
}

void TestLinePrinter::columnMovesUseCharacterCells()
{
    QPdfWriter pdf(m_dir.filePath(QStringLiteral("colunas.pdf")));
    LinePrinter printer(pdf);
    const double cell = printer.cellWidth();
    const double line = printer.lineHeight();
    // Column 70 on the same line, after a text that ends before it.
    printer.printLine({{1, QStringLiteral("DTI-MORVAST")}, {70, QStringLiteral("15/03/2009")}});
    QCOMPARE(printer.currentY(), line);
    // A column already passed goes to the next line first; below 1 is 1.
    printer.printLine({{std::nullopt, QStringLiteral("ABCDE")}, {3, QStringLiteral("X")}});
    // From y = line the call ends at 3 * line: one line for the wrap before column 3 and one for
    // ending the printed line.
    QCOMPARE(printer.currentY(), 3 * line);
    printer.setCurrentX(10 * cell);
    // Column -4 becomes column 1, which lies behind x = 10 cells, so this call also costs two
    // lines.
    printer.printLine({{-4, QStringLiteral("Y")}});
    QCOMPARE(printer.currentY(), 5 * line);
    // Moving to the column the position is at stays on the line.
    printer.setCurrentX(4 * cell);
    // In 1-based columns, 4 cells from the edge is column 5, so y grows by a single line to 6 *
    // line.
    printer.printLine({{5, QStringLiteral("Z")}});
    QCOMPARE(printer.currentY(), 6 * line);
    printer.endDoc();
}

void TestLinePrinter::splitLineStandsOnOnePrintedLine()
{
    QPdfWriter pdf(m_dir.filePath(QStringLiteral("negrito.pdf")));
    LinePrinter printer(pdf);
    const double line = printer.lineHeight();
    const double y = printer.currentY();
    printer.setBold(true);
    printer.printLine(QStringLiteral("  2.1"));
    printer.setBold(false);
    QVERIFY(!printer.bold());
    // Moving back to the bold line's y and across in x lets the plain text finish the same printed
    // line, so both calls together use one line height.
    printer.setCurrentY(y);
    printer.setCurrentX(700);
    QCOMPARE(printer.currentX(), 700.0);
    printer.printLine(QStringLiteral("  Receitas"));
    QCOMPARE(printer.currentY(), y + line);
    printer.endDoc();
}

void TestLinePrinter::noEmptyPageAfterTheLastNewPage()
{
    const QString path = m_dir.filePath(QStringLiteral("paginas.pdf"));
    {
        QPdfWriter pdf(path);
        LinePrinter printer(pdf);
        printer.setPaperA4();
        for (int page = 1; page <= 3; ++page) {
            printer.printLine(QStringLiteral("linha"));
            // 15000 twips is still on an A4 page, so the page number prints low on the same page.
            printer.setCurrentY(15000);
            printer.printLine(QStringLiteral("- %1 -").arg(page));
            printer.newPage();
            QCOMPARE(printer.currentY(), 0.0);
        }
        // Ending after a newPage must not leave a blank fourth page: the printer's count and the
        // file's page objects are both 3.
        printer.endDoc();
        QCOMPARE(printer.pages(), 3);
    }
    // Checked after the inner block closes, once the writer has finished the file.
    QCOMPARE(pdfPages(path), 3);
}

// Font metrics need a GUI application, which QTEST_MAIN provides.
QTEST_MAIN(TestLinePrinter)
#include "tst_lineprinter.moc"

/*
 * Lays out the lines of a report file on the line printer, page by page. print sets the page
 * style, prints a header and then sends each line through imprimeLinha, which picks plain,
 * whole-bold or split-bold printing from how the line begins. The running line count (mLinhas) and
 * page number (mPagina) decide the breaks: once 52 lines stand below a header, the footer is
 * printed, a new page started and the header repeated. mLinha carries the line being printed from
 * print to the helpers, so they must run only after print has set it.
 */
#include "printing/ReportPrinter.h"

#include "platform/format/Format.h"
#include "platform/print/LinePrinter.h"

#include <cmath>

namespace printing {

using Piece = platform::LinePrinter::Piece;

namespace {

/// The text without its leading and trailing blanks (blanks only, as the
/// report files pad with them).
QString trimBlanks(const QString& text)
{
    // Scans inward from both ends. For an empty or all-blank text the two indices meet and an
    // empty text comes back. Tabs and other white space are kept.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// Whether c lies in low..high, both ends included; '1'..'9' rejects '0'.
bool digitFrom(QChar c, char low, char high)
{
    return c >= QLatin1Char(low) && c <= QLatin1Char(high);
}

enum class Weight { Normal, Bold, SplitItem, SplitLongItem };

/// How a report line is printed, from its beginning without outer blanks;
/// the first rule that matches decides.
Weight weightOf(const QString& line)
{
    // Examples of the first rule that matches: "3 Dados" is Bold, "3.1 Água" is SplitItem, "12.3
    // x" is SplitLongItem and "12 x" is Bold. "10 x" reaches the third rule because its second
    // character is a digit.
    const QString t = trimBlanks(line);
    if (t.size() >= 2 && digitFrom(t.at(0), '1', '9') && t.at(1) == QLatin1Char(' '))
        return Weight::Bold;
    if (t.size() >= 2 && digitFrom(t.at(0), '1', '9') && t.at(1) == QLatin1Char('.'))
        return Weight::SplitItem;
    if (t.size() >= 3 && t.at(0) == QLatin1Char('1') && digitFrom(t.at(1), '0', '9')) {
        if (t.at(2) == QLatin1Char('.'))
            return Weight::SplitLongItem;
        if (t.at(2) == QLatin1Char(' '))
            return Weight::Bold;
    }
    // A line starting with one of these five prefixes, case counting, prints bold as a whole.
    for (const char* start : {"Presi", "Integ", "Vice-", "Prime", "Segun"}) {
        if (t.startsWith(QLatin1String(start)))
            return Weight::Bold;
    }
    return Weight::Normal;
}

}  // namespace

ReportPrinter::ReportPrinter(platform::LinePrinter& printer, Heading heading)
    : m_printer(printer), m_heading(std::move(heading))
{
}

int ReportPrinter::centredColumn(const QString& text)
{
    // Example: a 5-character text gives (80 - 5) / 2 = 37.5, rounded to 38 (even); a 7-character
    // text gives 36.5, rounded to 36. Texts of 79 or more characters give 0 or less and are held
    // at column 1.
    const double length = double(trimBlanks(text).size());
    // The default rounding of the floating-point unit sends halves to even.
    return std::max(1, int(std::nearbyint((kWidth - length) / 2)));
}

void ReportPrinter::print(const QStringList& lines)
{
    m_printer.setPaperA4();
    m_printer.setFontName(QStringLiteral("Courier New"));
    m_printer.setFontSize(8);
    m_printer.setBold(false);
    // Counters start from zero on each call, so the first header opens page 1.
    mPagina = 0;
    mLinhas = 0;
    ImprimeCabecalho();
    for (const QString& line : lines) {
        if (mLinhas >= kLinesPerPage) {
            ++mPagina;
            ImprimeRodape(mPagina);
            ImprimeCabecalho();
            mLinhas = 0;
        }
        mLinha = line;
        // Marker lines are skipped after the break test and do not add to mLinhas.
        if (mLinha.startsWith(QLatin1String("> > >")))
            continue;
        imprimeLinha();
        ++mLinhas;
    }
    // The last page's number is one past the breaks taken.
    ImprimeRodape(mPagina + 1);
    m_printer.endDoc();
}

void ReportPrinter::imprimeLinha()
{
    switch (weightOf(mLinha)) {
    case Weight::Bold:
        ImprimeNegrito();
        break;
    case Weight::SplitItem:
        // Items such as "3.1" get their first five characters bold and the rest from x 700;
        // two-digit items get seven characters and x 1000.
        imprimeDividida(5, 700);
        break;
    case Weight::SplitLongItem:
        imprimeDividida(7, 1000);
        break;
    case Weight::Normal:
        m_printer.printLine(mLinha);
        break;
    }
}

void ReportPrinter::imprimeDividida(int boldLength, double restX)
{
    // The Y before the bold part is kept and restored, so the rest is printed on the same line and
    // not below it.
    const double mPosicaoY = std::round(m_printer.currentY());
    m_printer.setBold(true);
    m_printer.printLine(mLinha.left(boldLength));
    m_printer.setBold(false);
    m_printer.setCurrentY(mPosicaoY);
    m_printer.setCurrentX(restX);
    m_printer.printLine(mLinha.mid(boldLength));
}

void ReportPrinter::ImprimeNegrito()
{
    m_printer.setBold(true);
    m_printer.printLine(mLinha);
    m_printer.setBold(false);
}

void ReportPrinter::imprimeCentrado(const QString& text)
{
    m_printer.printLine({Piece{centredColumn(text), text}});
}

void ReportPrinter::ImprimeCabecalho()
{
    const QString tribunal = QStringLiteral("TRIBUNAL DE CONTAS DO ESTADO DE VELANDRA");
    m_printer.printLine({Piece{1, QStringLiteral("DTI-MORVAST")}, Piece{centredColumn(tribunal), tribunal},
                         Piece{70, platform::fmt::formatDate(m_heading.today, QStringLiteral("dd/mm/yyyy"))}});
    imprimeCentrado(QStringLiteral("ZUVO - ZUVOTRAMA - ÁREA MUNICIPAL"));
    m_printer.printLine(QList<Piece>{});
    // The size is read back so the 14-point empty line below can be undone, whatever size was set
    // before.
    mTamanhoFonte = int(m_printer.fontSize());
    m_printer.setBold(true);
    imprimeCentrado(QStringLiteral(" *** ") + m_heading.nomeMunicipio + QStringLiteral(" - Exercício de ")
                    + m_heading.anoExercicio + QStringLiteral(" ***"));
    m_printer.setBold(false);
    m_printer.printLine(QString(kWidth, QLatin1Char('-')));
    m_printer.printLine(QList<Piece>{});
    m_printer.setFontSize(14);
    m_printer.printLine(QList<Piece>{});
    m_printer.setFontSize(mTamanhoFonte);
    m_printer.printLine(QList<Piece>{});
}

void ReportPrinter::ImprimeRodape(int pagina)
{
    // The footer goes at a fixed height, however many lines the page holds.
    m_printer.setCurrentY(kFooterY);
    imprimeCentrado(QStringLiteral("- ") + QString::number(pagina) + QStringLiteral(" -"));
    m_printer.newPage();
}

}  // namespace printing

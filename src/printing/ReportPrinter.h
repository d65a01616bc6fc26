#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace platform {
class LinePrinter;
}

namespace printing {

/// Prints the lines of a report file page by page on A4 in the 8-point
/// fixed-pitch font: a page header on every page, at most 52 report lines
/// below it, the page number at the foot. Headings are told by how a line
/// begins (without its outer blanks, case counting) and printed bold, whole
/// or split; lines beginning "> > >" mark the end of a report on screen
/// only and are neither printed nor counted.
class ReportPrinter {
public:
    /// What the page header names.
    struct Heading {
        QString nomeMunicipio;
        QString anoExercicio;
        QDate today;
    };

    ReportPrinter(platform::LinePrinter& printer, Heading heading);

    /// Prints one whole copy and ends the document. Printer failures
    /// (RunTimeError 482) pass to the caller.
    void print(const QStringList& lines);

    static constexpr int kLinesPerPage = 52;
    static constexpr double kFooterY = 15000;
    static constexpr int kWidth = 80;

    /// The column a text is centred from on the 80-column page: measured
    /// without its outer blanks, a half going to the even neighbour.
    static int centredColumn(const QString& text);

private:
    void ImprimeCabecalho();
    void ImprimeRodape(int pagina);
    void ImprimeNegrito();
    void imprimeDividida(int boldLength, double restX);
    void imprimeCentrado(const QString& text);
    void imprimeLinha();

    platform::LinePrinter& m_printer;
    Heading m_heading;
    int mLinhas = 0;
    QString mLinha;
    int mPagina = 0;
    int mTamanhoFonte = 8;
};

}  // namespace printing

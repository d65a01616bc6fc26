// The text rules every report shares: the two right-aligning column
// helpers, the pieces of an output statement, Null-carrying sums, and a
// statement that fails while it is built.
#include "frame/ErrorClassifier.h"
#include "frame/Globals.h"
#include "platform/errors/RunTimeError.h"
#include "platform/files/TextFile.h"
#include "printing/ReportColumns.h"
#include "printing/ReportLine.h"
#include "printing/ReportWriter.h"
#include "support/FileBytes.h"
#include "support/TestEnvironment.h"

#include <QDate>
#include <QTest>

using printing::AlinhaInteiro;
using printing::AlinhaValor;
using printing::ReportLine;

namespace {

// Builds the run of leading blanks that pads an expected right-aligned text, so each row shows its
// width as blanks plus digits; n of 0 gives an empty string.
QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

}  // namespace

// Each X_data and X pair follows QTest's data-driven form: the _data slot adds typed columns and
// named rows, and the plain slot runs once per row, fetching by the same column names.
class TestReportColumns : public QObject {
    Q_OBJECT
private slots:
    void alinhaInteiro_data();
    void alinhaInteiro();
    void alinhaValor_data();
    void alinhaValor();
    void valueThatDoesNotFitFails_data();
    void valueThatDoesNotFitFails();
    void pieces_data();
    void pieces();
    void nullSums();
    void overflowReachesTheClassifier();
    void lineOfAMissingRowIsSkippedWhole();
};

// The padding plus the dotted thousands text always adds up to the width, and a width of 0 falls
// back to 9, so "5" gets 8 blanks. Halves round away from zero (2.5 to 3, -2.5 to -3). A Null
// gives a single blank whatever the width, and text that reads as a number is formatted like that
// number.
void TestReportColumns::alinhaInteiro_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1234 in 7") << QVariant(1234) << 7 << blanks(2) + QStringLiteral("1.234");
    QTest::newRow("5 in the default 9") << QVariant(5) << 0 << blanks(8) + QStringLiteral("5");
    QTest::newRow("0 in the default 9") << QVariant(0) << 0 << blanks(8) + QStringLiteral("0");
    QTest::newRow("half rounds up") << QVariant(2.5) << 3 << blanks(2) + QStringLiteral("3");
    QTest::newRow("negative half rounds away") << QVariant(-2.5) << 3 << blanks(1) + QStringLiteral("-3");
    QTest::newRow("Null is one blank") << QVariant() << 7 << QStringLiteral(" ");
    // 9999999 becomes "9.999.999", exactly 9 characters, so it fills width 9 with no blank and is
    // the last value that fits.
    QTest::newRow("9999999 fills 9") << QVariant(9999999) << 9 << QStringLiteral("9.999.999");
    QTest::newRow("number text") << QVariant(QStringLiteral("1234")) << 0 << blanks(4) + QStringLiteral("1.234");
    // A double holding an integral sum is formatted as an integer, and "19.999.998" fills all 10
    // characters.
    QTest::newRow("sum of two areas in 10") << QVariant(19999998.0) << 10 << QStringLiteral("19.999.998");
}

// The names given to QFETCH must match the columns added in alinhaInteiro_data, or the row aborts.
void TestReportColumns::alinhaInteiro()
{
    QFETCH(QVariant, value);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(AlinhaInteiro(value, width), expected);
}

// AlinhaValor takes no width. Every non-Null row here totals 18 characters: "1.234,50" is 8
// characters after 10 blanks, with two decimals after a comma and points between thousands.
void TestReportColumns::alinhaValor_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1234.5") << QVariant(1234.5) << blanks(10) + QStringLiteral("1.234,50");
    QTest::newRow("-0.5") << QVariant(-0.5) << blanks(13) + QStringLiteral("-0,50");
    QTest::newRow("0") << QVariant(0) << blanks(14) + QStringLiteral("0,00");
    QTest::newRow("percentage 5,5") << QVariant(5.5) << blanks(14) + QStringLiteral("5,50");
    QTest::newRow("Null is one blank") << QVariant() << QStringLiteral(" ");
    // The sign counts toward the 18 characters, and this amount uses all of them.
    QTest::newRow("largest negative amount") << QVariant(-99999999999.99) << QStringLiteral("-99.999.999.999,99");
}

void TestReportColumns::alinhaValor()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(AlinhaValor(value), expected);
}

void TestReportColumns::valueThatDoesNotFitFails_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("number");
    QTest::newRow("one million in 7") << QVariant(1000000) << 7 << int(platform::RunTimeError::InvalidArgument);
    QTest::newRow("text that is no number") << QVariant(QStringLiteral("abc")) << 0
                                            << int(platform::RunTimeError::TypeMismatch);
    // A width of -1 is never passed on; it only makes the test slot call AlinhaValor instead of
    // AlinhaInteiro.
    QTest::newRow("amount of minus a hundred billion") << QVariant(-100000000000.0) << -1
                                                 << int(platform::RunTimeError::InvalidArgument);
}

void TestReportColumns::valueThatDoesNotFitFails()
{
    QFETCH(QVariant, value);
    QFETCH(int, width);
    QFETCH(int, number);
    // If the call returns instead of throwing, the row fails and shows the text produced. A
    // RunTimeError with another number fails the comparison, and any other exception type leaves
    // the slot.
    try {
        const QString text = width < 0 ? AlinhaValor(value) : AlinhaInteiro(value, width);
        QFAIL(qPrintable(QStringLiteral("no failure, gave \"%1\"").arg(text)));
    } catch (const platform::RunTimeError& e) {
        QCOMPARE(e.number(), number);
    }
}

// col(n) pads with blanks up to the 1-based column n and writes nothing when the text already ends
// just before n. When the text is past n, the text so far becomes a line of its own and a new line
// is padded to n. The 45-x row shows this: 39 blanks come before "y".
void TestReportColumns::pieces_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("col 3 at the start")
        << ReportLine().col(3).text(QStringLiteral("3.1")).lines() << QStringList{QStringLiteral("  3.1")};
    QTest::newRow("col on the next character writes nothing")
        << ReportLine().text(QStringLiteral("ab")).col(3).text(QStringLiteral("c")).lines()
        << QStringList{QStringLiteral("abc")};
    QTest::newRow("col 40 after 45 characters")
        << ReportLine().text(QString(45, QLatin1Char('x'))).col(40).text(QStringLiteral("y")).lines()
        << QStringList{QString(45, QLatin1Char('x')), blanks(39) + QStringLiteral("y")};
    // col(-2) acts as col(1), and since "a" already occupies column 1, "b" starts a second,
    // unpadded line.
    QTest::newRow("col below 1 counts as 1")
        << ReportLine().text(QStringLiteral("a")).col(-2).text(QStringLiteral("b")).lines()
        << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("n blanks") << ReportLine().blanks(6).text(QStringLiteral("x")).lines()
                              << QStringList{blanks(6) + QStringLiteral("x")};
    // Raw numbers get a leading blank where a minus would go and always a trailing blank. They use
    // a decimal comma and no thousands points, so -3.5 gives "-3,5 " and 1234.25 gives " 1234,25
    // ".
    QTest::newRow("raw number 12") << ReportLine().raw(12).lines() << QStringList{QStringLiteral(" 12 ")};
    QTest::newRow("raw number 0") << ReportLine().raw(0).lines() << QStringList{QStringLiteral(" 0 ")};
    QTest::newRow("raw number -3.5") << ReportLine().raw(-3.5).lines() << QStringList{QStringLiteral("-3,5 ")};
    QTest::newRow("raw thousands have no points")
        << ReportLine().raw(1234.25).lines() << QStringList{QStringLiteral(" 1234,25 ")};
    // Raw text passes through with its blanks. A raw Null writes the word "Null" with no trailing
    // blank, and a QDate is written day/month/year.
    QTest::newRow("raw text unchanged")
        << ReportLine().raw(QStringLiteral(" IBGE ")).lines() << QStringList{QStringLiteral(" IBGE ")};
    QTest::newRow("raw Null") << ReportLine().raw(QVariant()).text(QStringLiteral("|")).lines()
                              << QStringList{QStringLiteral("Null|")};
    QTest::newRow("raw date") << ReportLine().raw(QDate(2009, 4, 5)).lines()
                              << QStringList{QStringLiteral("05/04/2009")};
    QTest::newRow("Format of a stored date text")
        << ReportLine().format(QStringLiteral("05/04/2009"), QStringLiteral("dd/mm/yyyy")).lines()
        << QStringList{QStringLiteral("05/04/2009")};
    // Unlike the column helpers, format of a Null writes nothing at all, not even a blank.
    QTest::newRow("Format of Null writes nothing")
        << ReportLine().text(QStringLiteral("a")).format(QVariant(), QStringLiteral("dd/mm/yyyy")).lines()
        << QStringList{QStringLiteral("a")};
    // With the "00/00" pattern, four digits are split into two pairs around a slash, and leading
    // zeros are kept, as in "07/09".
    QTest::newRow("holiday 2504") << ReportLine().format(QStringLiteral("2504"), QStringLiteral("00/00")).lines()
                                  << QStringList{QStringLiteral("25/04")};
    QTest::newRow("holiday 0709") << ReportLine().format(QStringLiteral("0709"), QStringLiteral("00/00")).lines()
                                  << QStringList{QStringLiteral("07/09")};
    // A statement with no pieces still yields one empty line, not an empty list.
    QTest::newRow("empty statement") << ReportLine().lines() << QStringList{QString()};
}

// The lines are built in pieces_data, so a builder that threw would fail there, before this slot
// runs.
void TestReportColumns::pieces()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    QCOMPARE(lines, expected);
}

// Any Null operand makes a NullableNumber sum or difference Null, which AlinhaInteiro prints as
// its single blank. 1234 + 20.0 gives 1254, written "1.254" after 5 blanks in width 10.
void TestReportColumns::nullSums()
{
    using printing::numberOf;
    const printing::NullableNumber total = numberOf(1234) + numberOf(20.0);
    QCOMPARE(AlinhaInteiro(total.toVariant(), 10), blanks(5) + QStringLiteral("1.254"));
    QCOMPARE(AlinhaInteiro((numberOf(1234) + numberOf(QVariant())).toVariant(), 10), QStringLiteral(" "));
    QCOMPARE(AlinhaInteiro((numberOf(QVariant()) - numberOf(5)).toVariant(), 10), QStringLiteral(" "));
    // Amounts add exactly: 0,1 + 0,2 is 0,30, not 0,30000000000000004.
    const printing::NullableMoney money = printing::moneyOf(0.1) + printing::moneyOf(0.2);
    // The sum equals 3000 units, so one unit is a ten-thousandth: 0,30 × 10000.
    QCOMPARE(money.value(), platform::Money::fromUnits(3000));
    QCOMPARE(AlinhaValor(money.toVariant()), blanks(14) + QStringLiteral("0,30"));
    // A Null amount makes the money sum Null, as with numbers.
    QVERIFY((printing::moneyOf(QVariant()) + money).isNull());
}

// The second statement throws inside its builder because one million does not fit in width 7. line
// returns false, one box reports the failure, and one end is counted. Only the earlier line
// reaches the file, with a CRLF ending, and the "x" added before the throw is not written.
void TestReportColumns::overflowReachesTheClassifier()
{
    testing::TestEnvironment env;
    // This is needed here and not in the missing-row test, because this failure shows a box and
    // that one does not.
    env.dialogs().allowUnscriptedOk();
    const QString path = env.folder() + QStringLiteral("/r.txt");
    {
        // The inner scope destroys the writer and the file before bytesOf reads the path.
        platform::TextFile file(path, platform::TextFile::Mode::Output);
        frame::Procedure proc(QStringLiteral("frmMenuImpressao"));
        printing::ReportWriter out(file, proc);
        QVERIFY(out.line([](ReportLine& l) { l.text(QStringLiteral("antes")); }));
        QVERIFY(!out.line([](ReportLine& l) { l.text(QStringLiteral("x")).text(AlinhaInteiro(1000000, 7)); }));
        file.close();
    }
    QCOMPARE(env.dialogs().messageTexts().size(), 1);
    const QString box = env.dialogs().messageTexts().constFirst();
    QVERIFY2(box.contains(QStringLiteral("*** ATENÇÃO ***")), qPrintable(box));
    QVERIFY2(box.contains(QStringLiteral("frmMenuImpressao")), qPrintable(box));
    QVERIFY2(box.contains(QStringLiteral("5")), qPrintable(box));
    QCOMPARE(env.endCount(), 1);
    QCOMPARE(testing::bytesOf(path), QByteArray("antes\r\n"));
}

// The query asks for a municipality code "none", so rs holds no row, and reading AreaUrbana fails
// inside the builder. Unlike the overflow, line still returns true, and no box or end follows. The
// whole line, including "1.2" and its padding written before the failure, is dropped.
void TestReportColumns::lineOfAMissingRowIsSkippedWhole()
{
    testing::TestEnvironment env;
    const QString path = env.folder() + QStringLiteral("/r.txt");
    {
        platform::TextFile file(path, platform::TextFile::Mode::Output);
        frame::Procedure proc(QStringLiteral("frmMenuImpressao"));
        printing::ReportWriter out(file, proc);
        platform::RecordSet rs = frame::db().query(
            QStringLiteral("SELECT * FROM DadosGerais WHERE CodigoMunicipio = ?"), {QStringLiteral("none")});
        QVERIFY(out.line([&](ReportLine& l) {
            // AlinhaInteiro is called with one argument here, so it uses its default width.
            l.col(3).text(QStringLiteral("1.2")).col(37).text(AlinhaInteiro(rs.value(QStringLiteral("AreaUrbana"))));
        }));
        // This line shows that writing goes on after the skipped one.
        QVERIFY(out.line([](ReportLine& l) { l.text(QStringLiteral("1.3")); }));
        file.close();
    }
    // Error 3021 is answered "go on" without a box: the line is left out.
    QVERIFY(env.dialogs().boxes().isEmpty());
    QCOMPARE(env.endCount(), 0);
    QCOMPARE(testing::bytesOf(path), QByteArray("1.3\r\n"));
}

// This runs the tests under a QCoreApplication, since text formatting and files need no GUI.
QTEST_GUILESS_MAIN(TestReportColumns)
#include "tst_reportcolumns.moc"

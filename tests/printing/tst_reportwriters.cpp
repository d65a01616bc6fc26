// The administrative and general-data reports written from a fixture
// database, compared byte for byte with report files written by hand, and
// the edge lines of the general-data report.
#include "frame/Globals.h"
#include "printing/AdministrativeReport.h"
#include "printing/GeneralDataReport.h"
#include "printing/ReportWriter.h"
#include "support/PrintFixture.h"
#include "support/TestEnvironment.h"

#include <QTest>

#include <functional>
#include <memory>

namespace fixture = testing::printfixture;

using Writer = std::function<void(printing::ReportWriter&)>;
// Registers the writer type with Qt's meta-type system, which QTest::addColumn and QFETCH need
// before a std::function can travel in a data column.
Q_DECLARE_METATYPE(Writer)

class TestReportWriters : public QObject {
    Q_OBJECT
private slots:
    // Each test function starts from a new environment with municipality "1001" and "2009"
    // selected; the rows inserted in goldenReports_data carry the same two values.
    void init();
    // Drops the environment after every test function, so no test reuses the one before it; init
    // builds a new one.
    void cleanup();

    void goldenReports_data();
    void goldenReports();
    void edgeLines_data();
    void edgeLines();
    void noSecurityRow();
    void nullTransfersPrintZero();
    void noBoxForAMissingGeneralDataRow();

private:
    // Owned per test: created in init, destroyed in cleanup, and read for its output folder, its
    // recorded dialog boxes and its end count.
    std::unique_ptr<testing::TestEnvironment> m_env;
};

void TestReportWriters::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2009"));
}

void TestReportWriters::cleanup()
{
    m_env.reset();
}

// Each row pairs a fill step, the writer to run, the hand-written file the output must equal, and
// the caption the writer must report. The rows cover both writers with and without their main row:
// the empty lambda inserts nothing, and the last row adds only a newspaper and a holiday, leaving
// the general-data row out.
void TestReportWriters::goldenReports_data()
{
    QTest::addColumn<std::function<void()>>("fill");
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<QString>("golden");
    QTest::addColumn<QString>("caption");
    const QString administrativo = QStringLiteral("Aspectos Administrativos (pré-visualização de impressão)");
    const QString dadosGerais = QStringLiteral("Dados Gerais (pré-visualização de impressão)");
    QTest::newRow("administrative without a row")
        << std::function<void()>([] {}) << Writer(printing::GravaAdministrativo)
        << QStringLiteral("administrativo-sem-linha.txt") << administrativo;
    QTest::newRow("administrative")
        << std::function<void()>(fixture::fillAdministrative) << Writer(printing::GravaAdministrativo)
        << QStringLiteral("administrativo.txt") << administrativo;
    QTest::newRow("general data of a filled exercise")
        << std::function<void()>(fixture::fillGeneralData) << Writer(printing::GravaDadosGerais)
        << QStringLiteral("dados-gerais.txt") << dadosGerais;
    QTest::newRow("general data without its row")
        << std::function<void()>([] {
               // Column names and values line up by position, so 1 goes into CodigoJornal and 2
               // into CodigoPeriodicidade.
               fixture::insert(QStringLiteral("Jornais"),
                               {QStringLiteral("CodigoMunicipio"), QStringLiteral("AnoExercicio"),
                                QStringLiteral("CodigoJornal"), QStringLiteral("CodigoPeriodicidade"),
                                QStringLiteral("NomeJornal")},
                               {QStringLiteral("1001"), QStringLiteral("2009"), 1, 2, QStringLiteral("O ECO")});
               fixture::insert(QStringLiteral("Feriados"),
                               {QStringLiteral("CodigoMunicipio"), QStringLiteral("AnoExercicio"),
                                QStringLiteral("DataFeriado"), QStringLiteral("DescFeriado")},
                               {QStringLiteral("1001"), QStringLiteral("2009"), QStringLiteral("0709"),
                                QStringLiteral("INDEPENDÊNCIA")});
           })
        << Writer(printing::GravaDadosGerais) << QStringLiteral("dados-gerais-sem-linha.txt") << dadosGerais;
}

// fill runs before the writer, so its rows are in the database when the report is written.
// goldenReportMismatch hands back an empty string when the output matches the golden file, and
// otherwise text that QVERIFY2 prints as the failure message; the caption it reports through
// seenCaption must equal the row's caption.
void TestReportWriters::goldenReports()
{
    QFETCH(std::function<void()>, fill);
    QFETCH(Writer, writer);
    QFETCH(QString, golden);
    QFETCH(QString, caption);
    fill();
    QString seenCaption;
    const QString mismatch = fixture::goldenReportMismatch(m_env->folder(), writer, golden, seenCaption);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(seenCaption, caption);
    // Neither writer may show a message box, not even when its row is absent.
    QVERIFY(m_env->dialogs().boxes().isEmpty());
}

// A row names an optional database change, the start of an anchor line, how many lines past it to
// look, and the whole line expected there; offset 0 is the anchor line itself, as the first row's
// text begins with "  1.2". The areas are right-aligned: in the urban line "1.234" ends at column
// 45, and the rural "20" and the total "1.254" (1.234 + 20) end there too, after 27 blanks and a
// seven-character label.
void TestReportWriters::edgeLines_data()
{
    QTest::addColumn<std::function<void()>>("change");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("expected");
    const auto none = std::function<void()>([] {});
    // The lambda keeps only the pointer, which stays valid when the change runs later because
    // every argument passed here is a string literal with static storage.
    const auto exec = [](const char* sql) {
        return std::function<void()>([sql] { frame::db().exec(QString::fromUtf8(sql)); });
    };
    QTest::newRow("urban 1234 ends at column 45")
        << none << QStringLiteral("  1.2") << 0
        << QStringLiteral("  1.2  Área do Município:  Urbana:      1.234 km²");
    QTest::newRow("rural 20 ends at column 45")
        << none << QStringLiteral("  1.2") << 1 << QString(27, QLatin1Char(' ')) + QStringLiteral("Rural :         20 km²");
    QTest::newRow("total of urban and rural") << none << QStringLiteral("  1.2") << 2
                                              << QString(27, QLatin1Char(' ')) + QStringLiteral("TOTAL :      1.254 km²");
    // With AreaRural set to NULL, neither the rural line nor the total holds a number; both lines
    // are compared exactly, blanks included.
    QTest::newRow("rural Null is one blank")
        << exec("UPDATE DadosGerais SET AreaRural = NULL") << QStringLiteral("  1.2") << 1
        << QString(27, QLatin1Char(' ')) + QStringLiteral("Rural :    km²");
    QTest::newRow("total with rural Null is one blank")
        << exec("UPDATE DadosGerais SET AreaRural = NULL") << QStringLiteral("  1.2") << 2
        << QString(27, QLatin1Char(' ')) + QStringLiteral("TOTAL :   km²");
    QTest::newRow("holiday 2504") << none << QStringLiteral("       25/04") << 0
                                  << QStringLiteral("       25/04  DIA DA CIDADE");
    QTest::newRow("service name over 37 characters")
        << none << QStringLiteral("          ESPAÇOS") << 0
        << QStringLiteral("          ESPAÇOS RECREATIVOS, CULTURAIS E DE LNãoR           Sim        Não    ");
    QTest::newRow("network 5 has school units")
        << none << QStringLiteral("  1.14.4") << 3 << QStringLiteral("  Filantrópica         1");
    QTest::newRow("network 5 has no rates")
        << none << QStringLiteral("                 ----------") << 1 << QStringLiteral("  Município         92,50 %      2,00 %      5,50 %");
    // Two lines past the dashes an empty string is expected, as the rates hold no row for network
    // 5.
    QTest::newRow("no network 5 among the rates")
        << none << QStringLiteral("                 ----------") << 2 << QString();
    QTest::newRow("base date of voters Null")
        << none << QStringLiteral("          Data Base") << 0 << QStringLiteral("          Data Base         : ");
    QTest::newRow("law 0 of the health fund")
        << none << QStringLiteral("  1.15.1") << 0 << QStringLiteral("  1.15.1  Fundo Municipal - Lei nº   de 10/10/2005");
    QTest::newRow("education law without a number")
        << exec("UPDATE Educacao SET LeiFundoMunicipal = NULL") << QStringLiteral("  1.14.1") << 0
        << QStringLiteral("  1.14.1  Fundo Municipal - Lei nº  de 15/03/2001");
    QTest::newRow("percentage 5,5 as two blanks and 5,50")
        << none << QStringLiteral("            Tratado ") << 0
        << QStringLiteral("            Tratado                                   :            5,50 %");
    QTest::newRow("Null source prints Null")
        << none << QStringLiteral("       Comercial") << 0
        << QStringLiteral("       Comercial          230               980  Null");
}

// fillGeneralData runs before change, so each UPDATE alters fixture rows that already exist; the
// report is then written into the environment folder and split into lines.
void TestReportWriters::edgeLines()
{
    QFETCH(std::function<void()>, change);
    QFETCH(QString, start);
    QFETCH(int, offset);
    QFETCH(QString, expected);
    fixture::fillGeneralData();
    change();
    const QStringList lines = fixture::linesOf(fixture::writeReport(m_env->folder(), printing::GravaDadosGerais));
    QCOMPARE(fixture::lineAfter(lines, start, offset), expected);
}

// After emptying Seguranca, section 1.16 must still print its title, then the indented notice,
// then section 1.17 after one blank line. Requiring at > 0 also keeps at - 1 a valid index for the
// six-line slice that starts at the blank line above the title.
void TestReportWriters::noSecurityRow()
{
    fixture::fillGeneralData();
    frame::db().exec(QStringLiteral("DELETE FROM Seguranca"));
    const QStringList lines = fixture::linesOf(fixture::writeReport(m_env->folder(), printing::GravaDadosGerais));
    const QString title = QStringLiteral("  1.16  Área da Segurança Pública - Dados do Exercício");
    const qsizetype at = lines.indexOf(title);
    QVERIFY(at > 0);
    QCOMPARE(lines.mid(at - 1, 6), (QStringList{QString(), title, QString(),
                                                 QString(10, QLatin1Char(' ')) + QStringLiteral("Informações não preenchidas"),
                                                 QString(), QStringLiteral("  1.17  Área de Assistência Social - Dados do Exercício")}));
}

// Only TransfParaOutrasRedes is set to NULL, yet both transfer lines are expected to show 0; the
// second half repeats the check with the Educacao table emptied.
void TestReportWriters::nullTransfersPrintZero()
{
    fixture::fillGeneralData();
    frame::db().exec(QStringLiteral("UPDATE Educacao SET TransfParaOutrasRedes = NULL"));
    QStringList lines = fixture::linesOf(fixture::writeReport(m_env->folder(), printing::GravaDadosGerais));
    QCOMPARE(fixture::lineAfter(lines, QStringLiteral("            Para outras redes")),
             QStringLiteral("            Para outras redes           0"));
    QCOMPARE(fixture::lineAfter(lines, QStringLiteral("            De outras redes")),
             QStringLiteral("            De outras redes             0"));
    // Without an education row but with networks: 0 as well.
    frame::db().exec(QStringLiteral("DELETE FROM Educacao"));
    lines = fixture::linesOf(fixture::writeReport(m_env->folder(), printing::GravaDadosGerais));
    QCOMPARE(fixture::lineAfter(lines, QStringLiteral("  1.14.1")), QStringLiteral("  1.14.1  Fundo Municipal - Sem Informações"));
    QCOMPARE(fixture::lineAfter(lines, QStringLiteral("            Para outras redes")),
             QStringLiteral("            Para outras redes           0"));
    QVERIFY(m_env->dialogs().boxes().isEmpty());
}

// Removing the DadosGerais row must neither show a box nor end the run, so endCount stays 0.
void TestReportWriters::noBoxForAMissingGeneralDataRow()
{
    fixture::fillGeneralData();
    frame::db().exec(QStringLiteral("DELETE FROM DadosGerais"));
    const QStringList lines = fixture::linesOf(fixture::writeReport(m_env->folder(), printing::GravaDadosGerais));
    QVERIFY(m_env->dialogs().boxes().isEmpty());
    QCOMPARE(m_env->endCount(), 0);
    // Joining with '\n' makes "ÁGUAS CLARAS\n" match only a line that ends with that name and is
    // not the last; the newspaper line holds the name too but goes on to its periodicity, as the
    // next check shows.
    QVERIFY(!lines.join(QLatin1Char('\n')).contains(QStringLiteral("ÁGUAS CLARAS\n")));
    QCOMPARE(fixture::lineAfter(lines, QStringLiteral("       GAZETA")), QStringLiteral("       GAZETA DE ÁGUAS CLARAS          DIÁRIA"));
    // The last line of the report is expected to be empty.
    QCOMPARE(lines.last(), QString());
}

// Runs the tests with a QCoreApplication, without a GUI application object.
QTEST_GUILESS_MAIN(TestReportWriters)
#include "tst_reportwriters.moc"

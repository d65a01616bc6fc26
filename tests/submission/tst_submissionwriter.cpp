/*
 * Tests the writer of the submission text file and its helpers: the code-page byte sum with its
 * overflow check, line-break removal, value texts per column kind, and the control line.
 * SubmissionWriter reads each listed table in order for one municipality and exercise and writes
 * one line per row: the table's code, then '#' and each written column's text, ending in CR LF. A
 * final control line follows, made of the byte sum times the integrity multiplier in decimal, a
 * dash, the same number in octal, and "-70". Each test gets a fresh environment with two fixture
 * tables and an Envio folder. The result is Written, NoData, Overflow or Failed, and only Written
 * leaves a file behind.
 */
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/format/Format.h"
#include "questionnaire/general/DadosGeraisRow.h"
#include "questionnaire/general/GeneralStore.h"
#include "submission/SubmissionTables.h"
#include "submission/SubmissionText.h"
#include "submission/SubmissionWriter.h"
#include "support/CountingEventPump.h"
#include "support/FileBytes.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <iterator>
#include <memory>

using submission::SubmissionWriter;
using submission::TabelaEnvio;

using testing::bytesOf;

namespace {

// Small tables of this test's own: a first table (its rows decide whether
// there is anything to send) and one with a column of every kind.
const char* kFixture = R"(
CREATE TABLE TesteGeral (
    CodigoMunicipio TEXT(4) NOT NULL,
    AnoExercicio    TEXT(4) NOT NULL
);
CREATE TABLE TesteValores (
    CodigoMunicipio TEXT(4) NOT NULL,
    AnoExercicio    TEXT(4) NOT NULL,
    Texto           TEXT(50),
    Numero          DOUBLE,
    Marcado         YESNO,
    Data            DATETIME,
    Quantia         CURRENCY,
    Inteiro         INTEGER
);
)";

// The tables of the submission file in their order, each with its line
// code and the number of fields its lines carry: every column of the table,
// as none of them is of a left-out kind (yes/no, raw bytes, identifier).
struct SentTable {
    // Table name, as returned in order by submission::tabelasEnvio.
    const char* name;
    // Five-letter code that starts each of the table's lines.
    const char* code;
    // Count of '#' in one line: the code comes first and each written column is preceded by one
    // '#', so this equals the number of columns written.
    int fields;
};
// The order here must match tabelasEnvio entry by entry; the real-schema test compares both names
// and codes by index.
constexpr SentTable kSentTables[] = {
    {"DadosGerais", "DGERA", 44},
    {"DadosGeraisBanco", "DGBAN", 4},
    {"AspectoEconFinanceiro", "AECFI", 168},
    {"Jornais", "JORNA", 5},
    {"Feriados", "FERIA", 4},
    {"Seguranca", "SEGUR", 15},
    {"ServicoPublico", "SERPU", 4},
    {"ServicoPublicoAguaEsgoto", "SPAES", 17},
    {"ServicoPublicoInteresseLocal", "SPILO", 6},
    {"ServicoPublicoLixoRuas", "SPLXR", 7},
    {"ServicoPublicoDestinoLixo", "SPDLI", 4},
    {"Educacao", "EDUCA", 6},
    {"EducacaoMunicipio", "EDUMU", 17},
    {"Saude", "SAUDE", 8},
    {"SaudeMunicipio", "SAMUN", 13},
    {"SaudeAssistenciaSocial", "SASSO", 5},
    {"OrgaoInformacao", "ORINF", 9},
    {"AutoridadeInformacao", "AUINF", 10},
    {"Telefones", "TELEF", 7},
    {"OrgaoTelefone", "OTELE", 6},
    {"AutoridadeTelefone", "ATELE", 8},
    {"Internet", "INTER", 5},
    {"OrgaoInternet", "OINTE", 5},
    {"AutoridadeInternet", "AINTE", 7},
    {"Endereco", "ENDER", 10},
    {"OrgaoEndereco", "OENDE", 5},
    {"AutoridadeEndereco", "AENDE", 7},
    {"OrgaoExercicioFinanceiro", "OEXFI", 6},
    {"OrgaoVereadores", "OVERE", 5},
    {"ProcedimentoLicitatorio", "PRLIC", 8},
    {"AreaInformatica", "ARINF", 6},
    {"AmbienteUtilizado", "AUTIL", 5},
    {"SistemaUtilizado", "SUTIL", 5},
};

// TesteGeral comes first, so its rows decide whether anything is sent; TesteValores has one column
// of every kind.
QList<TabelaEnvio> fixtureTables()
{
    return {{QStringLiteral("TesteGeral"), QStringLiteral("TGERA")},
            {QStringLiteral("TesteValores"), QStringLiteral("TVALO")}};
}

}  // namespace

class TestSubmissionWriter : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void somaCaracteres_data();
    void somaCaracteres();
    void somaCaracteresOverflowsPastThe32BitRange();
    void retiraQuebraLinha_data();
    void retiraQuebraLinha();
    void valueTexts_data();
    void valueTexts();
    void numberTextAgreesWithTheSharedFormatter();

    void writesExactBytesOfEveryKindOfColumn();
    void controlLineOfAKnownSum();
    void controlLineIgnoresRowOrderButNotContent();
    void noFirstTableRowWritesNothingAndRemovesOlderFile();
    void overflowOfTheControlNumberEndsThroughTheFailurePath();
    void databaseFailureLeavesTheErrorLineAndNoFile();
    void statusShowsEveryLineAndTheControlNumber();
    void writesEveryTableOfTheRealSchema();
    void generalBaseDatesAreWrittenAsDates_data();
    void generalBaseDatesAreWrittenAsDates();

private:
    void insertValues(const QVariantList& values);
    // The folder the writer writes into; init creates it, since it doesn't exist in a fresh
    // environment.
    QString envio() const { return QDir(m_env->folder()).filePath(QStringLiteral("Envio")); }

    std::unique_ptr<testing::TestEnvironment> m_env;
};

void TestSubmissionWriter::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2009"));
    // The fixture tables are created in each fresh database, so no rows carry over between tests.
    frame::db().execScript(QString::fromUtf8(kFixture));
    QVERIFY(QDir().mkpath(envio()));
}

void TestSubmissionWriter::cleanup()
{
    m_env.reset();
}

// The eight values follow TesteValores' column order: municipality, exercise, Texto, Numero,
// Marcado, Data, Quantia, Inteiro.
void TestSubmissionWriter::insertValues(const QVariantList& values)
{
    frame::db().exec(QStringLiteral("INSERT INTO TesteValores VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     values);
}

// Characters are summed by their code-page byte values: "AB#" gives 65+66+35 = 166, the euro sign
// counts as 128, and a character outside the code page counts as '?' (63).
void TestSubmissionWriter::somaCaracteres_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("sum");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("ascii") << QStringLiteral("AB#") << (65 + 66 + 35);
    QTest::newRow("code page letters") << QStringLiteral("ÇÃ") << (0xC7 + 0xC3);
    QTest::newRow("euro sign is 128") << QStringLiteral("€") << 128;
    QTest::newRow("outside the code page counts as ?") << QStringLiteral("\u0141") << 63;
}

void TestSubmissionWriter::somaCaracteres()
{
    QFETCH(QString, text);
    QFETCH(int, sum);
    QCOMPARE(submission::SomaCaracteres(text), sum);
}

void TestSubmissionWriter::somaCaracteresOverflowsPastThe32BitRange()
{
    // 255 × 8 421 505 = 2 147 483 775, just past 2 147 483 647.
    const QString line(8421505, QChar(0xFF));
    try {
        submission::SomaCaracteres(line);
        QFAIL("the sum passed the 32-bit range unnoticed");
    } catch (const platform::RunTimeError& e) {
        QCOMPARE(e.number(), platform::RunTimeError::Overflow);
        QCOMPARE(e.description(), QStringLiteral("Estouro"));
    }
    // One character fewer stays in range: 255 × 8 421 504 = 2 147 483 520.
    QCOMPARE(submission::SomaCaracteres(line.left(8421504)), 2147483520);
}

void TestSubmissionWriter::retiraQuebraLinha_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Tabs and blanks are kept; only CR and LF characters are removed, wherever they appear.
    QTest::newRow("nothing to remove") << QStringLiteral(" A\tB ") << QStringLiteral(" A\tB ");
    QTest::newRow("CR LF inside") << QStringLiteral("A\r\nB") << QStringLiteral("AB");
    QTest::newRow("lone CR and LF") << QStringLiteral("\rA\nB\n") << QStringLiteral("AB");
    QTest::newRow("only breaks") << QStringLiteral("\r\n\r\n") << QString();
}

void TestSubmissionWriter::retiraQuebraLinha()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(submission::RetiraQuebraLinha(text), expected);
}

// Each row gives a column kind, a stored value and the text the file must carry for it.
void TestSubmissionWriter::valueTexts_data()
{
    using platform::ColumnType;
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    const int number = int(ColumnType::Double);
    const int money = int(ColumnType::Currency);
    const int whole = int(ColumnType::Integer);
    const int date = int(ColumnType::Date);
    const int text = int(ColumnType::Text);
    // Numbers use a decimal comma and no trailing zeros: 12.10 gives "12,1", and 0.1 + 0.2 gives
    // "0,3" instead of a long binary tail.
    QTest::newRow("decimal comma") << number << QVariant(1234.5) << QStringLiteral("1234,5");
    QTest::newRow("no trailing zeros") << money << QVariant(12.10) << QStringLiteral("12,1");
    QTest::newRow("float noise") << number << QVariant(0.1 + 0.2) << QStringLiteral("0,3");
    QTest::newRow("negative") << number << QVariant(-0.5) << QStringLiteral("-0,5");
    QTest::newRow("zero") << money << QVariant(0.0) << QStringLiteral("0");
    QTest::newRow("whole") << whole << QVariant(qlonglong(-1234567)) << QStringLiteral("-1234567");
    // A null number is written as "0", while a null date is written as "Null" and null or empty
    // text as nothing.
    QTest::newRow("null number") << whole << QVariant() << QStringLiteral("0");
    QTest::newRow("date") << date << QVariant(QStringLiteral("05/03/2009"))
                          << QStringLiteral("05/03/2009");
    QTest::newRow("date with time") << date << QVariant(QStringLiteral("05/03/2009 14:07:09"))
                                    << QStringLiteral("05/03/2009 14:07:09");
    // A time of exactly midnight is dropped, so a date-only value and one at 00:00:00 give the
    // same text; an ISO date is reordered to day/month/year.
    QTest::newRow("date at midnight") << date << QVariant(QStringLiteral("05/03/2009 00:00:00"))
                                      << QStringLiteral("05/03/2009");
    QTest::newRow("iso date") << date << QVariant(QStringLiteral("2009-03-05"))
                              << QStringLiteral("05/03/2009");
    QTest::newRow("null date") << date << QVariant() << QStringLiteral("Null");
    QTest::newRow("text trimmed of blanks only")
        << text << QVariant(QStringLiteral("\tA  ")) << QStringLiteral("\tA");
    // Blanks are trimmed while the break still ends the text, so the space before CR LF survives
    // and only the break is removed.
    QTest::newRow("blank before a final break stays")
        << text << QVariant(QStringLiteral("X \r\n")) << QStringLiteral("X ");
    QTest::newRow("null text") << text << QVariant() << QString();
    QTest::newRow("empty text") << text << QVariant(QString()) << QString();
}

void TestSubmissionWriter::valueTexts()
{
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(submission::valueText(platform::ColumnType(type), value), expected);
}

void TestSubmissionWriter::numberTextAgreesWithTheSharedFormatter()
{
    // The writer's fast path must give the shared general number text.
    QList<double> values = {1e14 + 0.5, 123456789012345.6, 999999999999999.0, 1e15, 1.5e15,
                            0.000123, 0.0001, 0.00001, 1e-7, -1e20, 2.0 / 3.0, -0.0,
                            4.35, 1234.565, 0.1 * 3, 100.0, 1e300};
    // A fixed seed makes every run check the same 2000 values; the shift by 11 keeps the top 53
    // bits as a mantissa in [0, 1), and (state >> 3) % 24 − 8 gives exponents from −8 to 15.
    quint64 state = 12345;
    for (int i = 0; i < 2000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double mantissa = double(state >> 11) / double(1ULL << 53);
        const int exponent = int((state >> 3) % 24) - 8;
        // Signs alternate, so negative values go through the fast path as often as positive ones.
        values << (i % 2 ? -1 : 1) * mantissa * std::pow(10.0, exponent);
    }
    for (const double value : values) {
        QCOMPARE(submission::valueText(platform::ColumnType::Double, QVariant(value)),
                 platform::fmt::submissionNumber(value));
    }
}

void TestSubmissionWriter::writesExactBytesOfEveryKindOfColumn()
{
    platform::Database& db = frame::db();
    // The TesteGeral row for municipality 0002 must not appear, since only rows of the selected
    // pair are written.
    db.exec(QStringLiteral("INSERT INTO TesteGeral VALUES ('0001', '2009')"));
    db.exec(QStringLiteral("INSERT INTO TesteGeral VALUES ('0002', '2009')"));
    // Texto, Numero and Data are null, Marcado is 1; the expected line below has no Marcado field,
    // because yes/no columns are not written.
    insertValues({QStringLiteral("0001"), QStringLiteral("2009"), QVariant(), QVariant(), 1,
                  QVariant(), 1234.5, -3});
    // Leading and trailing blanks are trimmed, CR LF is removed, and the '#' inside the text is
    // written as it stands.
    insertValues({QStringLiteral("0001"), QStringLiteral("2009"),
                  QStringLiteral("  AB#C \r\nD"), 0.25, 0, QStringLiteral("31/12/2008"), 10, 0});
    // "SÃO JOÃO " is written with single-byte 0xC3 characters and without its trailing blank.
    insertValues({QStringLiteral("0001"), QStringLiteral("2009"), QStringLiteral("SÃO JOÃO "),
                  -7, QVariant(), QStringLiteral("01/02/2009 08:30:00"), 0.05, 12});
    // Another exercise and another municipality stay out.
    insertValues({QStringLiteral("0001"), QStringLiteral("2008"), QStringLiteral("X"), 1, 1,
                  QVariant(), 1, 1});
    insertValues({QStringLiteral("0002"), QStringLiteral("2009"), QStringLiteral("Y"), 1, 1,
                  QVariant(), 1, 1});

    SubmissionWriter writer(db, fixtureTables());
    QCOMPARE(writer.write(envio(), QStringLiteral("0001"), QStringLiteral("2009")),
             SubmissionWriter::Result::Written);
    // The name is the municipality, then the exercise, then "ZUVOM.TXT": 4 + 4 + 9 = 17
    // characters.
    QCOMPARE(writer.fileName(), QStringLiteral("00012009ZUVOM.TXT"));
    QCOMPARE(writer.fileName().size(), 17);

    const QByteArray data = "TGERA#0001#2009\r\n"
                            "TVALO#0001#2009##0#Null#1234,5#-3\r\n"
                            "TVALO#0001#2009#AB#C D#0,25#31/12/2008#10#0\r\n"
                            "TVALO#0001#2009#S\xC3O JO\xC3O#-7#01/02/2009 08:30:00#0,05#12\r\n";
    qint64 sum = 0;
    // The sum covers the bytes of every data line without its CR LF, which trimmed() strips before
    // the bytes are added.
    for (const QByteArray& line : data.split('\n')) {
        for (const char c : line.trimmed())
            sum += quint8(c);
    }
    const qint32 p = qint32(sum * submission::kIntegrityMultiplier);
    // The control line is P in decimal, '-', P in octal, then "-70" and CR LF.
    const QByteArray control = QByteArray::number(p) + '-' + QByteArray::number(p, 8) + "-70\r\n";
    QCOMPARE(bytesOf(writer.filePath()), data + control);
    // controlSum is the raw byte sum before the multiplier is applied.
    QCOMPARE(writer.controlSum(), qint32(sum));
    // Four data lines are counted; the control line is not.
    QCOMPARE(writer.lineCount(), 4);
}

void TestSubmissionWriter::controlLineOfAKnownSum()
{
    frame::db().exec(QStringLiteral("INSERT INTO TesteGeral VALUES ('0001', '2009')"));
    SubmissionWriter writer(frame::db(), fixtureTables());
    writer.setIntegrityMultiplier(7);
    QCOMPARE(writer.write(envio(), QStringLiteral("0001"), QStringLiteral("2009")),
             SubmissionWriter::Result::Written);
    // "TGERA#0001#2009" sums to 837; 837 × 7 = 5859, octal 13343.
    QCOMPARE(bytesOf(writer.filePath()), QByteArray("TGERA#0001#2009\r\n5859-13343-70\r\n"));
    // controlLine alone gives the same text as the file's last line, without its CR LF.
    QCOMPARE(submission::controlLine(5859), QStringLiteral("5859-13343-70"));
}

// The sum adds bytes regardless of line order, so reordering rows keeps the control number while
// changing a byte changes it.
void TestSubmissionWriter::controlLineIgnoresRowOrderButNotContent()
{
    platform::Database& db = frame::db();
    db.exec(QStringLiteral("INSERT INTO TesteGeral VALUES ('0001', '2009')"));
    insertValues({QStringLiteral("0001"), QStringLiteral("2009"), QStringLiteral("A"), 1, 0, QVariant(), 0, 0});
    insertValues({QStringLiteral("0001"), QStringLiteral("2009"), QStringLiteral("B"), 2, 0, QVariant(), 0, 0});
    SubmissionWriter first(db, fixtureTables());
    QCOMPARE(first.write(envio(), QStringLiteral("0001"), QStringLiteral("2009")),
             SubmissionWriter::Result::Written);

    db.exec(QStringLiteral("DELETE FROM TesteValores"));
    insertValues({QStringLiteral("0001"), QStringLiteral("2009"), QStringLiteral("B"), 2, 0, QVariant(), 0, 0});
    insertValues({QStringLiteral("0001"), QStringLiteral("2009"), QStringLiteral("A"), 1, 0, QVariant(), 0, 0});
    SubmissionWriter reordered(db, fixtureTables());
    QCOMPARE(reordered.write(envio(), QStringLiteral("0001"), QStringLiteral("2009")),
             SubmissionWriter::Result::Written);
    // control() is the multiplied value; the same rows inserted in reverse give the same number.
    QCOMPARE(reordered.control(), first.control());

    db.exec(QStringLiteral("UPDATE TesteValores SET Texto = 'C' WHERE Texto = 'B'"));
    SubmissionWriter changed(db, fixtureTables());
    QCOMPARE(changed.write(envio(), QStringLiteral("0001"), QStringLiteral("2009")),
             SubmissionWriter::Result::Written);
    // 'C' is one more than 'B', so the sum rises by 1 and the control number by exactly one
    // multiplier.
    QCOMPARE(changed.control(), first.control() + submission::kIntegrityMultiplier);
}

void TestSubmissionWriter::noFirstTableRowWritesNothingAndRemovesOlderFile()
{
    // A file of the same name left from an earlier write must be removed when there is nothing to
    // send.
    const QString older = QDir(envio()).filePath(QStringLiteral("00012009ZUVOM.TXT"));
    QFile f(older);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("old\r\n");
    f.close();
    // Rows of later tables do not count without a first-table row.
    insertValues({QStringLiteral("0001"), QStringLiteral("2009"), QStringLiteral("A"), 1, 0, QVariant(), 0, 0});

    QStringList status;
    // The third argument holds an action callback and a status callback; only the status one is
    // given here, to show that it is never called.
    SubmissionWriter writer(frame::db(), fixtureTables(),
                            {{}, [&](const QString& text) { status << text; }});
    QCOMPARE(writer.write(envio(), QStringLiteral("0001"), QStringLiteral("2009")),
             SubmissionWriter::Result::NoData);
    QVERIFY(!QFile::exists(older));
    QVERIFY(QDir(envio()).entryList(QDir::Files).isEmpty());
    QVERIFY(status.isEmpty());

    // A table list never filled sends nothing either (no file with only a
    // control line).
    frame::db().exec(QStringLiteral("INSERT INTO TesteGeral VALUES ('0001', '2009')"));
    // An empty table list has no first table, so even with a TesteGeral row the result is NoData
    // and no file is written.
    SubmissionWriter unfilled(frame::db(), {});
    QCOMPARE(unfilled.write(envio(), QStringLiteral("0001"), QStringLiteral("2009")),
             SubmissionWriter::Result::NoData);
    QVERIFY(QDir(envio()).entryList(QDir::Files).isEmpty());
}

void TestSubmissionWriter::overflowOfTheControlNumberEndsThroughTheFailurePath()
{
    frame::db().exec(QStringLiteral("INSERT INTO TesteGeral VALUES ('0001', '2009')"));
    QString status;
    testing::CountingEventPump pumps;
    SubmissionWriter writer(frame::db(), fixtureTables(),
                            {{}, [&](const QString& text) { status += text; }});
    // 837 × 3 000 000 passes the 32-bit range.
    writer.setIntegrityMultiplier(3000000);
    QCOMPARE(writer.write(envio(), QStringLiteral("0001"), QStringLiteral("2009")),
             SubmissionWriter::Result::Overflow);
    // The same "Estouro" description as SomaCaracteres' overflow, written as the error line.
    QCOMPARE(writer.errorLine(), QStringLiteral("ERRO! Nº 6 - Estouro"));
    // The status callback received the data line before the overflow was found, then the error
    // line.
    QCOMPARE(status, QStringLiteral("TGERA#0001#2009\r\nERRO! Nº 6 - Estouro\r\n"));
    QCOMPARE(pumps.count(), 3);  // before each table and before the error line
    // The status box showed the data lines; no partial file is left.
    QVERIFY(QDir(envio()).entryList(QDir::Files).isEmpty());
}

void TestSubmissionWriter::databaseFailureLeavesTheErrorLineAndNoFile()
{
    frame::db().exec(QStringLiteral("INSERT INTO TesteGeral VALUES ('0001', '2009')"));
    QList<TabelaEnvio> tables = fixtureTables();
    // A table that doesn't exist makes the database read fail after the two fixture tables were
    // read.
    tables << TabelaEnvio{QStringLiteral("TabelaQueNaoExiste"), QStringLiteral("XXXXX")};
    SubmissionWriter writer(frame::db(), tables);
    QCOMPARE(writer.write(envio(), QStringLiteral("0001"), QStringLiteral("2009")),
             SubmissionWriter::Result::Failed);
    // The error line carries the engine's message in parentheses after the description.
    QCOMPARE(writer.errorLine(),
             QStringLiteral("ERRO! Nº -2147467259 - Erro não especificado (no such table: TabelaQueNaoExiste)"));
    // Even though the first two tables had rows, a failure leaves no file.
    QVERIFY(QDir(envio()).entryList(QDir::Files).isEmpty());
}

void TestSubmissionWriter::statusShowsEveryLineAndTheControlNumber()
{
    frame::db().exec(QStringLiteral("INSERT INTO TesteGeral VALUES ('0001', '2009')"));
    QStringList actions;
    QString status;
    testing::CountingEventPump pumps;
    SubmissionWriter writer(frame::db(), fixtureTables(),
                            {[&](const QString& a) { actions << a; },
                             [&](const QString& text) { status += text; }});
    writer.setIntegrityMultiplier(7);
    QCOMPARE(writer.write(envio(), QStringLiteral("0001"), QStringLiteral("2009")),
             SubmissionWriter::Result::Written);
    QCOMPARE(actions, QStringList{QStringLiteral("Exportando tabelas...")});
    // The status box shows P in decimal and octal, without the version.
    QCOMPARE(status, QStringLiteral("TGERA#0001#2009\r\n5859-13343\r\n"));
    QCOMPARE(pumps.count(), 2);  // once before each table
}

void TestSubmissionWriter::writesEveryTableOfTheRealSchema()
{
    platform::Database& db = frame::db();
    // The real list of sent tables must match kSentTables in size, order, names and codes, and
    // each table must exist in the schema.
    const QList<TabelaEnvio>& tables = submission::tabelasEnvio();
    QCOMPARE(tables.size(), qsizetype(std::size(kSentTables)));
    for (qsizetype i = 0; i < tables.size(); ++i) {
        QCOMPARE(tables.at(i).nome, QString::fromLatin1(kSentTables[i].name));
        QCOMPARE(tables.at(i).codigo, QString::fromLatin1(kSentTables[i].code));
        QVERIFY2(db.tableExists(tables.at(i).nome), qPrintable(tables.at(i).nome));
    }

    // One row in every table, every column filled with a value of its kind.
    for (const TabelaEnvio& table : tables) {
        const QList<platform::ColumnInfo> columns = db.tableColumns(table.nome);
        QStringList names;
        QStringList marks;
        QVariantList values;
        for (const platform::ColumnInfo& column : columns) {
            names << column.name;
            marks << QStringLiteral("?");
            // The municipality and exercise columns get the selected pair, so every row is picked
            // up by the writer.
            if (column.name.compare(u"CodigoMunicipio", Qt::CaseInsensitive) == 0)
                values << QStringLiteral("0001");
            else if (column.name.compare(u"AnoExercicio", Qt::CaseInsensitive) == 0)
                values << QStringLiteral("2009");
            else if (platform::isNumericType(column.type) || column.type == platform::ColumnType::YesNo)
                values << 1;
            else if (column.type == platform::ColumnType::Date)
                values << QStringLiteral("01/01/2009");
            else
                values << QStringLiteral("1");
        }
        db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table.nome, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                values);
    }

    // PreencheTabelas fills the global gTabelas, which must end up the same size as tabelasEnvio.
    submission::PreencheTabelas();
    QCOMPARE(submission::gTabelas.size(), tables.size());
    SubmissionWriter writer(db, submission::gTabelas);
    QCOMPARE(writer.write(envio(), QStringLiteral("0001"), QStringLiteral("2009")),
             SubmissionWriter::Result::Written);
    const QList<QByteArray> lines = bytesOf(writer.filePath()).split('\n');
    const int count = int(tables.size());
    // Splitting on LF gives one piece per data line, one for the control line and an empty piece
    // after the final CR LF.
    QCOMPARE(lines.size(), count + 1 + 1);  // data lines, control line, nothing after the last CR LF
    for (int i = 0; i < count; ++i) {
        const QByteArray code(kSentTables[i].code);
        QVERIFY2(lines.at(i).startsWith(code + '#'), lines.at(i).constData());
        // Splitting on LF leaves each CR at the end of its piece.
        QVERIFY(lines.at(i).endsWith('\r'));
        // Counting '#' gives the number of written columns, which must match the table's expected
        // field count.
        const int fields = int(lines.at(i).count('#'));
        QVERIFY2(fields == kSentTables[i].fields,
                 qPrintable(QStringLiteral("%1: %2 fields, %3 expected")
                                .arg(QString::fromLatin1(code)).arg(fields).arg(kSentTables[i].fields)));
    }
    // The control line is decimal digits, '-', octal digits only, then "-70" and the CR left by
    // the split.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+-[0-7]+-70\r$"))
                .match(QString::fromLatin1(lines.at(count)))
                .hasMatch());
    QVERIFY(lines.at(count + 1).isEmpty());
}

void TestSubmissionWriter::generalBaseDatesAreWrittenAsDates_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("filled") << QStringLiteral("01/07/2008") << QStringLiteral("01/07/2008");
    // An empty box, a day and month only, and 29/02/2007 (2007 has no 29 February) all give
    // "Null".
    QTest::newRow("empty") << QString() << QStringLiteral("Null");
    QTest::newRow("day and month only") << QStringLiteral("01/03") << QStringLiteral("Null");
    QTest::newRow("no such day") << QStringLiteral("29/02/2007") << QStringLiteral("Null");
}

// The base dates go to the court as dates: "dd/mm/yyyy", or Null when the
// box was empty or held no whole date.
void TestSubmissionWriter::generalBaseDatesAreWrittenAsDates()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    platform::Database& db = frame::db();
    // Creates the general-data row for the pair, then writes the four base dates through the
    // form's own update statement and parameters.
    db.exec(general::store::insertRowSql(), {QStringLiteral("0001"), QStringLiteral("2009")});
    general::DadosGeraisRow row;
    row.dataBasePopulacaoUrbana = typed;
    row.dataBasePopulacaoRural = typed;
    row.dataBasePopulacaoInfantil = typed;
    row.dataBasePopulacaoEleitoral = typed;
    db.exec(general::store::updateRowSql(),
            general::store::updateParams(row, QStringLiteral("0001"), QStringLiteral("2009")));
    // The date of the administrative form, written the same way.
    db.exec(QStringLiteral("UPDATE DadosGerais SET DataPreenchimento = ?"), {QDate(2009, 3, 31)});

    SubmissionWriter writer(db, {{QStringLiteral("DadosGerais"), QStringLiteral("DGERA")}});
    QCOMPARE(writer.write(envio(), QStringLiteral("0001"), QStringLiteral("2009")),
             SubmissionWriter::Result::Written);
    const QList<QByteArray> lines = bytesOf(writer.filePath()).split('\n');
    // chopped(1) drops the CR left by the split on LF, and splitting on '#' gives the code
    // followed by one value per written column.
    const QStringList values = QString::fromLatin1(lines.value(0).chopped(1)).split(u'#');
    // The names start with the code, so indexes into names line up with indexes into values.
    QStringList names = {QStringLiteral("DGERA")};
    for (const platform::ColumnInfo& column : db.tableColumns(QStringLiteral("DadosGerais"))) {
        if (submission::isWrittenType(column.type))
            names << column.name;
    }
    // Equal sizes show the name list matches the written columns, so valueOf looks up the right
    // field.
    QCOMPARE(values.size(), names.size());
    const auto valueOf = [&](const char* column) {
        return values.value(names.indexOf(QLatin1String(column)));
    };
    QCOMPARE(valueOf("DataBasePopulacaoUrbana"), written);
    QCOMPARE(valueOf("DataBasePopulacaoRural"), written);
    QCOMPARE(valueOf("DataBasePopulacaoInfantil"), written);
    QCOMPARE(valueOf("DataBasePopulacaoEleitoral"), written);
    QCOMPARE(valueOf("DataPreenchimento"), QStringLiteral("31/03/2009"));
    // A date column never set is written as "Null".
    QCOMPARE(valueOf("DataTransmicao"), QStringLiteral("Null"));
}

QTEST_GUILESS_MAIN(TestSubmissionWriter)
#include "tst_submissionwriter.moc"

// The body report: the city hall, the council and each kind of annexed body
// written from a fixture database and compared byte for byte with report
// files written by hand; single lines of the report under changed rows; and
// the authority block's selection of authorities.
#include "frame/Globals.h"
#include "printing/BodyReport.h"
#include "printing/ReportWriter.h"
#include "support/BodyFixture.h"
#include "support/PrintFixture.h"
#include "support/TestEnvironment.h"

#include <QTest>

#include <functional>
#include <memory>

namespace fixture = testing::printfixture;
namespace bodies = testing::bodyfixture;

namespace {

// Runs one statement with bound parameters on the application's database; data rows use it to
// change fixture rows before a report is written.
void exec(const QString& sql, const QVariantList& params = {})
{
    frame::db().exec(sql, params);
}

}  // namespace

class TestBodyReport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void goldenReports_data();
    void goldenReports();
    void bodyLines_data();
    void bodyLines();
    void authoritySelection_data();
    void authoritySelection();
    void blockOfAnAuthorityWithoutRows();

private:
    // Writes the report of one body type and sequence into the environment's folder and returns it
    // as lines. The sequence defaults to 001.
    QStringList report(const QString& tipo, const QString& sequencia = QStringLiteral("001"))
    {
        return fixture::linesOf(fixture::writeReport(m_env->folder(), [&](printing::ReportWriter& out) {
            printing::GravaOrgao(out, tipo, sequencia);
        }));
    }

    std::unique_ptr<testing::TestEnvironment> m_env;
};

void TestBodyReport::init()
{
    // Rebuilt before every data row, so database changes made by one row never reach the next. The
    // municipality and exercise match the ones the authority tests pass explicitly.
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2009"));
    bodies::fillBodies();
}

void TestBodyReport::cleanup()
{
    // Destroyed after each row, before init builds the next one.
    m_env.reset();
}

void TestBodyReport::goldenReports_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("golden");
    QTest::addColumn<QString>("title");
    QTest::newRow("city hall") << QStringLiteral("01") << QStringLiteral("body-01-prefeitura.txt")
                               << QStringLiteral("PREFEITURA");
    QTest::newRow("council") << QStringLiteral("02") << QStringLiteral("body-02-camara.txt") << QStringLiteral("CÂMARA");
    QTest::newRow("autarchy") << QStringLiteral("03") << QStringLiteral("body-03-autarquia.txt")
                              << QStringLiteral("ANEXO A - AUTARQUIA");
    QTest::newRow("mixed-economy company") << QStringLiteral("04") << QStringLiteral("body-04-sociedade.txt")
                                           << QStringLiteral("ANEXO B - SOCIEDADE DE ECONOMIA MISTA");
    QTest::newRow("foundation") << QStringLiteral("05") << QStringLiteral("body-05-fundacao.txt")
                                << QStringLiteral("ANEXO B - FUNDAÇÃO");
    QTest::newRow("public company without its body row")
        << QStringLiteral("06") << QStringLiteral("body-06-empresa.txt") << QStringLiteral("ANEXO B - EMPRESA PÚBLICA");
}

void TestBodyReport::goldenReports()
{
    QFETCH(QString, tipo);
    QFETCH(QString, golden);
    QFETCH(QString, title);
    QString caption;
    // Writes the report, then compares it with the golden file. An empty string means they match;
    // otherwise the string describes the difference. The preview caption is returned through
    // caption.
    const QString mismatch = fixture::goldenReportMismatch(
        m_env->folder(), [&](printing::ReportWriter& out) { printing::GravaOrgao(out, tipo, QStringLiteral("001")); },
        golden, caption);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(caption, title + QStringLiteral(" (pré-visualização de impressão)"));
    // No message box may be raised while the report is written.
    QVERIFY(m_env->dialogs().boxes().isEmpty());
}

void TestBodyReport::bodyLines_data()
{
    QTest::addColumn<std::function<void()>>("change");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("expected");
    // Rows whose report needs no database change use this no-op.
    const auto none = std::function<void()>([] {});
    const QString nome = QStringLiteral("      Nome       : ");
    QTest::newRow("CNPJ of 14 digits")
        << none << QStringLiteral("01") << QStringLiteral("• PREFEITURA")
        << QStringList{QString(), QStringLiteral("  C.N.P.J.: 12.345.678/0001-90")};
    // The name part is padded to 70 characters, so "Sexo:" starts at column 71.
    QTest::newRow("a woman's sex at column 71")
        << none << QStringLiteral("01") << QStringLiteral("4 Vice-Prefeito Atual")
        << QStringList{QString(), QStringLiteral("  Período de Mandato: de 01/01/2009 Até 31/12/2012"), QString(),
                       QStringLiteral("  Nome       : MARIA APARECIDA LIMA").leftJustified(70, QLatin1Char(' '))
                           + QStringLiteral("Sexo: FEMININO ")};
    // With the number blank, the line after the street is the neighbourhood line rather than a
    // number line.
    QTest::newRow("an empty number hides its line")
        << std::function<void()>([] { exec(QStringLiteral("UPDATE Endereco SET Numero = ? WHERE Endereco = ?"),
                                              {QString(), QStringLiteral("RUA DAS FLORES")}); })
        << QStringLiteral("01") << QStringLiteral("  Logradouro : RUA DAS FLORES")
        << QStringList{QStringLiteral("  Bairro     : CENTRO").leftJustified(39, QLatin1Char(' '))
                       + QStringLiteral("Cidade     : ÁGUAS CLARAS")};
    // Deleting the information and telephone rows of authority code 02 still leaves one entry. It
    // has empty dates and an empty name line padded to 70, followed by three blank lines before
    // the next heading.
    QTest::newRow("no mayor in the exercise: one empty entry")
        << std::function<void()>([] { for (const char* table : {"AutoridadeInformacao", "AutoridadeTelefone"})
                                                  exec(QStringLiteral("DELETE FROM %1 WHERE CodigoAutoridade = ?").arg(QLatin1String(table)),
                                                       {QStringLiteral("02")}); })
        << QStringLiteral("01") << QStringLiteral("3 Prefeito(s) no Exercício")
        << QStringList{QString(), QStringLiteral("  3.1 Período de Mandato: de  Até "), QString(),
                       nome.leftJustified(70, QLatin1Char(' ')), QString(), QString(), QString(),
                       QStringLiteral("4 Vice-Prefeito Atual")};
    // Adding an authority under code 04 starts that list's numbering at 1, so the first mandate
    // line reads 5.1.
    QTest::newRow("the vice-mayors number from 1 again")
        << std::function<void()>([] {
               bodies::authority({QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("04"), QStringLiteral("001")},
                                 QStringLiteral("PEDRO ALVES"), QStringLiteral("M"), QStringLiteral("01/01/2009"),
                                 QStringLiteral("31/12/2012"));
           })
        << QStringLiteral("01") << QStringLiteral("5 Vice-Prefeito(s) no Exercício")
        << QStringList{QString(), QStringLiteral("  5.1 Período de Mandato: de 01/01/2009 Até 31/12/2012")};
    // The code 03 row is moved to body sequence 000, yet it still prints under the city hall
    // written for sequence 001.
    QTest::newRow("a vice-mayor stored under another body sequence is the city hall's")
        << std::function<void()>([] {
               exec(QStringLiteral("UPDATE AutoridadeInformacao SET SequenciaOrgao = ? "
                                   "WHERE CodigoTipoOrgao = ? AND CodigoAutoridade = ?"),
                    {QStringLiteral("000"), QStringLiteral("01"), QStringLiteral("03")});
           })
        << QStringLiteral("01") << QStringLiteral("4 Vice-Prefeito Atual")
        << QStringList{QString(), QStringLiteral("  Período de Mandato: de 01/01/2009 Até 31/12/2012"), QString(),
                       QStringLiteral("  Nome       : MARIA APARECIDA LIMA").leftJustified(70, QLatin1Char(' '))
                           + QStringLiteral("Sexo: FEMININO ")};
    // Blanking the street drops every address line, so the e-mail line comes straight after the
    // name line.
    QTest::newRow("an authority's empty street hides the whole address")
        << std::function<void()>([] {
               exec(QStringLiteral("UPDATE Endereco SET Endereco = ? WHERE Endereco = ?"),
                    {QString(), QStringLiteral("AV. BRASIL")});
           })
        << QStringLiteral("01") << QStringLiteral("2 Prefeito Atual")
        << QStringList{QString(), QStringLiteral("  Período de Mandato: de 01/01/2009 Até 31/12/2012"), QString(),
                       QStringLiteral("  Nome       : JOSÉ DA SILVA").leftJustified(70, QLatin1Char(' '))
                           + QStringLiteral("Sexo: MASCULINO"),
                       QStringLiteral("  E-Mail     : jose@email.com.br"), QString()};
    // Values of 70 and 66 characters are both cut to their first 65.
    QTest::newRow("an authority's e-mail and site cut to 65")
        << std::function<void()>([] {
               exec(QStringLiteral("UPDATE Internet SET Email = ?, HomePage = ? WHERE Email = ?"),
                    {QString(70, QLatin1Char('e')), QString(66, QLatin1Char('s')), QStringLiteral("maria@email.com.br")});
           })
        << QStringLiteral("01") << QStringLiteral("4 Vice-Prefeito Atual")
        << QStringList{QString(), QStringLiteral("  Período de Mandato: de 01/01/2009 Até 31/12/2012"), QString(),
                       QStringLiteral("  Nome       : MARIA APARECIDA LIMA").leftJustified(70, QLatin1Char(' '))
                           + QStringLiteral("Sexo: FEMININO "),
                       QStringLiteral("  E-Mail     : ") + QString(65, QLatin1Char('e')),
                       QStringLiteral("  Site       : ") + QString(65, QLatin1Char('s'))};
    // "  Ativos" is 8 characters plus 29 spaces, so the 0 lands at column 38. The second line pads
    // 23 characters with 14 to the same column.
    QTest::newRow("no staff row prints 0 at column 38")
        << none << QStringLiteral("06") << QStringLiteral("  ----------                ----------")
        << QStringList{QStringLiteral("  Ativos") + QString(29, QLatin1Char(' ')) + QStringLiteral("0"),
                       QStringLiteral("  Inativos Estatutários") + QString(14, QLatin1Char(' ')) + QStringLiteral("0")};
    // The eight digits get a hyphen after the fifth.
    QTest::newRow("a postcode of eight digits gets its hyphen")
        << none << QStringLiteral("03") << QStringLiteral("  Logradouro : RUA DA REPRESA")
        << QStringList{QStringLiteral("  Estado     : SP").leftJustified(39, QLatin1Char(' '))
                       + QStringLiteral("Cep        : 12345-678")};
    // An authority's area code stored as "1 " prints padded to three digits, as (001).
    QTest::newRow("an authority's area code of one digit")
        << std::function<void()>([] {
               exec(QStringLiteral("UPDATE Telefones SET DDD = ? WHERE Telefone = ?"),
                    {QStringLiteral("1 "), QStringLiteral("9876-5432")});
           })
        << QStringLiteral("01") << QStringLiteral("  E-Mail     : jose@email.com.br")
        << QStringList{QString(), QStringLiteral("                  DDD     Telefone    Complemento"),
                       QStringLiteral("                  ------  ----------- ----------------------"),
                       QStringLiteral("  Celular         (001)    9876-5432   PARTICULAR          ")};
    // The body's own area code prints with its stored two digits, (11), without padding to three.
    QTest::newRow("a body's area code as stored")
        << none << QStringLiteral("01") << QStringLiteral("  Home Page  : www.aguasclaras.sp.gov.br")
        << QStringList{QString(), QStringLiteral("                  DDD     Telefone    Complemento"),
                       QStringLiteral("                  ------  ----------- ----------------------"),
                       QStringLiteral("  Comercial       (11)   3241-5566   GABINETE            ")};
    // With the count rows deleted, the label is printed with nothing after it.
    QTest::newRow("a council without its count")
        << std::function<void()>([] { exec(QStringLiteral("DELETE FROM OrgaoVereadores")); })
        << QStringLiteral("02") << QStringLiteral("      Segundo Secretário")
        << QStringList{QString(), nome.leftJustified(70, QLatin1Char(' ')), QString(), QString(), QString(),
                       QStringLiteral("4 Quantidade de Vereadores no Exercício: ")};
    // With both staff options set to N, the block prints the single word Nenhum between blank
    // lines.
    QTest::newRow("IT staff both N")
        << std::function<void()>([] { exec(QStringLiteral("UPDATE AreaInformatica SET RecursoEfetivo = ?, RecursoTercerizado = ?"),
                                              {QStringLiteral("N"), QStringLiteral("N")}); })
        << QStringLiteral("01") << QStringLiteral("   12.2 Possui Recursos Humanos na área de informática ?")
        << QStringList{QString(), QStringLiteral("         Nenhum"), QString()};
}

void TestBodyReport::bodyLines()
{
    QFETCH(std::function<void()>, change);
    QFETCH(QString, tipo);
    QFETCH(QString, after);
    QFETCH(QStringList, expected);
    change();
    const QStringList lines = report(tipo);
    // The last occurrence of the anchor line is used; a missing anchor fails the row with the
    // anchor as its message.
    const qsizetype at = lines.lastIndexOf(after);
    QVERIFY2(at >= 0, qPrintable(after));
    // mid returns fewer lines when the report ends early, and then the comparison fails.
    QCOMPARE(lines.mid(at + 1, expected.size()), expected);
}

void TestBodyReport::authoritySelection_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("sequenciaOrgao");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("sequencia");
    QTest::addColumn<QString>("nome");
    QTest::newRow("sequence 1 finds 001") << "03" << "001" << "19" << "1" << "ROBERTO CARLOS NUNES";
    QTest::newRow("sequence 2 finds 002") << "03" << "001" << "20" << "2" << "LUCIA HELENA";
    QTest::newRow("blank sequence: the first of the code") << "03" << "001" << "20" << "  " << "ROBERTO CARLOS NUNES";
    QTest::newRow("another autarchy's head") << "03" << "002" << "19" << "1" << "DIRIGENTE DE OUTRA AUTARQUIA";
    // A city hall authority is found whatever body sequence is passed, here 999.
    QTest::newRow("city hall of any body sequence") << "01" << "999" << "01" << "" << "JOSÉ DA SILVA";
    // No authority has sequence 3, so the name line is still written but with an empty name.
    QTest::newRow("no such authority") << "03" << "001" << "19" << "3" << "";
}

void TestBodyReport::authoritySelection()
{
    QFETCH(QString, tipo);
    QFETCH(QString, sequenciaOrgao);
    QFETCH(QString, codigo);
    QFETCH(QString, sequencia);
    QFETCH(QString, nome);
    const QStringList lines = fixture::linesOf(fixture::writeReport(m_env->folder(), [&](printing::ReportWriter& out) {
        // Every use here calls both selects, then RecuperaDados, then GravaRelatorio, in that
        // order.
        printing::AuthorityBlock block(out);
        block.SelectAutoridade_InformacaoEndereco(sequenciaOrgao, QStringLiteral("1001"), QStringLiteral("2009"), tipo,
                                                  codigo, sequencia);
        block.SelectAutoridade_TelefonesInternet(sequenciaOrgao, QStringLiteral("1001"), QStringLiteral("2009"), tipo,
                                                 codigo, sequencia);
        block.RecuperaDados(QString());
        block.GravaRelatorio(QString(), 3, 40, 70);
    }));
    QVERIFY(!lines.isEmpty());
    // "  Nome       : " is 15 characters, so comparing that many plus the name's length ignores
    // the sex part after it. Trimming lets an empty expected name match the bare label.
    QCOMPARE(lines.first().left(15 + nome.size()).trimmed(), (QStringLiteral("  Nome       : ") + nome).trimmed());
}

void TestBodyReport::blockOfAnAuthorityWithoutRows()
{
    // The block of a code without rows, with its mandate: two empty dates,
    // a name line without name and sex, no telephones.
    const QStringList lines = fixture::linesOf(fixture::writeReport(m_env->folder(), [&](printing::ReportWriter& out) {
        printing::AuthorityBlock block(out);
        const auto select = [&](const QString& codigo) {
            block.SelectAutoridade_InformacaoEndereco(QStringLiteral("001"), QStringLiteral("1001"),
                                                      QStringLiteral("2009"), QStringLiteral("01"), codigo, QString());
            block.SelectAutoridade_TelefonesInternet(QStringLiteral("001"), QStringLiteral("1001"),
                                                     QStringLiteral("2009"), QStringLiteral("01"), codigo, QString());
            block.RecuperaDados(QStringLiteral("S"));
        };
        select(QStringLiteral("01"));
        block.GravaRelatorio(QStringLiteral("S"), 3, 40, 70);
        // The fields are empty again after each block.
        select(QStringLiteral("99"));
        block.GravaRelatorio(QStringLiteral("S"), 3, 40, 70);
    }));
    // The second block is the last with that empty mandate line. The block for code 01 is written
    // before it, so the index must be above 0.
    const qsizetype second = lines.lastIndexOf(QStringLiteral("  Período de Mandato: de  Até "));
    QVERIFY(second > 0);
    // Comparing through to the end shows that no telephone lines follow the second block.
    QCOMPARE(lines.mid(second), (QStringList{QStringLiteral("  Período de Mandato: de  Até "), QString(),
                                             QStringLiteral("  Nome       : ").leftJustified(70, QLatin1Char(' ')),
                                             QString(), QString()}));
}

// Runs with a core application only; no widget is created.
QTEST_GUILESS_MAIN(TestBodyReport)
#include "tst_bodyreport.moc"

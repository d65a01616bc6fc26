/*
 * Checks the public-services sanitation rules and the clearing of services not provided, working
 * only on in-memory rows. Each rule case starts from a row whose sums all make 100. It ticks some
 * service boxes, overwrites a few percentage texts, and compares the rule numbers that
 * verificaServicosPublicos reports, in order. Another case checks the item, description and
 * message texts of every rule. A last case checks which fields limpaServicosNaoPrestados resets to
 * "0" and which it leaves alone.
 */
#include "questionnaire/services/ServicosPublicosRow.h"
#include "questionnaire/services/ServicosPublicosRules.h"

#include <QTest>

using services::ServicosPublicosRow;

class TestServicosRules : public QObject {
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void ruleTexts();
    void clearingTouchesOnlyServicesNotProvided();
};

namespace {

// A row whose four sanitation services all add up to 100.
ServicosPublicosRow balanced()
{
    ServicosPublicosRow row;
    // Element 0 is water and element 1 is sewage: 60 + 40 and 100 + 0 both make 100.
    row.percentTratado = {QStringLiteral("60,00"), QStringLiteral("100,00")};
    row.percentNaoTratado = {QStringLiteral("40,00"), QStringLiteral("0,00")};
    // These four arrays are summed per element: element 0 is collection (50 + 25 + 25 + 0) and
    // element 1 is sweeping (15,37 + 79,93 + 0,14 + 4,56), each exactly 100.
    row.percentAdmDireta = {QStringLiteral("50,00"), QStringLiteral("15,37")};
    row.percentEmpresaAutarquia = {QStringLiteral("25,00"), QStringLiteral("79,93")};
    row.percentEmpresaPrivada = {QStringLiteral("25,00"), QStringLiteral("0,14")};
    row.percentPopNaoAtendida = {QStringLiteral("0,00"), QStringLiteral("4,56")};
    // The destinations add to 10 + 20 + 30 + 40 + 0 + 0 = 100, so changing a single box moves the
    // sum away from 100.
    row.destinoLixo = {QStringLiteral("10,00"), QStringLiteral("20,00"), QStringLiteral("30,00"),
                       QStringLiteral("40,00"), QStringLiteral("0,00"), QStringLiteral("0,00")};
    return row;
}

// Service codes start at 1 and each has three boxes, one per way, so service 4 with way 1 sets
// servico[10].
void tick(ServicosPublicosRow& row, int servico, int way = 0)
{
    row.servico[3 * (servico - 1) + way] = true;
}

// Keeps the order of the issues, so comparing the lists also checks the order in which the rules
// report.
QList<int> ruleNumbers(const QList<frame::OpenIssue>& issues)
{
    QList<int> numbers;
    for (const frame::OpenIssue& issue : issues)
        numbers << issue.rule;
    return numbers;
}

}  // namespace

void TestServicosRules::rules_data()
{
    QTest::addColumn<QList<int>>("ticked");  // service codes, way 0
    QTest::addColumn<QStringList>("changes");  // field=value applied to the balanced row
    QTest::addColumn<QList<int>>("expected");

    // With no box ticked only rule 1 comes back; none of the four broken sums is reported.
    QTest::newRow("nothing ticked, every sum wrong")
        << QList<int>{} << QStringList{"tratado0=1", "admDireta0=1", "destino0=1", "admDireta1=1"}
        << QList<int>{1};
    // Services 5 to 7 satisfy rule 1 but have no sum of their own, so the broken water and
    // destination sums report nothing.
    QTest::newRow("only services 5 to 7") << QList<int>{5, 6, 7}
                                          << QStringList{"tratado0=1", "destino0=1"} << QList<int>{};
    QTest::newRow("all balanced") << QList<int>{1, 2, 3, 4} << QStringList{} << QList<int>{};
    QTest::newRow("water both empty") << QList<int>{1} << QStringList{"tratado0=", "naoTratado0="}
                                      << QList<int>{2};
    // 4,55 makes the sweeping sum 99,99 and the next case makes it 100,01; both are one hundredth
    // off and both report rule 6.
    QTest::newRow("sweeping 99,99") << QList<int>{4} << QStringList{"popNaoAtendida1=4,55"}
                                    << QList<int>{6};
    QTest::newRow("sweeping 100,01") << QList<int>{4} << QStringList{"popNaoAtendida1=4,57"}
                                     << QList<int>{6};
    // Destination 3 goes from 40 to 30, so the sum is 90, reported as rule 5 because collection
    // (service 3) is ticked.
    QTest::newRow("destinations 90") << QList<int>{3} << QStringList{"destino3=30,00"} << QList<int>{5};
    // admDireta0 at 49 makes collection 99, so rule 4 joins the destination rule 5, in that order.
    QTest::newRow("collection both wrong")
        << QList<int>{3} << QStringList{"destino3=30,00", "admDireta0=49,00"} << QList<int>{4, 5};
    // The destinations add to 50 here, but with collection unticked rule 5 stays silent.
    QTest::newRow("collection not ticked, destinations 50")
        << QList<int>{1} << QStringList{"destino3=0,00", "destino2=20,00"} << QList<int>{};
    QTest::newRow("every sum wrong") << QList<int>{1, 2, 3, 4}
                                     << QStringList{"tratado0=1", "tratado1=1", "admDireta0=1",
                                                    "destino0=1", "admDireta1=1"}
                                     << QList<int>{2, 3, 4, 5, 6};
    // A text with two commas does not count toward 100, so sewage reports rule 3.
    QTest::newRow("text that is no number") << QList<int>{2} << QStringList{"tratado1=10,0,0"}
                                            << QList<int>{3};
}

void TestServicosRules::rules()
{
    QFETCH(QList<int>, ticked);
    QFETCH(QStringList, changes);
    QFETCH(QList<int>, expected);

    ServicosPublicosRow row = balanced();
    // The box ticked is way servico % 3: service 3 ticks way 0 and service 4 ticks way 1, which is
    // index 10.
    for (int servico : ticked)
        tick(row, servico, servico % 3);
    // Each change is a name, an element digit, "=" and a value. "tratado0=" leaves the water box
    // empty, and an unknown name fails the case with that field.
    for (const QString& change : changes) {
        const QString field = change.section(u'=', 0, 0);
        // section(u'=', 1) takes everything after the first '=', so an empty value gives an empty
        // string.
        const QString value = change.section(u'=', 1);
        // digitValue of the last character gives the element, so a name can only address elements
        // 0 to 9.
        const int e = field.back().digitValue();
        const QString name = field.chopped(1);
        if (name == u"tratado")
            row.percentTratado[e] = value;
        else if (name == u"naoTratado")
            row.percentNaoTratado[e] = value;
        else if (name == u"admDireta")
            row.percentAdmDireta[e] = value;
        else if (name == u"popNaoAtendida")
            row.percentPopNaoAtendida[e] = value;
        else if (name == u"destino")
            row.destinoLixo[e] = value;
        else
            QFAIL(qPrintable(field));
    }
    QCOMPARE(ruleNumbers(services::verificaServicosPublicos(row)), expected);
}

void TestServicosRules::ruleTexts()
{
    ServicosPublicosRow row;
    QList<frame::OpenIssue> issues = services::verificaServicosPublicos(row);
    // An empty row with no service ticked yields rule 1 alone.
    QCOMPARE(issues.size(), 1);
    QCOMPARE(issues[0].item, QStringLiteral("1.11 "));
    QCOMPARE(issues[0].descricao, QStringLiteral("Serviços Públicos de Interesse Local"));
    QCOMPARE(issues[0].mensagem, QStringLiteral("Dados obrigatórios não informados"));

    // Ticking services 1 to 4 on the still empty row breaks all five sums, since empty texts never
    // reach 100.
    for (int servico = 1; servico <= 4; ++servico)
        tick(row, servico);
    issues = services::verificaServicosPublicos(row);
    QCOMPARE(issues.size(), 5);
    // The issues come in rule order 2 to 6, while the items put destination (1.12.5) before
    // sweeping (1.12.4). The trailing spaces belong to the expected texts.
    const QStringList items = {"1.12.1 ", "1.12.2 ", "1.12.3 ", "1.12.5 ", "1.12.4 "};
    const QStringList descricoes = {"Água", "Esgoto", "Coleta de Lixo ", "Destinação Final do Lixo ",
                                    "Varrição de Ruas"};
    const QStringList mensagens = {
        "A somatória do percentual de água tratada e não tratada deve ser igual a 100%",
        "A somatória do percentual de esgoto tratado e não tratado deve ser igual a 100%",
        "A somatória dos valores percentuais da coluna deve ser igual a 100%",
        "A somatória dos valores percentuais do ítem deve ser igual a 100%",
        "A somatória dos valores percentuais do ítem deve ser igual a 100%",
    };
    for (int i = 0; i < issues.size(); ++i) {
        QCOMPARE(issues[i].rule, i + 2);
        QCOMPARE(issues[i].item, items[i]);
        QCOMPARE(issues[i].descricao, descricoes[i]);
        QCOMPARE(issues[i].mensagem, mensagens[i]);
    }
}

void TestServicosRules::clearingTouchesOnlyServicesNotProvided()
{
    ServicosPublicosRow row = balanced();
    row.tarifaUnica = {QStringLiteral("12,50"), QStringLiteral("8,00")};
    row.faixaInicialConsumo = QStringLiteral("10");
    row.valorFaixaInicial = QStringLiteral("5,00");
    row.percentConsumoAgua = QStringLiteral("80,00");
    row.qtdeUnidHabEstado = QStringLiteral("1.234");
    // Esgoto, VarricaoRuas and TransporteEscolar are ticked; services 1 and 3 are not.
    tick(row, services::Esgoto, 2);
    tick(row, services::VarricaoRuas, 1);
    tick(row, services::TransporteEscolar);

    services::limpaServicosNaoPrestados(row);

    // Water is not ticked, so its element 0 becomes "0" (not "0,00"), while element 1, sewage,
    // keeps its value.
    QCOMPARE(row.percentTratado, (std::array<QString, 2>{"0", "100,00"}));
    QCOMPARE(row.tarifaUnica, (std::array<QString, 2>{"0", "8,00"}));
    QCOMPARE(row.faixaInicialConsumo, QStringLiteral("0"));
    QCOMPARE(row.valorFaixaInicial, QStringLiteral("0"));
    // percentConsumoAgua is left as it was, though water is not ticked, and so is
    // qtdeUnidHabEstado below.
    QCOMPARE(row.percentConsumoAgua, QStringLiteral("80,00"));
    // Collection in element 0 is reset, while sweeping in element 1 keeps 15,37. The destinations
    // are reset along with collection.
    QCOMPARE(row.percentAdmDireta, (std::array<QString, 2>{"0", "15,37"}));
    QCOMPARE(row.destinoLixo[0], QStringLiteral("0"));
    QCOMPARE(row.destinoLixo[3], QStringLiteral("0"));
    QCOMPARE(row.qtdeUnidHabEstado, QStringLiteral("1.234"));
}

QTEST_GUILESS_MAIN(TestServicosRules)
#include "tst_servicosrules.moc"

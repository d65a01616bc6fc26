/*
 * Unit-tests the general-information rules, the fixed-width list line builders, the holiday day
 * check and the update parameter binding, with no window and no database. Each rule test starts
 * from complete(), a GeneralChecks that passes every rule, and breaks one field so that a single
 * issue order is left. ordens() turns the returned issues into two-digit strings, so one list
 * comparison checks both which rules failed and in what order. listLines pins the column widths
 * and offsets of each list line, and updateBindsEveryValue ties the number of bound values to the
 * placeholders in the update SQL.
 */
#include "questionnaire/general/GeneralLists.h"
#include "questionnaire/general/GeneralRules.h"
#include "questionnaire/general/GeneralStore.h"

#include <QDate>
#include <QTest>

using general::DadosGeraisRow;
using general::GeneralChecks;

namespace {

// Builds input that passes every rule: both areas set, with areaTotal as the point-grouped text of
// their sum (250 + 1500 = "1.750"), both distances non-zero, a non-zero activity code, one bank,
// urban and rural populations and voters above zero. singleRules depends on this by changing one
// field and expecting only that field's rule to fail.
GeneralChecks complete()
{
    GeneralChecks c;
    c.row.areaRural = 250;
    c.row.areaUrbana = 1500;
    c.areaTotal = QStringLiteral("1.750");
    c.row.distanciaCapital = 320;
    c.row.distanciaSedeTC_UR = 45;
    c.row.codigoAtivEconomica = QStringLiteral("0101");
    c.bankCount = 1;
    c.row.populacaoUrbana = 12000;
    c.row.populacaoRural = 3000;
    c.row.totalEleitores = 9000;
    return c;
}

// Pads each rule number to two decimal digits, so rule 1 becomes "01" and rule 8 becomes "08". The
// issue order is kept, so comparing the lists also checks the sequence.
QStringList ordens(const QList<frame::OpenIssue>& issues)
{
    QStringList out;
    for (const frame::OpenIssue& i : issues)
        out << QStringLiteral("%1").arg(i.rule, 2, 10, QLatin1Char('0'));
    return out;
}

}  // namespace

class TestGeneralRules : public QObject {
    Q_OBJECT

private slots:
    // A default GeneralChecks leaves the numbers unset, and areaTotal "0" and activity "0000" are
    // the blank values. The expected list has no "04", so the seven issues run 01 to 08 without
    // it. The first is rule 01 with item 1.2.
    void blankFormFailsEveryRuleInOrder()
    {
        GeneralChecks blank;
        blank.areaTotal = QStringLiteral("0");
        blank.row.codigoAtivEconomica = QStringLiteral("0000");
        const QList<frame::OpenIssue> issues = general::checkInformacoesGerais(blank);
        QCOMPARE(ordens(issues), QStringList({"01", "02", "03", "05", "06", "07", "08"}));
        QCOMPARE(issues.first().item, QStringLiteral("1.2"));
        QCOMPARE(issues.first().mensagem,
                 QStringLiteral("A área total do Município (Rural + Urbana) não pode ser igual a zero."));
        // The voters' rule carries item 1.9 and a message with a full stop,
        // the distance rules none.
        QCOMPARE(issues.last().item, QStringLiteral("1.9"));
        // The last issue is rule 08, the voters rule.
        QCOMPARE(issues.last().descricao, QStringLiteral("Dados Demográficos - Eleitores"));
        QCOMPARE(issues.last().mensagem, QStringLiteral("Dado obrigatório não informado."));
        QCOMPARE(issues.at(1).mensagem, QStringLiteral("Dado obrigatório não informado"));
        // Because 04 is absent, index 3 is rule 05 (the activity) and index 4 is rule 06 (the
        // bank).
        QCOMPARE(issues.at(3).descricao, QStringLiteral("Principal Atividade Econômica"));
        QCOMPARE(issues.at(4).mensagem, QStringLiteral("Considera-se que o Município tenha ao menos um banco."));
    }

    // Each row names the one field that singleRules breaks and the orders it expects. An empty
    // field leaves complete() as it is and expects no issue. The area1 row shows that an urban
    // area of 1, a rural area of 0 and a total of "1" pass rule 01.
    void singleRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("complete") << QString() << QStringList();
        QTest::newRow("urban area 1, rural 0 passes") << "area1" << QStringList();
        QTest::newRow("area total empty") << "areaEmpty" << QStringList({"01"});
        QTest::newRow("no capital distance") << "capital" << QStringList({"02"});
        QTest::newRow("no seat distance") << "sede" << QStringList({"03"});
        QTest::newRow("activity 0000") << "atividade" << QStringList({"05"});
        QTest::newRow("bank removed") << "banco" << QStringList({"06"});
        QTest::newRow("only children counted") << "populacao" << QStringList({"07"});
        QTest::newRow("voters 0") << "eleitores" << QStringList({"08"});
    }

    void singleRules()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, expected);
        GeneralChecks c = complete();
        // The u"" literals compare the QString with a UTF-16 literal, without building a QString
        // for each branch.
        if (field == u"area1") {
            c.row.areaRural = 0;
            c.row.areaUrbana = 1;
            c.areaTotal = QStringLiteral("1");
        } else if (field == u"areaEmpty") {
            // An empty total string fails rule 01, just as "0" does in the blank-form test.
            c.areaTotal = QString();
        } else if (field == u"capital") {
            // reset() leaves the capital distance unset, while the seat distance below is set to
            // 0, so the two rows cover both kinds of missing distance.
            c.row.distanciaCapital.reset();
        } else if (field == u"sede") {
            c.row.distanciaSedeTC_UR = 0;
        } else if (field == u"atividade") {
            c.row.codigoAtivEconomica = QStringLiteral("0000");
        } else if (field == u"banco") {
            c.bankCount = 0;
        } else if (field == u"populacao") {
            // Children alone do not satisfy rule 07: with rural and urban population at 0, the 500
            // in populacaoInfantil still leaves the rule failing.
            c.row.populacaoRural = 0;
            c.row.populacaoUrbana = 0;
            c.row.populacaoInfantil = 500;
        } else if (field == u"eleitores") {
            c.row.totalEleitores = 0;
        }
        QCOMPARE(ordens(general::checkInformacoesGerais(c)), expected);
    }

    // bankLine builds an 80-character line. The name is cut or padded to 50 (a 60-character name
    // keeps 50), position 50 holds a space, and the count with "agência(s)" starts at 51.
    // bankLineCount reads the count back with one trailing space, so "5" comes back as "5 ".
    void listLines()
    {
        using namespace general::lists;
        const QString longName(60, QLatin1Char('B'));
        const QString bank = bankLine(longName, QStringLiteral("12"));
        QCOMPARE(bank.size(), 80);
        QCOMPARE(bankLineName(bank), QString(50, QLatin1Char('B')));
        QCOMPARE(bank.mid(50, 1), QStringLiteral(" "));
        QCOMPARE(bank.mid(51).trimmed(), QStringLiteral("12 agência(s)"));
        QCOMPARE(bankLineCount(bankLine(QStringLiteral("BANCO"), QStringLiteral("5"))), QStringLiteral("5 "));

        // newspaperLine builds 60 characters: the name left-justified in 30, and the periodicity
        // starting at index 39. The periodicity reader returns it padded, so it is trimmed before
        // comparing.
        const QString paper = newspaperLine(QStringLiteral("DIÁRIO DO VALE"), QStringLiteral("SEMANAL"));
        QCOMPARE(paper.size(), 60);
        QCOMPARE(newspaperLineName(paper), QStringLiteral("DIÁRIO DO VALE").leftJustified(30));
        QCOMPARE(paper.indexOf(QStringLiteral("SEMANAL")), 39);
        QCOMPARE(newspaperLinePeriodicity(paper).trimmed(), QStringLiteral("SEMANAL"));

        // holidayLine turns the ddmm date "0709" into "07/09", adds " -  " with two spaces, then
        // the description, and pads the line to 70. The readers give back the four-digit date and
        // the description without its padding.
        const QString holiday = holidayLine(QStringLiteral("0709"), QStringLiteral("INDEPENDÊNCIA"));
        QCOMPARE(holiday.size(), 70);
        QVERIFY(holiday.startsWith(QStringLiteral("07/09 -  INDEPENDÊNCIA")));
        QCOMPARE(holidayLineDate(holiday), QStringLiteral("0709"));
        QCOMPARE(holidayLineDescription(holiday), QStringLiteral("INDEPENDÊNCIA"));
    }

    // Day and month come as two-digit strings, as the combos hold them. 29 February is accepted,
    // so a leap day is allowed. 30 February, 31 in a 30-day month and an empty month are refused.
    void holidayDay_data()
    {
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("30 February") << "30" << "02" << false;
        QTest::newRow("29 February") << "29" << "02" << true;
        QTest::newRow("31 May") << "31" << "05" << true;
        QTest::newRow("31 June") << "31" << "06" << false;
        QTest::newRow("30 June") << "30" << "06" << true;
        QTest::newRow("31 November") << "31" << "11" << false;
        QTest::newRow("31 January") << "31" << "01" << true;
        QTest::newRow("no month") << "01" << "" << false;
    }

    void holidayDay()
    {
        QFETCH(QString, dia);
        QFETCH(QString, mes);
        QFETCH(bool, valid);
        QCOMPARE(general::lists::validaDiaFeriado(dia, mes), valid);
    }

    // updateParams must supply one value per '?' in updateRowSql, 36 in all, and the municipality
    // passed in lands at index 34. Numbers bind as LongLong. An empty date binds as a null
    // QVariant, while a dd/MM/yyyy base date binds as a QDate. The acute accent in the source text
    // passes through unchanged. The SQL holds no quote character, so every value reaches it
    // through a placeholder.
    void updateBindsEveryValue()
    {
        DadosGeraisRow r;
        r.areaRural = 1234567;
        r.dataBasePopulacaoRural = QStringLiteral("01/07/2008");
        r.fonteServico = QStringLiteral("IBGE´S");
        const QVariantList params = general::store::updateParams(r, QStringLiteral("1001"), QStringLiteral("2008"));
        QCOMPARE(params.size(), general::store::updateRowSql().count(QLatin1Char('?')));
        QCOMPARE(params.size(), 36);
        QCOMPARE(params.at(0).typeId(), QMetaType::LongLong);
        QCOMPARE(params.at(0).toLongLong(), 1234567);
        QCOMPARE(params.at(1).toLongLong(), 0);  // Null number is written as 0
        QVERIFY(params.at(16).isNull());          // empty date is Null
        QCOMPARE(params.at(19).typeId(), QMetaType::QDate);  // a base date is bound as a date
        QCOMPARE(params.at(19).toDate(), QDate(2008, 7, 1));
        QCOMPARE(params.at(13).toString(), QStringLiteral("IBGE´S"));
        QCOMPARE(params.at(34).toString(), QStringLiteral("1001"));
        QVERIFY(!general::store::updateRowSql().contains(QLatin1Char('\'')));
    }
};

// QTEST_GUILESS_MAIN runs with a QCoreApplication, which is enough because no test here creates a
// widget.
QTEST_GUILESS_MAIN(TestGeneralRules)
#include "tst_generalrules.moc"

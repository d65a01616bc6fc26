/*
 * Data-driven QtTest cases pin down the body helpers: CNPJ check-digit validation and masking,
 * telephone and postcode formatting, the state list with its default entry, and the fixed-column
 * PhoneLine text. Each *_data slot adds named rows, and QTest runs each row through its matching
 * slot, which reads the values with QFETCH. The PhoneLine cases check building a 100-character
 * line from its parts, reading the parts back, and reading them again from a line rebuilt from its
 * text alone.
 */
#include "bodies/BodyFunctions.h"
#include "bodies/PhoneLine.h"

#include <QTest>

using namespace bodies;

class TestBodyFunctions : public QObject {
    Q_OBJECT

private slots:
    void cnpjCheck_data();
    void cnpjCheck();
    void cnpjMask_data();
    void cnpjMask();
    void telephoneNumber_data();
    void telephoneNumber();
    void postcode_data();
    void postcode();
    void stateListHoldsTheCourtsStateAmongTwentySix();
    void phoneLineFixedColumns_data();
    void phoneLineFixedColumns();
    void phoneLineReadBack();
};

void TestBodyFunctions::cnpjCheck_data()
{
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<bool>("valid");
    // The rows expect the usual CNPJ rule, in which each check digit is 11 minus a weighted sum
    // mod 11, and remainders 0 and 1 give 0. For 11222333000181, weights 5,4,3,2,9,8,7,6,5,4,3,2
    // over the first twelve digits sum to 102, remainder 3, so the digit is 8. Weights
    // 6,5,4,3,2,9,8,7,6,5,4,3,2 over those thirteen digits sum to 120, remainder 10, so the digit
    // is 1.
    QTest::newRow("right check digits") << "11222333000181" << true;
    QTest::newRow("second check digit wrong") << "11222333000182" << false;
    QTest::newRow("first check digit wrong") << "11222333000191" << false;
    // All zeros pass the arithmetic, since both sums are 0 and give digits 0, so the expected
    // false means this case is refused on its own.
    QTest::newRow("fourteen zeros") << "00000000000000" << false;
    QTest::newRow("thirteen digits") << "1122233300018" << false;
    QTest::newRow("fifteen digits") << "112223330001810" << false;
    // Blanks are trimmed before the length is checked, so these sixteen characters count as
    // fourteen.
    QTest::newRow("blanks around are trimmed") << " 11222333000181 " << true;
    QTest::newRow("first remainder 0 gives 0") << "11222333000505" << true;
    QTest::newRow("first remainder 1 gives 0") << "11222333001404" << true;
    QTest::newRow("first remainder 2 gives 9") << "11222333000696" << true;
    QTest::newRow("first remainder 10 gives 1") << "11222333001315" << true;
    // The first check digit here is 1, the last digit of 11 minus 0, where the rule wants 0 as in
    // the 000505 row.
    QTest::newRow("remainder 0 written as 11") << "11222333000515" << false;
    QTest::newRow("a letter among fourteen") << "1122233300018A" << false;
    QTest::newRow("a comma among fourteen") << "11222,33000181" << false;
    QTest::newRow("empty") << "" << false;
}

void TestBodyFunctions::cnpjCheck()
{
    QFETCH(QString, cnpj);
    QFETCH(bool, valid);
    QCOMPARE(ValidaCNPJ(cnpj), valid);
}

void TestBodyFunctions::cnpjMask_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("shown");
    // Groups of 2, 3, 3, 4 and 2 digits are joined by '.', '.', '/' and '-'.
    QTest::newRow("fourteen digits") << "11222333000181" << "11.222.333/0001-81";
    // The leading zero survives, so the digits are handled as text rather than as a number.
    QTest::newRow("leading zero kept") << "01222333000181" << "01.222.333/0001-81";
    QTest::newRow("empty") << "" << "";
}

void TestBodyFunctions::cnpjMask()
{
    QFETCH(QString, digits);
    QFETCH(QString, shown);
    QCOMPARE(mascaraCNPJ(digits), shown);
}

void TestBodyFunctions::telephoneNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The last four digits go after the hyphen and the rest before it.
    QTest::newRow("eight digits") << "12345678" << "1234-5678";
    QTest::newRow("seven digits") << "1234567" << "123-4567";
    // A first group of only zeros shows as nothing before the hyphen, so 00001234 and 1234 both
    // give -1234.
    QTest::newRow("first group zeros") << "00001234" << "-1234";
    QTest::newRow("four digits") << "1234" << "-1234";
    QTest::newRow("eight digits formatted stay") << "1234-5678" << "1234-5678";
    QTest::newRow("seven digits formatted stay") << "123-4567" << "123-4567";
    // Blank input gives an empty string, while input that is not digits comes back unchanged.
    QTest::newRow("blank") << "   " << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("a lone comma comes back") << "," << ",";
    QTest::newRow("letters come back") << "ABC" << "ABC";
}

void TestBodyFunctions::telephoneNumber()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(FormataTelefone(typed), shown);
    // Formatting what was shown changes nothing.
    QCOMPARE(FormataTelefone(shown), shown);
}

void TestBodyFunctions::postcode_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("hifen");
    QTest::addColumn<QString>("shown");
    // With hifen true, eight characters are split after the fifth.
    QTest::newRow("eight digits") << "12345678" << true << "12345-678";
    QTest::newRow("formatted stays") << "12345-678" << true << "12345-678";
    // With hifen false, an existing hyphen is removed.
    QTest::newRow("hyphen dropped on request") << "12345-678" << false << "12345678";
    QTest::newRow("blank") << "        " << true << "";
    // 1234-678 is eight characters, so it is split after the fifth one, 1234-, and the hyphen
    // already there is kept as an ordinary character, giving 1234--678.
    QTest::newRow("partial edit of a formatted one") << "1234-678" << true << "1234--678";
}

void TestBodyFunctions::postcode()
{
    QFETCH(QString, typed);
    QFETCH(bool, hifen);
    QFETCH(QString, shown);
    QCOMPARE(FormataCEP(typed, hifen), shown);
}

void TestBodyFunctions::stateListHoldsTheCourtsStateAmongTwentySix()
{
    const QStringList& list = estados();
    // Twenty-six two-letter entries in sorted order, with DF absent.
    QCOMPARE(list.size(), 26);
    QStringList sorted = list;
    sorted.sort();
    QCOMPARE(list, sorted);
    QVERIFY(!list.contains(QStringLiteral("DF")));
    QCOMPARE(estadoPadrao(), QStringLiteral("VL"));
    // indiceEstadoPadrao must point at the default entry within the list as returned.
    QCOMPARE(list.at(indiceEstadoPadrao()), QStringLiteral("VL"));
    for (const QString& uf : list)
        QCOMPARE(uf.size(), 2);
}

void TestBodyFunctions::phoneLineFixedColumns_data()
{
    QTest::addColumn<QString>("ddd");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("complemento");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("visible");
    // Columns are: area code 1 to 2, number 4 to 12, first three letters of the type 14 to 16,
    // complement 18 to 37, then blanks up to 99 and the type code last. Each field is padded with
    // blanks or cut to its width, so a seven-digit number leaves column 12 blank and two blanks
    // come before Com.
    QTest::newRow("seven digits leave column 12 blank")
        << "11" << "123-4567" << "Comercial" << "RAMAL 10" << 1 << "11 123-4567  Com RAMAL 10";
    QTest::newRow("eight digits fill columns 4 to 12")
        << "21" << "1234-5678" << "Fax" << "" << 2 << "21 1234-5678 Fax";
    QTest::newRow("short type and empty area code")
        << "" << "1234-5678" << "Ab" << "X" << 3 << "   1234-5678 Ab  X";
    QTest::newRow("complement of twenty fills 18 to 37")
        << "11" << "1234-5678" << "Celular" << "ABCDEFGHIJKLMNOPQRST" << 3
        << "11 1234-5678 Cel ABCDEFGHIJKLMNOPQRST";
    // 123 is cut to 12, the number to nine characters and the complement to twenty.
    QTest::newRow("longer values are cut")
        << "123" << "1234-56789" << "Celular" << "ABCDEFGHIJKLMNOPQRSTUV" << 3
        << "12 1234-5678 Cel ABCDEFGHIJKLMNOPQRST";
}

void TestBodyFunctions::phoneLineFixedColumns()
{
    QFETCH(QString, ddd);
    QFETCH(QString, numero);
    QFETCH(QString, tipo);
    QFETCH(QString, complemento);
    QFETCH(int, codigo);
    QFETCH(QString, visible);
    const PhoneLine line = PhoneLine::build(ddd, numero, tipo, complemento, codigo);
    QCOMPARE(line.text().size(), 100);
    // The visible part is padded to 99 columns and followed by the code as text; the codes here
    // are single digits, which makes the 100 characters checked above.
    QCOMPARE(line.text(), visible.leftJustified(99, u' ') + QString::number(codigo));
    QCOMPARE(line.codigoTipo(), codigo);
}

void TestBodyFunctions::phoneLineReadBack()
{
    const PhoneLine line = PhoneLine::build(QStringLiteral("11"), QStringLiteral("123-4567"),
                                            QStringLiteral("Comercial"), QStringLiteral("RAMAL 10"), 1);
    QCOMPARE(line.ddd(), QStringLiteral("11"));
    // Accessors return fields at full width, so the seven-digit number keeps its trailing blank,
    // the type is cut to three letters and the complement is padded to twenty.
    QCOMPARE(line.telefone(), QStringLiteral("123-4567 "));
    QCOMPARE(line.tipo(), QStringLiteral("Com"));
    QCOMPARE(line.complemento(), QStringLiteral("RAMAL 10            "));
    // Null strings give blank columns of the field's width.
    const PhoneLine blank = PhoneLine::build(QString(), QStringLiteral("1234-5678"), QString(), QString(), 4);
    QCOMPARE(blank.ddd(), QStringLiteral("  "));
    QCOMPARE(blank.complemento(), QString(20, u' '));
    // A line taken from a list reads the same.
    QCOMPARE(PhoneLine(line.text()).telefone(), line.telefone());
    // A PhoneLine built from text alone reads its code back from that text.
    QCOMPARE(PhoneLine(line.text()).codigoTipo(), 1);
}

QTEST_GUILESS_MAIN(TestBodyFunctions)
#include "tst_bodyfunctions.moc"

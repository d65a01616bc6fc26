// A text pasted into a box of C.N.P.J., CEP, area code, telephone or date
// is read whole, as the box's own kind of value, as a number box reads a
// number. The paste goes over the box's selection, or in at the caret, and
// the box's text that makes is taken when it is the box's value written
// with its own punctuation ("(11)" in an area code, "11 3333-4444" or
// "+55 11 3333-4444" in a telephone, whose area code has a box of its
// own), or what the box's keys could have typed there; anything else
// leaves the box as it was, with one box beginning "Nada foi colado:" that
// names the text and says why: no character of a paste vanishes unsaid
// ("12<Tab>13" is no date, "1.234,56" no C.N.P.J., "+1 212 555-1234" no
// telephone of Brazil). Every area code box, Aspectos Administrativos'
// and the one of the telephone lists of the address and authority forms,
// reads a paste by the same rule. After a paste into a box that shows thousands points
// the caret stands right after what was pasted, and typing goes on there.
// Every way of pasting goes by the same rule: Ctrl+V, Shift+Insert, the
// "Colar" of the box's menu, the middle button (the X selection), a drop,
// an input method's text; the middle button and a drop are a click first,
// and these boxes select their text on a click. Everything runs in the
// real main window, the forms opened from its tree, on a virtual X display
// managed by a real window manager (openbox); the keys and clicks go
// through the X server (xdotool), and the value stored is read back from
// the database once the form has closed.
#include "frame/Form.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/widgets/TextBox.h"
#include "support/ChildRun.h"
#include "support/DeskSteps.h"
#include "support/PasteOnX.h"
#include "support/PasteRefusals.h"
#include "support/TreeFormDesk.h"
#include "support/WindowManager.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <memory>

using platform::TextBox;
using testing::PasteWay;
using testing::pasteNamed;
using testing::percentOutsidePercentage;

namespace {

const QSize kScreen(1366, 768);
const QString kExercise = QStringLiteral("2008");

/// A box as the clerk reaches it from the tree, where its value is stored,
/// and what she does once she has left it, before the form closes.
struct Box {
    const char* node;
    const char* form;
    const char* before;  // the clerk's actions first (actOnX, "|" between them), so that the box opens
    const char* box;
    const char* storedSql;
    const char* then;  // actOnX, "|" between the actions; empty for none
};

const char* const kAddressTyped = "click txtEndereco|type RUA DAS FLORES|keys Tab";
// The telephone list of a body's address, and of the mayor's page, a type
// chosen: the line is added with the number typed after the area code.
const char* const kAddressPhone =
    "click txtEndereco|type RUA DAS FLORES|keys Tab|click cmbTipoTelefone|type C|keys Return";
const char* const kMayorPhone =
    "click txtNome_0|type FULANO DE TAL|keys Tab|click cmbTipoTelefone_0|type C|keys Return";
const char* const kPhoneLineSql = "SELECT DDD || '|' || Telefone FROM Telefones";

const Box kCnpj{"F0411", "frmEndereco", "", "txtCNPJ", "SELECT CNPJ FROM OrgaoInformacao", ""};
const Box kPostcode{"F0411", "frmEndereco", kAddressTyped, "txtCEP", "SELECT Cep FROM Endereco", ""};
const Box kAreaCode{"P03", "frmAdministrativo", "", "txtDDD", "SELECT DDD FROM DadosGerais", ""};
const Box kTelephone{"P03", "frmAdministrativo", "", "txtFone_0", "SELECT Fone1 FROM DadosGerais", ""};
const Box kAddressAreaCode{"F0411", "frmEndereco", kAddressPhone, "txtDDD", kPhoneLineSql,
                           "type 33334444|click cmdAdicionarFone"};
const Box kMayorsAreaCode{"F0412", "frmPrefeituraPrefeito", kMayorPhone, "txtDDD_0", kPhoneLineSql,
                          "type 33334444|click cmdAdicionarFone_0"};
const Box kAddressTelephone{"F0411", "frmEndereco", kAddressPhone, "txtTelefone", kPhoneLineSql,
                            "click cmdAdicionarFone"};
// The health form is wider than the main window at its first size: she
// reaches the last column of a row with Tab, which brings it into view.
const Box kHospitalDate{"F014", "frmSaude", "click txtFonteHospital_0|keys Tab", "txtDataBaseHospital_0",
                        "SELECT DataBaseHospital FROM SaudeMunicipio WHERE CodigoResponsavel = 1", ""};
const Box kPrisonDate{"F014", "frmSaude", "click tbstrpSaude:2|click txtFonteUnidPrisional|keys Tab",
                      "txtDataBaseUnidPrisional", "SELECT DataBaseUnidPrisional FROM Seguranca", ""};
const Box kCivilDate{"F014", "frmSaude", "", "txtDataBaseOcupadoCivil", "SELECT DataBaseOcupadoCivil FROM Seguranca",
                     ""};
const Box kMilitaryDate{"F014", "frmSaude", "", "txtDataBaseOcupadoMilitar",
                        "SELECT DataBaseOcupadoMilitar FROM Seguranca", ""};
const Box kUrbanPopulationDate{"F011", "frmInformacoesGerais", "", "txtDataBasePopulacaoUrbana",
                               "SELECT DataBasePopulacaoUrbana FROM DadosGerais", ""};
// The councillors' count shows its thousands points while she is in it.
const Box kCouncillors{"F0424", "frmServidores", "", "txtQtdeVereadores", "SELECT QtdeVereadores FROM OrgaoVereadores",
                       ""};

/// The messages of the refusals, as the clerk reads them.
QString notDigits(const QString& written, const QString& pasted, const QString& result = {})
{
    return QStringLiteral("Nada foi colado: %1 não é um número escrito só com dígitos ou como %2.")
        .arg(pasteNamed(pasted, result), written);
}
QString notACnpj(const QString& pasted, const QString& result = {})
{
    return notDigits(QStringLiteral("99.999.999/9999-99"), pasted, result);
}
QString notACep(const QString& pasted, const QString& result = {})
{
    return notDigits(QStringLiteral("99999-999"), pasted, result);
}
QString notAnAreaCode(const QString& pasted, const QString& result = {})
{
    return QStringLiteral("Nada foi colado: %1 não é um código de área (DDD) de dois dígitos, como 11 ou (11).")
        .arg(pasteNamed(pasted, result));
}
QString notABrazilianTelephone(const QString& pasted)
{
    return QStringLiteral("Nada foi colado: %1 não é um telefone do Brasil escrito com +55 e o DDD (como +55 11 "
                          "3333-4444).")
        .arg(pasteNamed(pasted));
}
QString notADate(const QString& pasted, const QString& result = {})
{
    return QStringLiteral("Nada foi colado: %1 não é uma data escrita como 01/03/2005.")
        .arg(pasteNamed(pasted, result));
}

}  // namespace

class TestPastedFields : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void pasteIsReadWholeAsTheBoxsValue_data();
    void pasteIsReadWholeAsTheBoxsValue();

private:
    std::unique_ptr<testing::WindowManager> m_windowManager;
    testing::TreeFormDesk m_desk;
};

void TestPastedFields::initTestCase()
{
    m_windowManager = std::make_unique<testing::WindowManager>();
    QVERIFY2(m_windowManager->failure().isEmpty(), qPrintable(m_windowManager->failure()));
}

void TestPastedFields::cleanup()
{
    // A menu a failed row left open goes before its window.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    m_desk.end();
}

void TestPastedFields::pasteIsReadWholeAsTheBoxsValue_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("storedSql");
    QTest::addColumn<QString>("then");
    QTest::addColumn<PasteWay>("way");
    QTest::addColumn<QString>("held");      // typed first; she comes back to it, selected
    QTest::addColumn<QStringList>("keys");  // then what she does (actOnX) before the paste; empty for nothing
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("typed");    // typed right after the paste; empty for nothing
    QTest::addColumn<QString>("after");    // the box's text then
    QTest::addColumn<QString>("message");  // empty when the box takes the paste
    QTest::addColumn<QString>("shown");    // once she leaves the box
    QTest::addColumn<QString>("value");    // stored once the form has closed

    const auto row = [](const char* tag, const Box& b, PasteWay way, const char* held, const QStringList& keys,
                        const QString& clip, const char* typed, const char* after, const QString& message,
                        const char* shown, const char* value) {
        QTest::newRow(tag) << b.node << b.form << b.before << b.box << b.storedSql << b.then << way
                           << QString::fromLatin1(held) << keys << clip << QString::fromLatin1(typed)
                           << QString::fromLatin1(after) << message << QString::fromLatin1(shown)
                           << QString::fromLatin1(value);
    };
    const QStringList overIt;  // the paste goes over the text she came back to
    const auto keys = [](const char* pressed) { return QStringList{QStringLiteral("keys ") + pressed}; };

    // C.N.P.J.: its digits, or the whole number with its punctuation.
    const char* const cnpj = "11222333000181";
    const char* const cnpjShown = "11.222.333/0001-81";
    row("C.N.P.J.: an amount is no C.N.P.J.", kCnpj, PasteWay::CtrlV, cnpj, overIt, QStringLiteral("1.234,56"), "",
        cnpj, notACnpj(QStringLiteral("1.234,56")), cnpjShown, cnpj);
    row("C.N.P.J.: its name before it", kCnpj, PasteWay::Drop, cnpj, overIt,
        QStringLiteral("CNPJ 11.222.333/0001-81"), "", cnpj, notACnpj(QStringLiteral("CNPJ 11.222.333/0001-81")),
        cnpjShown, cnpj);
    row("C.N.P.J.: two cells of a spreadsheet", kCnpj, PasteWay::MiddleButton, cnpj, overIt,
        QStringLiteral("11.222.333\t0001-81"), "", cnpj, notACnpj(QStringLiteral("11.222.333 0001-81")), cnpjShown,
        cnpj);
    row("C.N.P.J.: an amount given by an input method", kCnpj, PasteWay::InputMethod, cnpj, overIt,
        QStringLiteral("1.234,56"), "", cnpj, notACnpj(QStringLiteral("1.234,56")), cnpjShown, cnpj);
    row("C.N.P.J.: one digit short", kCnpj, PasteWay::Menu, cnpj, overIt, QStringLiteral("11.222.333/0001-8"), "", cnpj,
        notACnpj(QStringLiteral("11.222.333/0001-8")), cnpjShown, cnpj);
    row("C.N.P.J.: a blank among the last digits, at the caret", kCnpj, PasteWay::ShiftInsert, cnpj,
        keys("End BackSpace BackSpace"), QStringLiteral("8 1"), "81", cnpj,
        notACnpj(QStringLiteral("8 1"), QStringLiteral("1122233300018 1")), cnpjShown, cnpj);

    // CEP: its digits, or the whole CEP with its hyphen.
    row("CEP: its name before it", kPostcode, PasteWay::Menu, "12345678", overIt, QStringLiteral("CEP 12345-678"), "",
        "12345-678", notACep(QStringLiteral("CEP 12345-678")), "12345-678", "12345-678");
    row("CEP: a blank for its hyphen", kPostcode, PasteWay::MiddleButton, "12345678", overIt,
        QStringLiteral("87654 321"), "", "12345-678", notACep(QStringLiteral("87654 321")), "12345-678", "12345-678");
    row("CEP: a digit too many", kPostcode, PasteWay::ShiftInsert, "12345678", overIt, QStringLiteral("12345-6789"), "",
        "12345-678", notACep(QStringLiteral("12345-6789")), "12345-678", "12345-678");
    row("CEP: a telephone", kPostcode, PasteWay::Drop, "12345678", overIt, QStringLiteral("3333-4444"), "", "12345-678",
        notACep(QStringLiteral("3333-4444")), "12345-678", "12345-678");
    row("CEP: a dash of a document for its hyphen, at the caret", kPostcode, PasteWay::CtrlV, "12345678",
        keys("End BackSpace BackSpace BackSpace BackSpace"), QStringLiteral("\u2013678"), "678", "12345678",
        notACep(QStringLiteral("\u2013678"), QStringLiteral("12345\u2013678")), "12345-678", "12345-678");

    // Aspectos Administrativos' area code.
    row("area code with the long-distance 0", kAreaCode, PasteWay::ShiftInsert, "21", overIt, QStringLiteral("(011)"),
        "", "11", {}, "11", "11");
    row("area code: its name before it", kAreaCode, PasteWay::Drop, "21", overIt, QStringLiteral("DDD 11"), "", "21",
        notAnAreaCode(QStringLiteral("DDD 11")), "21", "21");
    row("area code: its opening parenthesis only", kAreaCode, PasteWay::Menu, "21", overIt, QStringLiteral("(11"), "",
        "21", notAnAreaCode(QStringLiteral("(11")), "21", "21");
    row("area code: the country's code before it", kAreaCode, PasteWay::MiddleButton, "21", overIt,
        QStringLiteral("+55 11"), "", "21", notAnAreaCode(QStringLiteral("+55 11")), "21", "21");
    row("area code: a letter for a digit, at the caret", kAreaCode, PasteWay::CtrlV, "21", keys("End BackSpace"),
        QStringLiteral("I"), "1", "21", notAnAreaCode(QStringLiteral("I"), QStringLiteral("2I")), "21", "21");

    // The area code of a telephone list reads a paste by the same rule.
    row("address's area code in parentheses", kAddressAreaCode, PasteWay::CtrlV, "21", overIt, QStringLiteral("(11)"),
        "", "11", {}, "11", "11|3333-4444");
    row("address's area code: a percentage", kAddressAreaCode, PasteWay::MiddleButton, "21", overIt,
        QStringLiteral("5%"), "", "21", percentOutsidePercentage(QStringLiteral("5%")), "21", "21|3333-4444");
    row("address's area code: parentheses around a part of it, at the caret", kAddressAreaCode, PasteWay::Menu, "21",
        keys("End BackSpace"), QStringLiteral("(1)"), "1", "21",
        notAnAreaCode(QStringLiteral("(1)"), QStringLiteral("2(1)")), "21", "21|3333-4444");
    row("mayor's area code in parentheses", kMayorsAreaCode, PasteWay::Drop, "21", overIt, QStringLiteral("(11)"), "",
        "11", {}, "11", "11|3333-4444");
    row("mayor's area code: a whole telephone", kMayorsAreaCode, PasteWay::ShiftInsert, "21", overIt,
        QStringLiteral("(11) 3333-4444"), "", "21", notAnAreaCode(QStringLiteral("(11) 3333-4444")), "21",
        "21|3333-4444");

    // A telephone after its area code set apart by a blank.
    row("telephone after its area code", kTelephone, PasteWay::CtrlV, "32101234", overIt,
        QStringLiteral("11 3333-4444"), "", "33334444", {}, "3333-4444", "3333-4444");
    row("telephone after its area code with the long-distance 0", kTelephone, PasteWay::MiddleButton, "32101234",
        overIt, QStringLiteral("011 3333.4444"), "", "33334444", {}, "3333-4444", "3333-4444");
    row("telephone of nine digits after its area code", kTelephone, PasteWay::Menu, "32101234", overIt,
        QStringLiteral("11 98765-4321"), "", "3210-1234",
        QStringLiteral("Nada foi colado: o telefone \"11 98765-4321\" tem 9 dígitos, e este campo aceita no "
                       "máximo 8."),
        "3210-1234", "3210-1234");
    row("address's telephone after its area code", kAddressTelephone, PasteWay::Drop, "", overIt,
        QStringLiteral("11 3210-1234"), "", "32101234", {}, "3210-1234", "  |3210-1234");
    row("address's telephone after its area code by Shift+Insert", kAddressTelephone, PasteWay::ShiftInsert, "",
        overIt, QStringLiteral("11 3210-1234"), "", "32101234", {}, "3210-1234", "  |3210-1234");
    // The country's code, "+55", before the area code is left out as the
    // area code is; a "+" before anything else is no telephone of Brazil.
    row("telephone after the country's code and its area code", kTelephone, PasteWay::CtrlV, "32101234", overIt,
        QStringLiteral("+55 11 3333-4444"), "", "33334444", {}, "3333-4444", "3333-4444");
    row("address's telephone after the country's code and its area code in parentheses", kAddressTelephone,
        PasteWay::Menu, "", overIt, QStringLiteral("+55 (11) 3333-4444"), "", "33334444", {}, "3333-4444",
        "  |3333-4444");
    row("address's telephone after the country's code and its area code written together", kAddressTelephone,
        PasteWay::ShiftInsert, "", overIt, QStringLiteral("+551133334444"), "", "33334444", {}, "3333-4444",
        "  |3333-4444");
    row("telephone of another country", kTelephone, PasteWay::Drop, "32101234", overIt,
        QStringLiteral("+1 212 555-1234"), "", "3210-1234", notABrazilianTelephone(QStringLiteral("+1 212 555-1234")),
        "3210-1234", "3210-1234");
    row("telephone after the country's code without its area code", kTelephone, PasteWay::MiddleButton, "32101234",
        overIt, QStringLiteral("+55 3333-4444"), "", "3210-1234",
        notABrazilianTelephone(QStringLiteral("+55 3333-4444")), "3210-1234", "3210-1234");

    // The Data-Base boxes: a date as the box takes one typed.
    const char* const date = "01/03/2005";
    row("Data-Base: two cells of a spreadsheet", kHospitalDate, PasteWay::CtrlV, date, overIt,
        QStringLiteral("12\t13"), "", date, notADate(QStringLiteral("12 13")), date, date);
    row("Data-Base: the month in words", kPrisonDate, PasteWay::ShiftInsert, date, overIt,
        QStringLiteral("março/2005"), "", date, notADate(QStringLiteral("março/2005")), date, date);
    row("Data-Base: a period", kCivilDate, PasteWay::Menu, date, overIt, QStringLiteral("01/03/2005 a 31/03/2005"), "",
        date, notADate(QStringLiteral("01/03/2005 a 31/03/2005")), date, date);
    row("Data-Base: a date written year first", kMilitaryDate, PasteWay::MiddleButton, date, overIt,
        QStringLiteral("2005-03-01"), "", date, notADate(QStringLiteral("2005-03-01")), date, date);
    row("Data-Base: the day in words", kHospitalDate, PasteWay::Drop, date, overIt,
        QStringLiteral("1 de março de 2005"), "", date, notADate(QStringLiteral("1 de março de 2005")), date, date);
    row("Data-Base: two dates given by an input method", kMilitaryDate, PasteWay::InputMethod, date, overIt,
        QStringLiteral("01/03/2005 31/03/2005"), "", date, notADate(QStringLiteral("01/03/2005 31/03/2005")), date,
        date);
    row("Data-Base: a month over the month", kHospitalDate, PasteWay::CtrlV, date,
        keys("Home Right Right Right shift+Right shift+Right"), QStringLiteral("4"), "", "01/04/2005", {},
        "01/04/2005", "01/04/2005");
    row("Data-Base of the urban population: a digit past the year, at the caret", kUrbanPopulationDate,
        PasteWay::ShiftInsert, date, keys("End"), QStringLiteral("5"), "", date,
        notADate(QStringLiteral("5"), QStringLiteral("01/03/20055")), date, date);

    // The caret after a paste into a box that shows its thousands points:
    // right after the pasted 9, where the 8 typed next goes.
    const QStringList afterTheOne{QStringLiteral("keys End"), QStringLiteral("type 4567"),
                                  QStringLiteral("keys Tab shift+Tab Home Right")};
    row("caret after a paste by Ctrl+V among thousands points", kCouncillors, PasteWay::CtrlV, "123", afterTheOne,
        QStringLiteral("9"), "8", "198234567", {}, "198.234.567", "198234567");
    row("caret after a paste by Shift+Insert among thousands points", kCouncillors, PasteWay::ShiftInsert, "123",
        afterTheOne, QStringLiteral("9"), "8", "198234567", {}, "198.234.567", "198234567");
    row("caret after a paste by the menu among thousands points", kCouncillors, PasteWay::Menu, "123", afterTheOne,
        QStringLiteral("9"), "8", "198234567", {}, "198.234.567", "198234567");
}

void TestPastedFields::pasteIsReadWholeAsTheBoxsValue()
{
    QFETCH(QString, node);
    QFETCH(QString, formName);
    QFETCH(QString, before);
    QFETCH(QString, boxName);
    QFETCH(QString, storedSql);
    QFETCH(QString, then);
    QFETCH(PasteWay, way);
    QFETCH(QString, held);
    QFETCH(QStringList, keys);
    QFETCH(QString, clip);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QFETCH(QString, value);

    const QStringList steps = before.isEmpty() ? QStringList() : before.split(u'|');
    const QPointer<TextBox> box = m_desk.openAtBox(kExercise, node, formName, steps, boxName, held);
    QVERIFY(box);
    if (!keys.isEmpty())
        QVERIFY(testing::actOnX(m_desk.form(), keys));
    QCOMPARE(QApplication::focusWidget(), box.data());
    QVERIFY(testing::pasteOnX(*box, way, clip));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(QApplication::focusWidget(), box.data());
    // Told once, or not at all; what she types next goes where the caret
    // stands.
    const QStringList told = message.isEmpty() ? QStringList() : QStringList{message};
    QCOMPARE(m_desk.boxes(), told);
    if (!typed.isEmpty())
        QVERIFY(testing::actOnX(m_desk.form(), {QStringLiteral("type ") + typed}));
    QCOMPARE(box->text(), after);

    QVERIFY(testing::actOnX(m_desk.form(), {QStringLiteral("keys Tab")}));
    QCOMPARE(box->text(), shown);
    if (!then.isEmpty())
        QVERIFY(testing::actOnX(m_desk.form(), then.split(u'|')));
    m_desk.closeTheForm();
    QCOMPARE(frame::db().scalar(storedSql).toString(), value);
    QCOMPARE(m_desk.boxes(), told);
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestPastedFields test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pastedfields.moc"

// A number pasted into a box of whole numbers, money or a percentage is
// the number the clerk copied, or nothing. The paste goes over the box's
// selection, or in at the caret, as in every desktop program, and the
// box's text that makes is read whole, written the Brazilian way (points
// between groups of three digits, a comma before the decimals; blanks
// around the paste, a leading "R$" in a money box and a trailing "%" in a
// percentage box left out, the points the box shows too): the box takes it
// only when it holds that very number: "1204,00" is 1204 in a box of whole
// numbers, "R$ 1.204,5" is 1.204,50 in a money box, "9" over the "23" of
// "1234" is 194. Any other paste (decimals in a box of whole numbers, more
// decimals than the box keeps, letters, a point that is no thousands
// point, a negative number, more digits than the box holds, a percentage
// over 100, the currency or the percent sign in a box of another kind)
// leaves the box as it was, with one box beginning "Nada foi colado:" that
// tells her why. The figures a box feeds follow a number taken, and stay
// as they were after a paste refused. Every way of pasting goes by the
// same rule: Ctrl+V, Shift+Insert, the "Colar" of the box's menu, the
// middle button (the X selection), a drop, an input method's text; the
// middle button and a drop are a click first, and a number box's click
// selects its text. The boxes of C.N.P.J., CEP and telephones take a
// number pasted with its punctuation (tst_pastedfields: what else they,
// the area codes and the dates make of a paste). Everything runs in the real main
// window, the forms opened from its tree, on a virtual X display managed by
// a real window manager (openbox); the keys and clicks go through the X
// server (xdotool), and the value stored is read back from the database
// once the form has closed.
#include "frame/Form.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TextBox.h"
#include "support/ChildRun.h"
#include "support/DeskSteps.h"
#include "support/FormDriver.h"
#include "support/FormTyping.h"
#include "support/PasteOnX.h"
#include "support/PasteRefusals.h"
#include "support/ShowWindow.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"
#include "support/TreeFormDesk.h"
#include "support/WindowManager.h"

#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>
#include <QPointer>
#include <QTest>

#include <memory>

using frame::Form;
using platform::TextBox;

namespace {

const QSize kScreen(1366, 768);
const QString kExercise = QStringLiteral("2008");

/// A box of the questionnaire as the clerk reaches it from the tree, where
/// its value is stored, and the figure it feeds (a label), if any.
struct Box {
    const char* node;
    const char* form;
    const char* before;  // the clerk's actions first (actOnX, "|" between them), so that the box opens
    const char* box;
    const char* storedSql;
    const char* feeds;
};

const Box kRuralArea{"F011", "frmInformacoesGerais", "", "txtAreaRural", "SELECT AreaRural FROM DadosGerais",
                     "lblAreaTotal"};
const Box kUrbanArea{"F011", "frmInformacoesGerais", "", "txtAreaUrbana", "SELECT AreaUrbana FROM DadosGerais",
                     "lblAreaTotal"};
const Box kStaff{"F0414", "frmServidores", "", "txtQtdeServidorAtivo", "SELECT QtdeServidorAtivo FROM OrgaoInformacao",
                 ""};
const Box kCouncillors{"F0424", "frmServidores", "", "txtQtdeVereadores", "SELECT QtdeVereadores FROM OrgaoVereadores",
                       ""};
const Box kIptu{"P02", "frmEconomicoFinanceiro", "", "txtValorRecIPTU",
                "SELECT ValorRecIPTU FROM AspectoEconFinanceiro", "txtReceitaArrecadada"};
const Box kPassRate{"F013", "frmEducacao", "", "txtPercentAprovacao_0",
                    "SELECT PercentAprovacao FROM EducacaoMunicipio WHERE CodigoResponsavel = 1", ""};
const Box kCoefficient{"F014", "frmSaude", "", "txtCoeficienteDoenca", "SELECT CoeficienteDoenca FROM Saude", ""};
const Box kHousing{"F012", "frmServicosPublicos", "", "txtQtdeUnidHabEstado",
                   "SELECT QtdeUnidHabEstado FROM ServicoPublico", ""};

const Box kCnpj{"F0411", "frmEndereco", "", "txtCNPJ", "SELECT CNPJ FROM OrgaoInformacao", ""};
const char* const kAddressTyped = "click txtEndereco|type RUA DAS FLORES|keys Tab";
const Box kPostcode{"F0411", "frmEndereco", kAddressTyped, "txtCEP", "SELECT Cep FROM Endereco", ""};
const Box kAreaCode{"P03", "frmAdministrativo", "", "txtDDD", "SELECT DDD FROM DadosGerais", ""};
const Box kTelephone{"P03", "frmAdministrativo", "", "txtFone_0", "SELECT Fone1 FROM DadosGerais", ""};
// A telephone of the body's address, of the first type of the list; kept
// in the list once added.
const Box kBodysTelephone{"F0411", "frmEndereco",
                          "click txtEndereco|type RUA DAS FLORES|keys Tab|click cmbTipoTelefone|type C|keys Return",
                          "txtTelefone", "SELECT CodigoTipoTelefone || '|' || Telefone FROM Telefones", ""};

using testing::PasteWay;
using testing::currencyOutsideMoney;
using testing::pasteNamed;
using testing::percentOutsidePercentage;

const struct {
    const char* what;
    PasteWay way;
} kWays[] = {{"Ctrl+V", PasteWay::CtrlV},
             {"Shift+Insert", PasteWay::ShiftInsert},
             {"the menu's Colar", PasteWay::Menu},
             {"the middle button", PasteWay::MiddleButton},
             {"a drop", PasteWay::Drop},
             {"an input method", PasteWay::InputMethod}};

/// The columns that name the box of a row, and a row's values of them.
void boxColumns()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("storedSql");
    QTest::addColumn<QString>("feedsName");
}

QTestData& boxRow(const QString& tag, const Box& b)
{
    return QTest::newRow(qPrintable(tag)) << b.node << b.form << b.before << b.box << b.storedSql << b.feeds;
}

/// The messages of the refusals, as the clerk reads them.
QString decimalsInWhole(const QString& pasted, const QString& result = {})
{
    return QStringLiteral("Nada foi colado: este campo aceita somente números inteiros, e %1 tem decimais.")
        .arg(pasteNamed(pasted, result));
}
QString tooManyDecimals(const QString& pasted, const QString& result = {})
{
    return QStringLiteral("Nada foi colado: este campo aceita no máximo 2 casas decimais, e %1 tem mais.")
        .arg(pasteNamed(pasted, result));
}
QString notANumber(const QString& pasted, const QString& result = {})
{
    return QStringLiteral("Nada foi colado: %1 não é um número escrito com ponto nos milhares e vírgula nos "
                          "decimais (como 1.234,56).")
        .arg(pasteNamed(pasted, result));
}
QString tooLong(const QString& pasted, const QString& result = {})
{
    return QStringLiteral("Nada foi colado: o número %1 não cabe neste campo.").arg(pasteNamed(pasted, result));
}
QString negative(const QString& pasted, const QString& result = {})
{
    return QStringLiteral("Nada foi colado: este campo não aceita número negativo, e %1 é negativo.")
        .arg(pasteNamed(pasted, result));
}
QString overHundred(const QString& pasted, const QString& result = {})
{
    return QStringLiteral("Nada foi colado: o limite de um campo percentual é 100%, e %1 passa de 100%.")
        .arg(pasteNamed(pasted, result));
}


}  // namespace

class TestPastedNumbers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void clerksAreasEveryWay_data();
    void clerksAreasEveryWay();
    void pastedNumberIsTakenWhole_data();
    void pastedNumberIsTakenWhole();
    void pasteRefusedLeavesTheBoxAsItWas_data();
    void pasteRefusedLeavesTheBoxAsItWas();
    void pasteGoesOverTheSelectionOrAtTheCaret_data();
    void pasteGoesOverTheSelectionOrAtTheCaret();
    void digitBoxesTakeTheNumberWithItsPunctuation_data();
    void digitBoxesTakeTheNumberWithItsPunctuation();
    void bankBranchesTakeAWholeNumber_data();
    void bankBranchesTakeAWholeNumber();

private:
    /// The form of the row opened from the main window's tree, the clerk in
    /// its box on the page that holds it, having typed `held` there and
    /// come back to it from the next field (its text selected), as she
    /// comes back to a value she typed; false (after the failed check)
    /// otherwise.
    bool openAtTheBox(const QString& held);
    /// Pastes `text` into the row's box that way; true once the program
    /// has had it.
    bool paste(PasteWay way, const QString& text);
    /// What the figure the row's box feeds shows; empty when it feeds none.
    QString fed() const;
    /// The row's value as stored once its form has closed.
    QVariant stored() const;
    QStringList boxes() const { return m_desk.boxes(); }

    Form* form() const { return m_desk.form(); }

    std::unique_ptr<testing::WindowManager> m_windowManager;
    testing::TreeFormDesk m_desk;
    QPointer<TextBox> m_box;
};

void TestPastedNumbers::initTestCase()
{
    m_windowManager = std::make_unique<testing::WindowManager>();
    QVERIFY2(m_windowManager->failure().isEmpty(), qPrintable(m_windowManager->failure()));
}

void TestPastedNumbers::cleanup()
{
    // A menu a failed row left open goes before its window.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    m_desk.end();
}

bool TestPastedNumbers::openAtTheBox(const QString& held)
{
    QFETCH(QString, node);
    QFETCH(QString, formName);
    QFETCH(QString, before);
    QFETCH(QString, boxName);

    const QStringList steps = before.isEmpty() ? QStringList() : before.split(u'|');
    m_box = m_desk.openAtBox(kExercise, node, formName, steps, boxName, held);
    return m_box;
}

bool TestPastedNumbers::paste(PasteWay way, const QString& text)
{
    return testing::pasteOnX(*m_box, way, text);
}

QString TestPastedNumbers::fed() const
{
    QFETCH(QString, feedsName);
    if (feedsName.isEmpty())
        return {};
    const auto* label = qobject_cast<const platform::Label*>(testing::controlNamed(form(), feedsName));
    return label ? label->caption() : QStringLiteral("<no label %1>").arg(feedsName);
}

QVariant TestPastedNumbers::stored() const
{
    QFETCH(QString, storedSql);
    return frame::db().scalar(storedSql);
}

// ---- the clerk's two areas ------------------------------------------------------

void TestPastedNumbers::clerksAreasEveryWay_data()
{
    QTest::addColumn<PasteWay>("way");
    for (const auto& w : kWays)
        QTest::newRow(w.what) << w.way;
}

void TestPastedNumbers::clerksAreasEveryWay()
{
    // Her areas of the general information, copied from a report with
    // their decimals: the rural one, "1.204,3", is no whole number and is
    // never 12.043; the urban one, "1204,00", is 1204, and the total area
    // follows. Every way of pasting reads them alike.
    QFETCH(PasteWay, way);

    QVERIFY(m_desk.open(kExercise, QStringLiteral("F011"), QStringLiteral("frmInformacoesGerais")));
    auto* rural = qobject_cast<TextBox*>(testing::controlNamed(form(), QStringLiteral("txtAreaRural")));
    auto* urban = qobject_cast<TextBox*>(testing::controlNamed(form(), QStringLiteral("txtAreaUrbana")));
    auto* total = qobject_cast<platform::Label*>(testing::controlNamed(form(), QStringLiteral("lblAreaTotal")));
    QVERIFY(rural && urban && total);
    testing::showPageOf(form(), rural);
    // She comes back to the 350 she typed: the box selects it, and the
    // paste goes over it.
    QVERIFY(testing::actOnX(form(), {QStringLiteral("click txtAreaRural"), QStringLiteral("type 350"),
                                     QStringLiteral("keys Tab shift+Tab")}));
    QCOMPARE(total->caption(), QStringLiteral("350"));
    QCOMPARE(rural->selectedText(), QStringLiteral("350"));

    m_box = rural;
    QVERIFY(paste(way, QStringLiteral("1.204,3")));
    const QStringList told{decimalsInWhole(QStringLiteral("1.204,3"))};
    QCOMPARE(boxes(), told);
    QCOMPARE(QApplication::focusWidget(), rural);
    QCOMPARE(rural->text(), QStringLiteral("350"));
    QCOMPARE(total->caption(), QStringLiteral("350"));

    QVERIFY(testing::actOnX(form(), {QStringLiteral("click txtAreaUrbana")}));
    m_box = urban;
    QVERIFY(paste(way, QStringLiteral("1204,00")));
    QCOMPARE(QApplication::focusWidget(), urban);
    QCOMPARE(urban->text(), QStringLiteral("1204"));
    QCOMPARE(total->caption(), QStringLiteral("1.554"));
    QVERIFY(testing::actOnX(form(), {QStringLiteral("keys Tab")}));
    QCOMPARE(urban->text(), QStringLiteral("1.204"));
    QCOMPARE(rural->text(), QStringLiteral("350"));
    QCOMPARE(total->caption(), QStringLiteral("1.554"));
    m_desk.closeTheForm();
    QCOMPARE(frame::db().scalar(QStringLiteral("SELECT AreaUrbana FROM DadosGerais")), QVariant(qlonglong(1204)));
    QCOMPARE(frame::db().scalar(QStringLiteral("SELECT AreaRural FROM DadosGerais")), QVariant(qlonglong(350)));
    QCOMPARE(boxes(), told);
}

// ---- a number taken ---------------------------------------------------------

void TestPastedNumbers::pastedNumberIsTakenWhole_data()
{
    boxColumns();
    QTest::addColumn<PasteWay>("way");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("taken");     // the box's text right after the paste
    QTest::addColumn<QString>("shown");     // once she leaves the box
    QTest::addColumn<QVariant>("value");    // stored once the form has closed
    QTest::addColumn<QString>("fedShown");  // the figure the box feeds, once she leaves; empty for none
    QTest::addColumn<bool>("closedAtOnce");  // she closes the form (Ctrl+W) still in the box; else leaves with Tab

    const auto row = [](const QString& tag, const Box& box, PasteWay way, const char* clip, const char* taken,
                        const char* shown, const QVariant& value, const char* fedShown = "",
                        bool closedAtOnce = false) {
        boxRow(tag, box) << way << QString::fromUtf8(clip) << QString::fromLatin1(taken)
                         << QString::fromLatin1(shown) << value << QString::fromLatin1(fedShown) << closedAtOnce;
    };
    // Each kind of box, with what a report or a spreadsheet writes around
    // a number.
    row("whole number with its thousands point", kRuralArea, PasteWay::ShiftInsert, "1.204", "1204", "1.204",
        qlonglong(1204), "1.204");
    row("whole number in blanks and a line break, from a spreadsheet's cell", kRuralArea, PasteWay::Menu,
        " 12.345 \r\n", "12345", "12.345", qlonglong(12345), "12.345");
    row("whole number that fills the box", kStaff, PasteWay::CtrlV, "1.234.567", "1234567", "1.234.567",
        qlonglong(1234567));
    row("count edited as shown", kCouncillors, PasteWay::MiddleButton, "15,0", "15", "15", qlonglong(15));
    row("money with R$ and one decimal", kIptu, PasteWay::CtrlV, "R$ 1.204,5", "1204,5", "1.204,50", 1204.5,
        "1.204,50");
    row("money with no thousands point", kIptu, PasteWay::Drop, "1204,5", "1204,5", "1.204,50", 1204.5, "1.204,50");
    row("money, the form closed at once", kIptu, PasteWay::CtrlV, "R$ 1.204,5", "1204,5", "", 1204.5, "", true);
    row("money to its last digit", kIptu, PasteWay::InputMethod, "R$\u00A012.345.678.901,99", "12345678901,99",
        "12.345.678.901,99", 12345678901.99, "12.345.678.901,99");
    row("money with zeros past its decimals", kIptu, PasteWay::Menu, "350,500", "350,50", "350,50", 350.5, "350,50");
    row("percentage with its sign", kPassRate, PasteWay::CtrlV, "12,5%", "12,5", "12,50", 12.5);
    row("percentage of 100 with its sign apart", kPassRate, PasteWay::InputMethod, "100 %", "100", "100,00", 100.0);
    row("coefficient", kCoefficient, PasteWay::ShiftInsert, "1,25", "1,25", "1,25", 1.25);
}

void TestPastedNumbers::pastedNumberIsTakenWhole()
{
    QFETCH(PasteWay, way);
    QFETCH(QString, clip);
    QFETCH(QString, taken);
    QFETCH(QString, shown);
    QFETCH(QVariant, value);
    QFETCH(QString, fedShown);
    QFETCH(bool, closedAtOnce);

    // A value she typed before, which the number replaces whole.
    QVERIFY(openAtTheBox(QStringLiteral("7")));
    QVERIFY(paste(way, clip));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(QApplication::focusWidget(), m_box.data());
    QCOMPARE(m_box->text(), taken);
    QCOMPARE(boxes(), QStringList());
    // The figure it feeds follows at once.
    if (!fedShown.isEmpty())
        QCOMPARE(fed(), fedShown);

    if (closedAtOnce) {
        QVERIFY(testing::actOnX(form(), {QStringLiteral("keys ctrl+w")}));
        testing::letEventsRun();
        QVERIFY(!form());
        QCOMPARE(stored(), value);
        QCOMPARE(boxes(), QStringList());
        return;
    }
    QVERIFY(testing::actOnX(form(), {QStringLiteral("keys Tab")}));
    QVERIFY(QApplication::focusWidget() != m_box.data());
    QCOMPARE(m_box->text(), shown);
    QCOMPARE(fed(), fedShown);
    m_desk.closeTheForm();
    QCOMPARE(stored(), value);
    QCOMPARE(boxes(), QStringList());
}

// ---- nothing taken ----------------------------------------------------------

void TestPastedNumbers::pasteRefusedLeavesTheBoxAsItWas_data()
{
    boxColumns();
    QTest::addColumn<PasteWay>("way");
    QTest::addColumn<QString>("held");   // typed into the box first; empty for none
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("shown");  // once she leaves the box
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");

    const auto row = [](const QString& tag, const Box& box, PasteWay way, const char* held, const char* clip,
                        const char* shown, const QVariant& value, const QString& message) {
        boxRow(tag, box) << way << QString::fromLatin1(held) << QString::fromUtf8(clip) << QString::fromLatin1(shown)
                         << value << message;
    };
    row("a decimal comma in a box of whole numbers: never 15", kUrbanArea, PasteWay::Menu, "350", "1,5", "350",
        qlonglong(350), decimalsInWhole(QStringLiteral("1,5")));
    row("more decimals than money keeps", kIptu, PasteWay::ShiftInsert, "350", "1.204,505", "350,00", 350.0,
        tooManyDecimals(QStringLiteral("1.204,505")));
    row("a point that is no thousands point", kIptu, PasteWay::CtrlV, "350", "1204.5", "350,00", 350.0,
        notANumber(QStringLiteral("1204.5")));
    row("letters", kIptu, PasteWay::Drop, "350", "R$ 12 mil", "350,00", 350.0, notANumber(QStringLiteral("R$ 12 mil")));
    row("two cells of a spreadsheet", kStaff, PasteWay::CtrlV, "350", "12\t34", "350", qlonglong(350),
        notANumber(QStringLiteral("12 34")));
    row("a negative number", kUrbanArea, PasteWay::InputMethod, "350", "-1.204", "350", qlonglong(350),
        negative(QStringLiteral("-1.204")));
    row("more digits than the box's limit", kStaff, PasteWay::CtrlV, "350", "12.345.678", "350", qlonglong(350),
        tooLong(QStringLiteral("12.345.678")));
    // Its limit holds until the box is first left, for a paste as for keys.
    row("more digits than the count edited as shown takes", kCouncillors, PasteWay::MiddleButton, "", "1.204", "0",
        qlonglong(0), tooLong(QStringLiteral("1.204")));
    row("more digits than money holds before its comma", kIptu, PasteWay::ShiftInsert, "350", "123.456.789.012",
        "350,00", 350.0, tooLong(QStringLiteral("123.456.789.012")));
    row("more digits than a coefficient holds before its comma", kCoefficient, PasteWay::CtrlV, "1,5", "1.234,5", "1,50",
        1.5, tooLong(QStringLiteral("1.234,5")));
    row("a telephone of nine digits", kTelephone, PasteWay::CtrlV, "33334444", "(11) 98765-4321", "3333-4444",
        QStringLiteral("3333-4444"),
        QStringLiteral("Nada foi colado: o telefone \"(11) 98765-4321\" tem 9 dígitos, e este campo aceita no "
                       "máximo 8."));
    row("a telephone with words", kTelephone, PasteWay::Menu, "33334444", "3333-4444 ramal 2", "3333-4444",
        QStringLiteral("3333-4444"),
        QStringLiteral("Nada foi colado: \"3333-4444 ramal 2\" não é um número de telefone."));
    row("a percentage over 100", kPassRate, PasteWay::CtrlV, "50", "150%", "50,00", 50.0, overHundred("150%"));
    row("a percentage a hundredth over 100", kPassRate, PasteWay::InputMethod, "50", "100,01", "50,00", 50.0,
        overHundred("100,01"));
    row("a number of thousands in a percentage", kPassRate, PasteWay::MiddleButton, "50", "1.204", "50,00", 50.0,
        overHundred("1.204"));
    // The currency belongs to money, the percent sign to percentages: no
    // other box reads a number out of a paste that has them.
    row("a percent sign in a box of whole numbers", kUrbanArea, PasteWay::CtrlV, "350", "5%", "350", qlonglong(350),
        percentOutsidePercentage("5%"));
    row("a percent sign in a money box", kIptu, PasteWay::Menu, "350", "5%", "350,00", 350.0,
        percentOutsidePercentage("5%"));
    row("a percent sign in a coefficient", kCoefficient, PasteWay::Drop, "1,5", "5 %", "1,50", 1.5,
        percentOutsidePercentage("5 %"));
    row("a percent sign in the count edited as shown", kCouncillors, PasteWay::InputMethod, "15", "15%", "15",
        qlonglong(15), percentOutsidePercentage("15%"));
    row("the currency in a percentage", kPassRate, PasteWay::ShiftInsert, "50", "R$ 1.234,56", "50,00", 50.0,
        currencyOutsideMoney("R$ 1.234,56"));
    row("the currency in a count of the public services", kHousing, PasteWay::Drop, "12", "R$ 12", "12",
        qlonglong(12), currencyOutsideMoney("R$ 12"));
    row("the currency in a telephone", kTelephone, PasteWay::InputMethod, "33334444", "R$ 3333-4444", "3333-4444",
        QStringLiteral("3333-4444"), currencyOutsideMoney("R$ 3333-4444"));
    row("the currency in a CEP", kPostcode, PasteWay::CtrlV, "12345678", "R$ 12345-678", "12345-678",
        QStringLiteral("12345-678"), currencyOutsideMoney("R$ 12345-678"));
    row("a percent sign in a C.N.P.J.", kCnpj, PasteWay::Menu, "11222333000181", "11.222.333/0001-81%",
        "11.222.333/0001-81", QStringLiteral("11222333000181"), percentOutsidePercentage("11.222.333/0001-81%"));
}

void TestPastedNumbers::pasteRefusedLeavesTheBoxAsItWas()
{
    QFETCH(PasteWay, way);
    QFETCH(QString, held);
    QFETCH(QString, clip);
    QFETCH(QString, shown);
    QFETCH(QVariant, value);
    QFETCH(QString, message);

    QVERIFY(openAtTheBox(held));
    const QString before = m_box->text();
    const QString fedBefore = fed();
    QVERIFY(paste(way, clip));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    // Told once, and the box is as it was, the figures it feeds too.
    QCOMPARE(boxes(), QStringList{message});
    QCOMPARE(QApplication::focusWidget(), m_box.data());
    QCOMPARE(m_box->text(), before);
    QCOMPARE(fed(), fedBefore);

    QVERIFY(testing::actOnX(form(), {QStringLiteral("keys Tab")}));
    QCOMPARE(m_box->text(), shown);
    QCOMPARE(fed(), fedBefore);
    m_desk.closeTheForm();
    QCOMPARE(stored(), value);
    QCOMPARE(boxes(), QStringList{message});
}

// ---- part of the box's text ---------------------------------------------------

void TestPastedNumbers::pasteGoesOverTheSelectionOrAtTheCaret_data()
{
    boxColumns();
    QTest::addColumn<PasteWay>("way");
    QTest::addColumn<QString>("held");      // typed first; she comes back to it, selected
    QTest::addColumn<QStringList>("keys");  // then what she does (actOnX) before the paste
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("after");    // the box's text right after the paste
    QTest::addColumn<QString>("message");  // empty when the box takes the paste
    QTest::addColumn<QString>("shown");    // once she leaves the box
    QTest::addColumn<QVariant>("value");

    const auto row = [](const char* tag, const Box& box, PasteWay way, const char* held, const QStringList& keys,
                        const char* clip, const char* after, const QString& message, const char* shown,
                        const QVariant& value) {
        boxRow(QString::fromLatin1(tag), box) << way << QString::fromLatin1(held) << keys << QString::fromLatin1(clip)
                                              << QString::fromLatin1(after) << message << QString::fromLatin1(shown)
                                              << value;
    };
    const QStringList caretAtTheEnd{QStringLiteral("keys End")};
    const QStringList caretAtTheStart{QStringLiteral("keys Home")};
    row("9 over the 23 of 1234", kRuralArea, PasteWay::CtrlV, "1234", {QStringLiteral("keys Home Right shift+Right shift+Right")},
        "9", "194", {}, "194", qlonglong(194));
    row("5 between the sevens", kUrbanArea, PasteWay::ShiftInsert, "77", {QStringLiteral("keys End Left")}, "5", "757", {},
        "757", qlonglong(757));
    row("digits after a count's own", kStaff, PasteWay::Menu, "1234", caretAtTheEnd, "567", "1234567", {}, "1.234.567",
        qlonglong(1234567));
    // The points that box shows stay while she is in it: they are no
    // digits of hers.
    row("a digit after the count edited as shown, its points left out", kCouncillors, PasteWay::CtrlV, "120",
        {QStringLiteral("keys End"), QStringLiteral("type 4"), QStringLiteral("keys Tab shift+Tab End")}, "5", "12045",
        {}, "12.045", qlonglong(12045));
    row("the first digit of an amount, the currency before it", kIptu, PasteWay::InputMethod, "1204,5",
        {QStringLiteral("keys Home shift+Right")}, "R$ 9", "9204,50", {}, "9.204,50", 9204.5);
    row("a digit before a coefficient", kCoefficient, PasteWay::Menu, "1,5", caretAtTheStart, "2", "21,50", {}, "21,50",
        21.5);
    row("a digit before a count of the public services", kHousing, PasteWay::ShiftInsert, "12", caretAtTheStart, "3",
        "312", {}, "312", qlonglong(312));
    row("the last four digits of a telephone", kTelephone, PasteWay::CtrlV, "33334444",
        {QStringLiteral("keys End shift+Left shift+Left shift+Left shift+Left")}, "5555", "33335555", {}, "3333-5555",
        QStringLiteral("3333-5555"));
    // Refused for what the box's text would be, and named by it.
    row("a number of thousands after a count's own", kRuralArea, PasteWay::CtrlV, "350", caretAtTheEnd, "1.204", "350",
        notANumber(QStringLiteral("1.204"), QStringLiteral("3501.204")), "350", qlonglong(350));
    row("a digit before a percentage of 50", kPassRate, PasteWay::CtrlV, "50", caretAtTheStart, "1", "50,00",
        overHundred(QStringLiteral("1"), QStringLiteral("150,00")), "50,00", 50.0);
    row("a digit after a count that fills the box", kStaff, PasteWay::ShiftInsert, "1234567", caretAtTheEnd, "8",
        "1234567", tooLong(QStringLiteral("8"), QStringLiteral("12345678")), "1.234.567", qlonglong(1234567));
}

void TestPastedNumbers::pasteGoesOverTheSelectionOrAtTheCaret()
{
    QFETCH(PasteWay, way);
    QFETCH(QString, held);
    QFETCH(QStringList, keys);
    QFETCH(QString, clip);
    QFETCH(QString, after);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QFETCH(QVariant, value);

    QVERIFY(openAtTheBox(held));
    QVERIFY(testing::actOnX(form(), keys));
    QCOMPARE(QApplication::focusWidget(), m_box.data());
    QVERIFY(paste(way, clip));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(QApplication::focusWidget(), m_box.data());
    QCOMPARE(m_box->text(), after);
    const QStringList told = message.isEmpty() ? QStringList() : QStringList{message};
    QCOMPARE(boxes(), told);

    QVERIFY(testing::actOnX(form(), {QStringLiteral("keys Tab")}));
    QCOMPARE(m_box->text(), shown);
    m_desk.closeTheForm();
    QCOMPARE(stored(), value);
    QCOMPARE(boxes(), told);
}

// ---- digit boxes --------------------------------------------------------------

void TestPastedNumbers::digitBoxesTakeTheNumberWithItsPunctuation_data()
{
    boxColumns();
    QTest::addColumn<PasteWay>("way");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("shown");  // once she leaves the box
    QTest::addColumn<QString>("then");   // her actions next (actOnX), before the form closes
    QTest::addColumn<QVariant>("value");

    const auto row = [](const char* tag, const Box& box, PasteWay way, const char* clip, const char* shown,
                        const char* stored, const char* then = "") {
        boxRow(QString::fromLatin1(tag), box) << way << QString::fromLatin1(clip) << QString::fromLatin1(shown)
                                              << QString::fromLatin1(then) << QVariant(QString::fromLatin1(stored));
    };
    row("C.N.P.J.", kCnpj, PasteWay::CtrlV, "11.222.333/0001-81", "11.222.333/0001-81", "11222333000181");
    row("CEP", kPostcode, PasteWay::Menu, "12345-678", "12345-678", "12345-678");
    row("area code", kAreaCode, PasteWay::ShiftInsert, "(11)", "11", "11");
    row("telephone", kTelephone, PasteWay::MiddleButton, "3333-4444", "3333-4444", "3333-4444");
    // The area code has a box of its own: the telephone's eight digits are
    // the number after it.
    row("telephone with its area code", kTelephone, PasteWay::CtrlV, "(11) 3333-4444", "3333-4444", "3333-4444");
    row("telephone of an address with its area code", kBodysTelephone, PasteWay::Menu, "(011) 3210.1234", "3210-1234",
        "1|3210-1234", "click cmdAdicionarFone");
}

void TestPastedNumbers::digitBoxesTakeTheNumberWithItsPunctuation()
{
    QFETCH(PasteWay, way);
    QFETCH(QString, clip);
    QFETCH(QString, shown);
    QFETCH(QString, then);
    QFETCH(QVariant, value);

    QVERIFY(openAtTheBox(QString()));
    QVERIFY(paste(way, clip));
    QCOMPARE(QApplication::focusWidget(), m_box.data());
    QVERIFY(testing::actOnX(form(), {QStringLiteral("keys Tab")}));
    QCOMPARE(m_box->text(), shown);
    if (!then.isEmpty())
        QVERIFY(testing::actOnX(form(), then.split(u'|')));
    m_desk.closeTheForm();
    QCOMPARE(stored(), value);
    QCOMPARE(boxes(), QStringList());
}

// ---- the box of a bank's branches ------------------------------------------

void TestPastedNumbers::bankBranchesTakeAWholeNumber_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("taken");    // empty when refused
    QTest::addColumn<QString>("message");  // empty when taken
    QTest::addColumn<QString>("typed");    // typed next, before the bank is added
    QTest::addColumn<QString>("stored");

    QTest::newRow("a whole number with zero decimals")
        << QStringLiteral("3,00") << QStringLiteral("3") << QString() << QString() << QStringLiteral("1|3");
    QTest::newRow("a decimal comma: never 15, and typing goes on")
        << QStringLiteral("1,5") << QString() << decimalsInWhole(QStringLiteral("1,5")) << QStringLiteral("2")
        << QStringLiteral("1|2");
}

void TestPastedNumbers::bankBranchesTakeAWholeNumber()
{
    // The general information's list of banks: the bank is chosen from the
    // bank list, and the box of its branches takes the focus.
    QFETCH(QString, clip);
    QFETCH(QString, taken);
    QFETCH(QString, message);
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    QVERIFY(m_desk.open(kExercise, QStringLiteral("F011"), QStringLiteral("frmInformacoesGerais")));
    m_box = qobject_cast<TextBox*>(testing::controlNamed(form(), QStringLiteral("txtQtdeAgencias")));
    QVERIFY(m_box);
    testing::showPageOf(form(), m_box);
    m_desk.env().dialogs().answerModal([](QWidget& list) {
        auto* banks = list.findChild<QTreeWidget*>(QStringLiteral("lstvwBancos"));
        const QList<QTreeWidgetItem*> found =
            banks ? banks->findItems(QStringLiteral("0001"), Qt::MatchExactly, 0) : QList<QTreeWidgetItem*>();
        if (found.isEmpty())
            return 0;
        banks->setCurrentItem(found.first());
        QTest::mouseClick(list.findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
        return 1;
    });
    QVERIFY(testing::actOnX(form(), {QStringLiteral("click cmdListaBancos")}));
    QVERIFY(testing::makeActive(*m_desk.window()));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), m_box.data(), testing::kWindowDeadline);

    QVERIFY(testing::pasteOnX(*m_box, testing::PasteWay::CtrlV, clip));
    QCOMPARE(QApplication::focusWidget(), m_box.data());
    QCOMPARE(m_box->text(), taken);
    QCOMPARE(boxes(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!typed.isEmpty())
        QVERIFY(testing::actOnX(form(), {QStringLiteral("type ") + typed}));
    QVERIFY(testing::actOnX(form(), {QStringLiteral("click cmdAdicionarBancos")}));
    m_desk.closeTheForm();
    QCOMPARE(testing::queryRows(QStringLiteral("SELECT CodigoBanco || '|' || QtdeAgencias FROM DadosGeraisBanco")),
             QStringList{stored});
    QCOMPARE(boxes(), message.isEmpty() ? QStringList() : QStringList{message});
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestPastedNumbers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pastednumbers.moc"

// Keys from another habit change nothing in a box, and a box's checks run
// however it is left. A Ctrl+letter typed in a box of any kind (a number,
// money, a percentage, a law number, digits, a date written in a text box,
// free text) leaves what she typed as it is: Ctrl+U does not empty the box,
// Ctrl+K does not cut to its end, Ctrl+D deletes nothing, and the street of
// an address emptied so would clear its number and telephones. A key still
// down when the box is left (a fast typist's roll-over: the last digit held
// while Tab is pressed, a click made or the form ended) is checked in that
// box before it is left: a percentage over 100 is told "O limite de um
// campo percentual é 100%" and the box goes back to 0,00 with her in it,
// and a restos a pagar balance made negative zeroes the box that made it
// so, not the next one, where the key comes up; a form ended so stays open.
// Everything runs in the real main window, the forms opened from its tree,
// on a virtual X display managed by a real window manager (openbox); the
// keys go through the X server (xdotool), the limit's box is Qt's own,
// answered with Enter, and what is stored is read back from the database
// once the form has closed.
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/TextBox.h"
#include "support/ChildRun.h"
#include "support/DeskSteps.h"
#include "support/FocusMoves.h"
#include "support/FormDriver.h"
#include "support/FormTyping.h"
#include "support/TestEnvironment.h"
#include "support/TreeFormDesk.h"
#include "support/WindowManager.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

const QSize kScreen(1366, 768);
const QString kPercentLimit = QStringLiteral("O limite de um campo percentual é 100%");
const QString kRestosNegative = QStringLiteral("O Saldo Final (a + b - c - d - e) não pode ser negativo");

/// A box of the questionnaire as the clerk reaches it from the tree, and
/// where its value is stored.
struct Box {
    const char* exercise;
    const char* node;
    const char* form;
    const char* name;
    const char* storedSql;
};

const Box kLawNumber{"2008", "F013", "frmEducacao", "txtLeiFundoMunicipal", "SELECT LeiFundoMunicipal FROM Educacao"};
const Box kCount{"2008", "F013", "frmEducacao", "txtQtdeMatrEdInfantilCreche_0",
                 "SELECT QtdeMatrEdInfantilCreche FROM EducacaoMunicipio WHERE CodigoResponsavel = 1"};
const Box kRate{"2008", "F013", "frmEducacao", "txtPercentAprovacao_0",
                "SELECT PercentAprovacao FROM EducacaoMunicipio WHERE CodigoResponsavel = 1"};
const Box kMoney{"2008", "P02", "frmEconomicoFinanceiro", "txtValorCredAdicExtra",
                 "SELECT ValorCredAdicExtra FROM AspectoEconFinanceiro"};
const Box kDigits{"2008", "P03", "frmAdministrativo", "txtFax", "SELECT Fax FROM DadosGerais"};
const Box kDateText{"2008", "F011", "frmInformacoesGerais", "txtDataBasePopulacaoUrbana",
                    "SELECT DataBasePopulacaoUrbana FROM DadosGerais"};
const Box kLawDate{"2008", "F013", "frmEducacao", "dtpckrDataLeiFundoMunicipal",
                   "SELECT DataLeiFundoMunicipal FROM Educacao"};
const Box kFreeText{"2008", "F0411", "frmEndereco", "txtComplemento", "SELECT Complemento FROM Endereco"};
const Box kCredit2008{"2008", "P02", "frmEconomicoFinanceiro", "txtPercentAbertCredSuplementar",
                      "SELECT PercentAbertCredSuplementar FROM AspectoEconFinanceiro"};
const Box kCredit2009{"2009", "P02", "frmEconomicoFinanceiroApos2009", "txtPercentAbertCredSuplementar",
                      "SELECT PercentAbertCredSuplementar FROM AspectoEconFinanceiro"};
const Box kRestosCancelled{"2008", "P02", "frmEconomicoFinanceiro", "txtValorDespRPCancRefExerc",
                           "SELECT ValorDespRPCancRefExerc || '|' || ValorDespRPCancRefExercAnt "
                           "FROM AspectoEconFinanceiro"};

/// The columns that name the box of a row, and a row's values of them.
void boxColumns()
{
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("storedSql");
}

QTestData& boxRow(const QString& tag, const Box& box)
{
    return QTest::newRow(qPrintable(tag)) << box.exercise << box.node << box.form << box.name << box.storedSql;
}

}  // namespace

class TestKeysInBoxes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void controlLetterChangesNothing_data();
    void controlLetterChangesNothing();
    void programCommandsWinInABox_data();
    void programCommandsWinInABox();
    void streetKeepsItsBlock_data();
    void streetKeepsItsBlock();
    void keyStillDownIsCheckedInItsBox_data();
    void keyStillDownIsCheckedInItsBox();
    void keyStillDownRecomputesWhatTheBoxFeeds_data();
    void keyStillDownRecomputesWhatTheBoxFeeds();

private:
    /// The row's form opened from the tree, each "box=keys" of `before`
    /// typed into its box, and the row's box shown on its page; false
    /// (after the failed check) otherwise.
    bool openTheRowsForm(const QStringList& before = {});
    QWidget* control(const QString& name) const
    {
        return qobject_cast<QWidget*>(testing::controlNamed(m_desk.form(), name));
    }
    /// The row's value as stored once its form has closed.
    QString stored() const;

    std::unique_ptr<testing::WindowManager> m_windowManager;
    testing::TreeFormDesk m_desk;
};

void TestKeysInBoxes::initTestCase()
{
    m_windowManager = std::make_unique<testing::WindowManager>();
    QVERIFY2(m_windowManager->failure().isEmpty(), qPrintable(m_windowManager->failure()));
}

void TestKeysInBoxes::cleanup()
{
    m_desk.end();
}

bool TestKeysInBoxes::openTheRowsForm(const QStringList& before)
{
    QFETCH(QString, exercise);
    QFETCH(QString, node);
    QFETCH(QString, formName);
    QFETCH(QString, boxName);

    if (!m_desk.open(exercise, node, formName, before))
        return false;
    [&] {
        QWidget* box = control(boxName);
        QVERIFY2(box, qPrintable(boxName));
        testing::showPageOf(m_desk.form(), box);
        QVERIFY(box->isVisible());
    }();
    return !QTest::currentTestFailed();
}

QString TestKeysInBoxes::stored() const
{
    QFETCH(QString, storedSql);
    return frame::db().scalar(storedSql).toString();
}

// ---- a Ctrl+letter ---------------------------------------------------------------

void TestKeysInBoxes::controlLetterChangesNothing_data()
{
    boxColumns();
    QTest::addColumn<QStringList>("before");      // "box=keys" typed first
    QTest::addColumn<QString>("typed");           // into the box once it is clicked
    QTest::addColumn<QStringList>("keys");        // X names, pressed then
    QTest::addColumn<QString>("storedValue");

    const struct {
        const char* kind;
        const Box& box;
        const char* before;
        const char* typed;
        const char* stored;
    } kinds[] = {
        // Education's law: 123 held before, 789 typed over it.
        {"law number", kLawNumber, "txtLeiFundoMunicipal=123", "789", "789"},
        {"count", kCount, "", "4567", "4567"},
        {"percentage", kRate, "", "45,5", "45.5"},
        {"money", kMoney, "", "98765,43", "98765.43"},
        {"digits", kDigits, "", "34567801", "3456-7801"},
        {"date in a text box", kDateText, "", "15/03/2005", "15/03/2005"},
        {"free text", kFreeText, "txtEndereco=RUA DAS FLORES", "SALA 2", "SALA 2"},
    };
    const struct {
        const char* what;
        QStringList keys;
    } letters[] = {
        {"Ctrl+U", {"ctrl+u"}},
        {"Ctrl+K from its start", {"Home", "ctrl+k"}},
        {"Ctrl+D from its start", {"Home", "ctrl+d"}},
    };
    for (const auto& kind : kinds) {
        const QStringList before =
            QString::fromLatin1(kind.before).isEmpty() ? QStringList() : QStringList{QString::fromLatin1(kind.before)};
        for (const auto& letter : letters) {
            boxRow(QStringLiteral("%1, %2").arg(QLatin1String(kind.kind), QLatin1String(letter.what)), kind.box)
                << before << QString::fromLatin1(kind.typed) << letter.keys << QString::fromLatin1(kind.stored);
        }
    }
}

void TestKeysInBoxes::controlLetterChangesNothing()
{
    QFETCH(QString, boxName);
    QFETCH(QStringList, before);
    QFETCH(QString, typed);
    QFETCH(QStringList, keys);
    QFETCH(QString, storedValue);

    QVERIFY(openTheRowsForm(before));
    QVERIFY(testing::actOnX(m_desk.form(), {QStringLiteral("click ") + boxName, QStringLiteral("type ") + typed,
                                     QStringLiteral("keys ") + keys.join(u' '), QStringLiteral("keys Tab")}));
    QVERIFY2(m_desk.boxes().isEmpty(), qPrintable(m_desk.boxes().join(u'\n')));
    m_desk.closeTheForm();
    QCOMPARE(stored(), storedValue);
}

// ---- the street ---------------------------------------------------------------------

// ---- the program's own commands ---------------------------------------------------

void TestKeysInBoxes::programCommandsWinInABox_data()
{
    boxColumns();
    QTest::addColumn<QStringList>("before");  // "box=keys" typed first
    QTest::addColumn<QString>("keys");        // X name
    QTest::addColumn<QString>("action");      // the main window's command it runs
    QTest::addColumn<QString>("answer");      // "modal": the window it opens is closed; "no": leaving declined

    const struct {
        const char* keys;
        const char* action;
        const char* answer;
    } commands[] = {
        {"ctrl+e", "mnuFormExercicio", "modal"},    {"ctrl+p", "mnuFormImprimir", ""},
        {"ctrl+a", "mnuFormGerarArquivo", ""},      {"ctrl+z", "mnuFormPendencias", ""},
        {"ctrl+s", "mnuFormSair", "no"},            {"ctrl+g", "mnuFerrSegurancaGravar", "modal"},
        {"ctrl+r", "mnuFerrRestaurar", "modal"},
    };
    const struct {
        const char* kind;
        const Box& box;
        const char* before;
    } kinds[] = {{"law number", kLawNumber, ""},
                 {"free text", kFreeText, "txtEndereco=RUA DAS FLORES"},
                 {"date picker", kLawDate, ""}};
    for (const auto& kind : kinds) {
        const QStringList before =
            QString::fromLatin1(kind.before).isEmpty() ? QStringList() : QStringList{QString::fromLatin1(kind.before)};
        for (const auto& command : commands) {
            boxRow(QStringLiteral("%1, %2").arg(QLatin1String(kind.kind), QLatin1String(command.keys)), kind.box)
                << before << QString::fromLatin1(command.keys) << QString::fromLatin1(command.action)
                << QString::fromLatin1(command.answer);
        }
    }
}

void TestKeysInBoxes::programCommandsWinInABox()
{
    QFETCH(QString, boxName);
    QFETCH(QStringList, before);
    QFETCH(QString, keys);
    QFETCH(QString, action);
    QFETCH(QString, answer);

    QVERIFY(openTheRowsForm(before));
    // The line she types in: the box, or the picker's.
    QWidget* boxControl = control(boxName);
    QPointer<QLineEdit> box = qobject_cast<QLineEdit*>(boxControl);
    if (!box)
        box = boxControl->findChild<QLineEdit*>();
    QVERIFY(box);
    QVERIFY(testing::actOnX(m_desk.form(), {QStringLiteral("click ") + boxName, QStringLiteral("type 12")}));
    const QString typed = box->text();
    auto* command = m_desk.window()->findChild<QAction*>(action);
    QVERIFY(command && command->isEnabled());
    QSignalSpy ran(command, &QAction::triggered);
    if (answer == u"modal") {
        m_desk.env().dialogs().answerModal([](QWidget& window) {
            window.close();
            return 0;
        });
    } else if (answer == u"no") {
        m_desk.env().dialogs().answerMessage(platform::MsgResult::No);
    }

    QVERIFY(testing::actOnX(m_desk.form(), {QStringLiteral("keys ") + keys}));
    // The command ran once, and the box took nothing of the key (no
    // select-all, no undo, no end of line).
    QCOMPARE(ran.count(), 1);
    QVERIFY(m_desk.env().dialogs().scriptUsed());
    if (box) {
        QCOMPARE(box->text(), typed);
        QVERIFY(!box->hasSelectedText());
    }
}

void TestKeysInBoxes::streetKeepsItsBlock_data()
{
    boxColumns();
    QTest::addColumn<QStringList>("keys");  // X names, pressed in the street

    const Box street{"2008", "F0411", "frmEndereco", "txtEndereco",
                     "SELECT Endereco || '|' || Numero || '|' || (SELECT count(*) FROM OrgaoTelefone) FROM Endereco"};
    boxRow(QStringLiteral("Ctrl+U"), street) << QStringList{QStringLiteral("ctrl+u")};
    boxRow(QStringLiteral("Ctrl+K from its start"), street)
        << QStringList{QStringLiteral("Home"), QStringLiteral("ctrl+k")};
}

void TestKeysInBoxes::streetKeepsItsBlock()
{
    QFETCH(QString, boxName);
    QFETCH(QStringList, keys);

    // The city hall's address with its number and a telephone.
    QVERIFY(openTheRowsForm({QStringLiteral("txtEndereco=RUA DAS FLORES"), QStringLiteral("txtNumero=100")}));
    auto* types = qobject_cast<platform::ComboBox*>(control(QStringLiteral("cmbTipoTelefone")));
    QVERIFY(types);
    QVERIFY(testing::focusInto(types));
    types->setListIndex(1);
    testing::typeInto(m_desk.form(), QStringLiteral("txtDDD"), QStringLiteral("11"));
    testing::typeInto(m_desk.form(), QStringLiteral("txtTelefone"), QStringLiteral("32101234"));
    QVERIFY(testing::actOnX(m_desk.form(), {QStringLiteral("click cmdAdicionarFone")}));

    testing::showPageOf(m_desk.form(), control(boxName));
    QVERIFY(testing::actOnX(m_desk.form(), {QStringLiteral("click ") + boxName, QStringLiteral("keys End"),
                                     QStringLiteral("keys ") + keys.join(u' '), QStringLiteral("keys Tab")}));
    QVERIFY2(m_desk.boxes().isEmpty(), qPrintable(m_desk.boxes().join(u'\n')));
    m_desk.closeTheForm();
    QCOMPARE(stored(), QStringLiteral("RUA DAS FLORES|100|1"));
}

// ---- a key still down as the box is left -------------------------------------------

void TestKeysInBoxes::keyStillDownIsCheckedInItsBox_data()
{
    boxColumns();
    QTest::addColumn<QStringList>("before");   // "box=keys" typed first
    QTest::addColumn<QStringList>("actions");  // through the X server, once the box is clicked
    QTest::addColumn<QString>("told");
    QTest::addColumn<bool>("formStaysOpen");   // the form was ended as the key was still down
    QTest::addColumn<QString>("shown");        // in the box, her still in it
    QTest::addColumn<QString>("storedValue");

    const auto row = [](const QString& tag, const Box& box, const QStringList& before, const QStringList& actions,
                        const QString& told, bool staysOpen, const QString& shown, const QString& value) {
        boxRow(tag, box) << before << actions << told << staysOpen << shown << value;
    };
    // "15", then the "0" still down as Tab goes: 150.
    const QStringList fastTab = {QStringLiteral("type 15"), QStringLiteral("hold 0 keys Tab")};
    row(QStringLiteral("economic, 2.3 %, Tab"), kCredit2008, {}, fastTab, kPercentLimit, false,
        QStringLiteral("0,00"), QStringLiteral("0"));
    row(QStringLiteral("economic from 2009, 2.3 %, Tab"), kCredit2009, {}, fastTab, kPercentLimit, false,
        QStringLiteral("0,00"), QStringLiteral("0"));
    row(QStringLiteral("economic from 2009, 2.3 % of 200, Tab"), kCredit2009, {},
        {QStringLiteral("type 20"), QStringLiteral("hold 0 keys Tab")}, kPercentLimit, false, QStringLiteral("0,00"),
        QStringLiteral("0"));
    row(QStringLiteral("education, approval rate, Tab"), kRate, {}, fastTab, kPercentLimit, false,
        QStringLiteral("0,00"), QStringLiteral("0"));
    // Other ways out with the key still down.
    row(QStringLiteral("economic, 2.3 %, a click on another box"), kCredit2008, {},
        {QStringLiteral("type 15"), QStringLiteral("hold 0 click txtArtLeiReservaContingencia")}, kPercentLimit, false,
        QStringLiteral("0,00"), QStringLiteral("0"));
    row(QStringLiteral("education, approval rate, Shift+Tab"), kRate, {},
        {QStringLiteral("type 15"), QStringLiteral("hold 0 keys shift+Tab")}, kPercentLimit, false,
        QStringLiteral("0,00"), QStringLiteral("0"));
    row(QStringLiteral("economic, 2.3 %, the form closed with Ctrl+W"), kCredit2008, {},
        {QStringLiteral("type 15"), QStringLiteral("hold 0 keys ctrl+w")}, kPercentLimit, true, QStringLiteral("0,00"),
        QStringLiteral("0"));
    row(QStringLiteral("economic, 2.3 %, the form closed with Ctrl+F4"), kCredit2008, {},
        {QStringLiteral("type 15"), QStringLiteral("hold 0 keys ctrl+F4")}, kPercentLimit, true,
        QStringLiteral("0,00"), QStringLiteral("0"));
    row(QStringLiteral("economic, 2.3 %, a click on another page's tab"), kCredit2008, {},
        {QStringLiteral("type 15"), QStringLiteral("hold 0 click tbstrpEconomico:1")}, kPercentLimit, false,
        QStringLiteral("0,00"), QStringLiteral("0"));
    // (a) 50 and (d) 5: (c) of 100 makes the balance negative. The key
    // comes up in (d), which made nothing negative and keeps its 5.
    row(QStringLiteral("economic, restos a pagar (c), Tab"), kRestosCancelled,
        {QStringLiteral("txtValorDespRPInscExercicio=50"), QStringLiteral("txtValorDespRPCancRefExercAnt=5")},
        {QStringLiteral("type 10"), QStringLiteral("hold 0 keys Tab")}, kRestosNegative, false,
        QStringLiteral("0,00"), QStringLiteral("0|5"));
}

void TestKeysInBoxes::keyStillDownIsCheckedInItsBox()
{
    QFETCH(QString, boxName);
    QFETCH(QStringList, before);
    QFETCH(QStringList, actions);
    QFETCH(QString, told);
    QFETCH(bool, formStaysOpen);
    QFETCH(QString, shown);
    QFETCH(QString, storedValue);

    QVERIFY(openTheRowsForm(before));
    auto* box = qobject_cast<platform::TextBox*>(control(boxName));
    {
        // Qt's real boxes, each read and answered with Enter as she does,
        // while the keys still come.
        testing::RecordedDialogs real;
        frame::g().dialogs = &real;
        const auto restore = qScopeGuard([this] { frame::g().dialogs = &m_desk.env().dialogs(); });
        const testing::BoxAnswerer answerer;
        QVERIFY(testing::actOnX(m_desk.form(), QStringList{QStringLiteral("click ") + boxName} + actions));
        // Told once, in that box, and she is still in it, ready to type again.
        QCOMPARE(real.shownText(), QStringLiteral("message: ") + told);
    }
    QVERIFY(m_desk.form());
    if (formStaysOpen)
        QVERIFY(m_desk.form()->isVisible());
    QCOMPARE(QApplication::focusWidget(), box);
    QVERIFY2(box->isVisible(), "the box's page is not shown");
    QCOMPARE(box->text(), shown);
    QCOMPARE(box->selectedText(), shown);
    m_desk.closeTheForm();
    QVERIFY2(m_desk.boxes().isEmpty(), qPrintable(m_desk.boxes().join(u'\n')));
    QCOMPARE(stored(), storedValue);
}

// ---- what a box feeds, a key still down as it is left -------------------------------

void TestKeysInBoxes::keyStillDownRecomputesWhatTheBoxFeeds_data()
{
    boxColumns();
    QTest::addColumn<QString>("keys");     // typed, the last still down as Tab goes
    QTest::addColumn<QString>("fed");      // the control the box's key-up recomputes
    QTest::addColumn<QString>("fedShows");
    QTest::addColumn<QString>("storedValue");

    // The municipality's total area, which the next box does not feed: a
    // total left at zero would write the open issue of a zero area.
    const Box rural{"2008", "F011", "frmInformacoesGerais", "txtAreaRural",
                    "SELECT count(*) FROM Pendencias WHERE Form = 'frmInformacoesGerais' "
                    "AND Descricao = 'Área do Município'"};
    boxRow(QStringLiteral("general information, rural area"), rural)
        << QStringLiteral("123") << QStringLiteral("lblAreaTotal") << QStringLiteral("123") << QStringLiteral("0");
}

void TestKeysInBoxes::keyStillDownRecomputesWhatTheBoxFeeds()
{
    QFETCH(QString, boxName);
    QFETCH(QString, keys);
    QFETCH(QString, fed);
    QFETCH(QString, fedShows);
    QFETCH(QString, storedValue);

    QVERIFY(openTheRowsForm());
    QVERIFY(testing::actOnX(m_desk.form(), {QStringLiteral("click ") + boxName,
                                            QStringLiteral("type ") + keys.chopped(1),
                                            QStringLiteral("hold ") + keys.back() + QStringLiteral(" keys Tab")}));
    QVERIFY(QApplication::focusWidget() != control(boxName));
    QCOMPARE(control(fed)->property("text").toString(), fedShows);
    m_desk.closeTheForm();
    QCOMPARE(stored(), storedValue);
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestKeysInBoxes test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keysinboxes.moc"

// A key still down when a box is left (a fast typist's roll-over: the last
// digit held while Tab is pressed, a click made or the form ended) is
// checked in that box before it is left: a percentage over 100 is told
// "O limite de um campo percentual é 100%" and the box goes back to 0,00
// with her in it, and a restos a pagar balance made negative zeroes the box
// that made it so, not the next one, where the key comes up; a form ended
// so stays open; what the box feeds is recomputed with the key. Everything
// runs in the real main window, the forms opened from its tree, on a
// virtual X display managed by a real window manager (openbox); the keys go
// through the X server (xdotool), the limit's box is Qt's own, answered
// with Enter, and what is stored is read back from the database once the
// form has closed.
#include "frame/Form.h"
#include "frame/Globals.h"
#include "platform/widgets/TextBox.h"
#include "support/BoxKeysDesk.h"
#include "support/ChildRun.h"
#include "support/DeskSteps.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTest>

using testing::Box;
using testing::boxColumns;
using testing::boxRow;
using testing::kRateBox;

namespace {

const QSize kScreen(1366, 768);
const QString kPercentLimit = QStringLiteral("O limite de um campo percentual é 100%");
const QString kRestosNegative = QStringLiteral("O Saldo Final (a + b - c - d - e) não pode ser negativo");

const Box kCredit2008{"2008", "P02", "frmEconomicoFinanceiro", "txtPercentAbertCredSuplementar",
                      "SELECT PercentAbertCredSuplementar FROM AspectoEconFinanceiro"};
const Box kCredit2009{"2009", "P02", "frmEconomicoFinanceiroApos2009", "txtPercentAbertCredSuplementar",
                      "SELECT PercentAbertCredSuplementar FROM AspectoEconFinanceiro"};
const Box kRestosCancelled{"2008", "P02", "frmEconomicoFinanceiro", "txtValorDespRPCancRefExerc",
                           "SELECT ValorDespRPCancRefExerc || '|' || ValorDespRPCancRefExercAnt "
                           "FROM AspectoEconFinanceiro"};

}  // namespace

class TestKeyStillDown : public QObject, private testing::BoxKeysDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(manageDesktop()); }
    void cleanup() { m_desk.end(); }

    void keyStillDownIsCheckedInItsBox_data();
    void keyStillDownIsCheckedInItsBox();
    void keyStillDownRecomputesWhatTheBoxFeeds_data();
    void keyStillDownRecomputesWhatTheBoxFeeds();
};

void TestKeyStillDown::keyStillDownIsCheckedInItsBox_data()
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
    row(QStringLiteral("education, approval rate, Tab"), kRateBox, {}, fastTab, kPercentLimit, false,
        QStringLiteral("0,00"), QStringLiteral("0"));
    // Other ways out with the key still down.
    row(QStringLiteral("economic, 2.3 %, a click on another box"), kCredit2008, {},
        {QStringLiteral("type 15"), QStringLiteral("hold 0 click txtArtLeiReservaContingencia")}, kPercentLimit, false,
        QStringLiteral("0,00"), QStringLiteral("0"));
    row(QStringLiteral("education, approval rate, Shift+Tab"), kRateBox, {},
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

void TestKeyStillDown::keyStillDownIsCheckedInItsBox()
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

void TestKeyStillDown::keyStillDownRecomputesWhatTheBoxFeeds_data()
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

void TestKeyStillDown::keyStillDownRecomputesWhatTheBoxFeeds()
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
    TestKeyStillDown test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keystilldown.moc"

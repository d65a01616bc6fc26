// Keys from another habit change nothing in a box. A Ctrl+letter typed in
// a box of any kind (a number, money, a percentage, a law number, digits, a
// date written in a text box, free text) leaves what she typed as it is:
// Ctrl+U does not empty the box, Ctrl+K does not cut to its end, Ctrl+D
// deletes nothing, and the street of an address emptied so would clear its
// number and telephones. Everything runs in the real main window, the
// forms opened from its tree, on a virtual X display managed by a real
// window manager (openbox); the keys go through the X server (xdotool), and
// what is stored is read back from the database once the form has closed.
#include "platform/widgets/ComboBox.h"
#include "frame/Form.h"
#include "support/BoxKeysDesk.h"
#include "support/ChildRun.h"
#include "support/DeskSteps.h"
#include "support/FocusMoves.h"
#include "support/FormTyping.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QTest>

using testing::Box;
using testing::boxColumns;
using testing::boxRow;
using testing::kCountBox;
using testing::kDateTextBox;
using testing::kDigitsBox;
using testing::kFreeTextBox;
using testing::kLawNumberBox;
using testing::kMoneyBox;
using testing::kRateBox;

namespace {

const QSize kScreen(1366, 768);

}  // namespace

class TestControlLetters : public QObject, private testing::BoxKeysDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(manageDesktop()); }
    void cleanup() { m_desk.end(); }

    void controlLetterChangesNothing_data();
    void controlLetterChangesNothing();
    void streetKeepsItsBlock_data();
    void streetKeepsItsBlock();
};

void TestControlLetters::controlLetterChangesNothing_data()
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
        {"law number", kLawNumberBox, "txtLeiFundoMunicipal=123", "789", "789"},
        {"count", kCountBox, "", "4567", "4567"},
        {"percentage", kRateBox, "", "45,5", "45.5"},
        {"money", kMoneyBox, "", "98765,43", "98765.43"},
        {"digits", kDigitsBox, "", "34567801", "3456-7801"},
        {"date in a text box", kDateTextBox, "", "15/03/2005", "15/03/2005"},
        {"free text", kFreeTextBox, "txtEndereco=RUA DAS FLORES", "SALA 2", "SALA 2"},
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

void TestControlLetters::controlLetterChangesNothing()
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

void TestControlLetters::streetKeepsItsBlock_data()
{
    boxColumns();
    QTest::addColumn<QStringList>("keys");  // X names, pressed in the street

    const Box street{"2008", "F0411", "frmEndereco", "txtEndereco",
                     "SELECT Endereco || '|' || Numero || '|' || (SELECT count(*) FROM OrgaoTelefone) FROM Endereco"};
    boxRow(QStringLiteral("Ctrl+U"), street) << QStringList{QStringLiteral("ctrl+u")};
    boxRow(QStringLiteral("Ctrl+K from its start"), street)
        << QStringList{QStringLiteral("Home"), QStringLiteral("ctrl+k")};
}

void TestControlLetters::streetKeepsItsBlock()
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

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestControlLetters test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_controlletters.moc"

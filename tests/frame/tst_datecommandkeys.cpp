// Ctrl with a letter (Qt's line editing commands, and a letter neither the
// window nor the form holds) changes nothing in a date picker, whether a
// date is being typed or held: the text stays as it was, nothing is told,
// and the clerk goes on as if she had not pressed it; copy and cut copy the
// text selected, cut taking nothing away. Everything runs in the real main
// window, the forms opened from its tree, on a virtual X display managed by
// a real window manager (openbox); the keys go through the X server
// (xdotool) to the focused control, and the stored date is read back from
// the database once the form has closed.
#include "frame/Form.h"
#include "support/ChildRun.h"
#include "support/DatePickerDesk.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <iterator>

using namespace testing;

namespace {

const QSize kScreen(1366, 768);
/// What the clipboard holds before she presses a command key in a picker.
const QString kClipboardBefore = QStringLiteral("texto copiado antes");

}  // namespace

class TestDateCommandKeys : public QObject, private DatePickerDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(manageDesktop()); }
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void commandKeysChangeNothing_data();
    void commandKeysChangeNothing();
};

void TestDateCommandKeys::commandKeysChangeNothing_data()
{
    pickerColumns();
    QTest::addColumn<QString>("key");     // X key name
    QTest::addColumn<bool>("typing");     // "16/03" being typed; else the date held, its day selected
    QTest::addColumn<QString>("copied");  // the clipboard after the key

    const Picker* pickers[] = {&kEducationPicker, &kHealthPicker, &kEconomicPicker, &kAdministrativePicker,
                               &kMandatePicker};
    int next = 0;
    const auto row = [&](const char* what, const char* key, bool typing, const QString& copied) {
        const Picker& picker = *pickers[next++ % std::size(pickers)];
        pickerRow(QStringLiteral("%1, %2").arg(QLatin1String(what), typing ? QStringLiteral("a date being typed")
                                                                          : QStringLiteral("the date held")),
                  picker)
            << QString::fromLatin1(key) << typing << copied;
    };
    // Qt's line editing commands on this platform, and another letter with
    // Ctrl that neither the window nor the form holds.
    for (const bool typing : {true, false}) {
        row("Ctrl+U", "ctrl+u", typing, kClipboardBefore);
        row("Ctrl+K", "ctrl+k", typing, kClipboardBefore);
    }
    row("Ctrl+H", "ctrl+h", true, kClipboardBefore);
    row("Ctrl+D", "ctrl+d", true, kClipboardBefore);
    row("Ctrl+Y", "ctrl+y", true, kClipboardBefore);
    row("Ctrl+Shift+Z", "ctrl+shift+z", true, kClipboardBefore);
    row("Ctrl+B", "ctrl+b", true, kClipboardBefore);
    // Copy and cut copy what is selected: the year she is to type, or the
    // day she came back to; cut takes nothing away.
    row("Ctrl+C", "ctrl+c", true, QStringLiteral("2007"));
    row("Ctrl+Insert", "ctrl+Insert", true, QStringLiteral("2007"));
    for (const bool typing : {true, false}) {
        const QString selected = typing ? QStringLiteral("2007") : QStringLiteral("10");
        row("Ctrl+X", "ctrl+x", typing, selected);
        row("Shift+Delete", "shift+Delete", typing, selected);
    }
}

void TestDateCommandKeys::commandKeysChangeNothing()
{
    QFETCH(QString, key);
    QFETCH(bool, typing);
    QFETCH(QString, copied);

    QVERIFY(openAtThePicker());
    holdADateAndComeBack();
    if (QTest::currentTestFailed())
        return;
    if (typing)
        QVERIFY(typeOnX(QStringLiteral("16/03")));
    const QString before = shown();
    QApplication::clipboard()->setText(kClipboardBefore);
    QVERIFY(pressOnX({key}));
    QCOMPARE(shown(), before);
    QCOMPARE(QApplication::clipboard()->text(), copied);
    QCOMPARE(QApplication::focusWidget(), m_picker.data());
    QCOMPARE(boxes(), QStringList());
    QCOMPARE(held(), kDateHeldBefore);

    // She goes on as if she had not pressed it.
    const QString date = typing ? QStringLiteral("16/03/2006") : kDateHeldBefore;
    QVERIFY(typeOnX(typing ? QStringLiteral("/2006\t") : QStringLiteral("\t")));
    QCOMPARE(QApplication::focusWidget(), m_next.data());
    QCOMPARE(held(), date);
    closeTheForm();
    QCOMPARE(stored(), date);
    QCOMPARE(boxes(), QStringList());
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestDateCommandKeys test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_datecommandkeys.moc"

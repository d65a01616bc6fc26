// A date the date picker cannot hold as typed (a day its month has not, a
// part of zero, a year of three digits) brings the box "Data inválida !"
// once, keeps the clerk in the picker on its page, and leaves the date held
// before: a good date typed next is stored; a form closed then refuses it
// again and stays open, and once she drops what she typed (Escape) it
// stores the date held before. A key or a click that would take her to
// another page keeps her on the picker's page the same way. Everything runs
// in the real main window, the forms opened from its tree, on a virtual X
// display managed by a real window manager (openbox); the keys go through
// the X server (xdotool) to the focused control, and the stored date is
// read back from the database once the form has closed.
#include "frame/Form.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TabStrip.h"
#include "support/ChildRun.h"
#include "support/DatePickerDesk.h"
#include "support/DeskSteps.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"

#include <QApplication>
#include <QTest>

using namespace testing;

namespace {

const QSize kScreen(1366, 768);

}  // namespace

class TestDateRefused : public QObject, private DatePickerDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(manageDesktop()); }
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void refusedDateKeepsHerInThePicker_data();
    void refusedDateKeepsHerInThePicker();
    void otherPageKeepsARefusedDate_data();
    void otherPageKeepsARefusedDate();
};

void TestDateRefused::refusedDateKeepsHerInThePicker_data()
{
    pickerColumns();
    QTest::addColumn<QString>("keys");
    QTest::addColumn<Then>("then");

    const struct {
        const char* what;
        const Picker& picker;
        const char* keys;
    } refused[] = {
        {"a day February has not", kHealthPicker, "31/02/2008"},
        {"day, month and year of zero", kEducationPicker, "00/00/0000"},
        {"a year of three digits", kMandatePicker, "1/3/200"},
    };
    for (const auto& r : refused) {
        pickerRow(QStringLiteral("%1, then a good date").arg(QLatin1String(r.what)), r.picker)
            << QString::fromLatin1(r.keys) << Then::TypesAGoodDate;
        pickerRow(QStringLiteral("%1, then the form closed").arg(QLatin1String(r.what)), r.picker)
            << QString::fromLatin1(r.keys) << Then::ClosesTheForm;
    }
}

void TestDateRefused::refusedDateKeepsHerInThePicker()
{
    QFETCH(QString, keys);
    QFETCH(Then, then);

    QVERIFY(openAtThePicker());
    // A date held first, then the clerk comes back to the picker.
    QVERIFY(typeOnX(kDateHeldBefore + u'\t'));
    QCOMPARE(QApplication::focusWidget(), m_next.data());
    QVERIFY(pressOnX({QStringLiteral("shift+Tab")}));
    QCOMPARE(QApplication::focusWidget(), m_picker.data());

    QVERIFY(typeOnX(keys + u'\t'));
    QCOMPARE(boxes(), QStringList{kDateRefused});
    QCOMPARE(QApplication::focusWidget(), m_picker.data());
    QCOMPARE(held(), kDateHeldBefore);

    afterTheRefusal(then);
}

void TestDateRefused::otherPageKeepsARefusedDate_data()
{
    pickerColumns();
    QTest::addColumn<QString>("pageKey");  // empty: a click on the next page's tab
    pickerRow(QStringLiteral("Ctrl+Tab"), kEducationPicker) << QStringLiteral("ctrl+Tab");
    pickerRow(QStringLiteral("Ctrl+PageDown"), kEducationPicker) << QStringLiteral("ctrl+Next");
    pickerRow(QStringLiteral("a click on the next page's tab"), kEducationPicker) << QString();
}

void TestDateRefused::otherPageKeepsARefusedDate()
{
    // The key or the click takes the focus to the tab strip first: the
    // refused date keeps the page, once.
    QFETCH(QString, pageKey);

    QVERIFY(openAtThePicker());
    auto* pages = m_form->findChild<platform::TabControl*>();
    QVERIFY(pages);
    const int page = pages->currentPage();
    const auto toTheNextPage = [&] {
        return pageKey.isEmpty()
            ? clickOn(*pages->tabBar(), platform::tabRectOf(pages->tabBar(), page + 1).center()) && inputHandled()
            : pressOnX({pageKey});
    };
    QVERIFY(typeOnX(QStringLiteral("31/02/2008")));
    QVERIFY(toTheNextPage());
    QCOMPARE(boxes(), QStringList{kDateRefused});
    QCOMPARE(pages->currentPage(), page);
    QCOMPARE(QApplication::focusWidget(), m_picker.data());

    // A good date then goes with her to the next page.
    QVERIFY(typeOnX(QStringLiteral("15/03/2005")));
    // Her next click comes once she has read the box, not as the second
    // click of a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QVERIFY(toTheNextPage());
    QCOMPARE(pages->currentPage(), page + 1);
    QCOMPARE(boxes(), QStringList{kDateRefused});
    closeTheForm();
    QCOMPARE(stored(), QStringLiteral("15/03/2005"));
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestDateRefused test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_daterefused.moc"

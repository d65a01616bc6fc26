/*
 * Checks the spin arrows paired with a text box buddy: stepping by arrows and keys within a range,
 * clamping, where a step starts, Enter reaching the default button, and the arrows' height. Each
 * test builds a Pair whose layout holds both widgets. setBuddy ties the arrows to the buddy, whose
 * text every value change is expected to rewrite.
 */
#include "platform/widgets/TextBox.h"
#include "platform/widgets/UpDown.h"
#include "support/ShowWindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using platform::TextBox;
using platform::UpDown;

namespace {

/// A buddy box and its arrows, as a form lays them out.
struct Pair {
    Pair()
    {
        auto* layout = new QHBoxLayout(&widget);
        buddy = new TextBox(&widget);
        upDown = new UpDown(&widget);
        layout->addWidget(buddy);
        layout->addWidget(upDown);
        upDown->setBuddy(buddy);
    }
    QWidget widget;
    TextBox* buddy = nullptr;
    UpDown* upDown = nullptr;
};

}  // namespace

class TestUpDown : public QObject {
    Q_OBJECT
private slots:
    void arrowsAndKeys_data();
    void arrowsAndKeys();
    void rangeHoldsTheValue();
    void typedBuddyNumberIsWhereTheStepStarts();
    void enterPressesTheDefaultButton();
    void arrowsAsHighAsTheirBuddy();
};

void TestUpDown::arrowsAndKeys_data()
{
    QTest::addColumn<int>("increment");
    QTest::addColumn<int>("start");
    // u/d: click on the up/down arrow; U/D: Up/Down key on the control;
    // b/B: Down/Up key in the buddy.
    QTest::addColumn<QString>("actions");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("changes");

    QTest::newRow("up arrow") << 1 << 2000 << "u" << 2001 << 1;
    QTest::newRow("down arrow") << 1 << 2000 << "d" << 1999 << 1;
    QTest::newRow("keys on the control") << 1 << 2000 << "UUD" << 2001 << 3;
    QTest::newRow("keys in the buddy") << 1 << 2000 << "bbB" << 1999 << 3;
    // From 2004 the first click reaches the 2005 maximum. The two later presses still emit upClick
    // but change nothing, so changes is 1 while ups counts 3.
    QTest::newRow("stops at the highest") << 1 << 2004 << "uuU" << 2005 << 1;
    QTest::newRow("stops at the lowest") << 1 << 1998 << "ddD" << 1997 << 1;
    // 2000 → 2003 → 2006, which is clamped to 2005, making two changes.
    QTest::newRow("increment") << 3 << 2000 << "uu" << 2005 << 2;
    // Increment 3 from 1999 would give 1996; the value clamps to the 1997 minimum instead of
    // staying put.
    QTest::newRow("increment held at the lowest") << 3 << 1999 << "d" << 1997 << 1;
}

void TestUpDown::arrowsAndKeys()
{
    QFETCH(int, increment);
    QFETCH(int, start);
    QFETCH(QString, actions);
    QFETCH(int, expected);
    QFETCH(int, changes);

    Pair pair;
    UpDown* upDown = pair.upDown;
    upDown->setRange(1997, 2005);
    upDown->setIncrement(increment);
    upDown->setValue(start);
    QCOMPARE(pair.buddy->text(), QString::number(start));
    // The arrows need a shown, active window so that clicks and key presses reach them.
    QVERIFY(testing::showActive(pair.widget));

    QSignalSpy changed(upDown, &UpDown::change);
    QSignalSpy ups(upDown, &UpDown::upClick);
    QSignalSpy downs(upDown, &UpDown::downClick);
    int upCount = 0;
    int downCount = 0;
    for (const QChar action : actions) {
        switch (action.toLatin1()) {
        case 'u':
            QTest::mouseClick(upDown->upButton(), Qt::LeftButton);
            break;
        case 'd':
            QTest::mouseClick(upDown->downButton(), Qt::LeftButton);
            break;
        case 'U':
        case 'D':
            upDown->setFocus();
            QTest::keyClick(upDown, action == u'U' ? Qt::Key_Up : Qt::Key_Down);
            break;
        case 'B':
        case 'b':
            pair.buddy->setFocus();
            QTest::keyClick(pair.buddy, action == u'B' ? Qt::Key_Up : Qt::Key_Down);
            break;
        }
        (action.toLower() == u'u' || action == u'B' ? upCount : downCount)++;
    }
    QCOMPARE(upDown->value(), expected);
    QCOMPARE(pair.buddy->text(), QString::number(expected));
    QCOMPARE(changed.count(), changes);
    QCOMPARE(ups.count(), upCount);
    QCOMPARE(downs.count(), downCount);
}

void TestUpDown::rangeHoldsTheValue()
{
    Pair pair;
    UpDown* upDown = pair.upDown;
    upDown->setRange(1997, 2008);
    upDown->setValue(2008);
    // Values outside the range are clamped, not refused: 2050 gives 2008 and 1900 gives 1997.
    upDown->setValue(2050);
    QCOMPARE(upDown->value(), 2008);
    upDown->setValue(1900);
    QCOMPARE(upDown->value(), 1997);
    QCOMPARE(pair.buddy->text(), QStringLiteral("1997"));
    // A narrower range brings the value inside it, and the buddy follows.
    upDown->setValue(2008);
    upDown->setRange(1997, 2005);
    QCOMPARE(upDown->value(), 2005);
    QCOMPARE(pair.buddy->text(), QStringLiteral("2005"));
    // With the bounds reversed, both collapse to the first one given, 2010, and the value moves
    // there.
    upDown->setRange(2010, 2000);
    QCOMPARE(upDown->min(), 2010);
    QCOMPARE(upDown->max(), 2010);
    QCOMPARE(upDown->value(), 2010);
}

void TestUpDown::typedBuddyNumberIsWhereTheStepStarts()
{
    Pair pair;
    pair.upDown->setRange(0, 100);
    pair.upDown->setValue(10);
    QVERIFY(testing::showActive(pair.widget));
    pair.buddy->setFocus();
    pair.buddy->selectAll();
    // The typed text replaces the selected value, so the Up key steps from 40 and gives 41.
    QTest::keyClicks(pair.buddy, QStringLiteral("40"));
    QTest::keyClick(pair.buddy, Qt::Key_Up);
    QCOMPARE(pair.upDown->value(), 41);
    QCOMPARE(pair.buddy->text(), QStringLiteral("41"));

    // A disabled buddy only shows the value: the arrows start from it.
    pair.buddy->setText(QStringLiteral("70"));
    pair.buddy->setEnabled(false);
    // With the buddy disabled, its text 70 is ignored. The step starts from the held value 41, and
    // the buddy is rewritten to 42.
    QTest::mouseClick(pair.upDown->upButton(), Qt::LeftButton);
    QCOMPARE(pair.upDown->value(), 42);
    QCOMPARE(pair.buddy->text(), QStringLiteral("42"));
}

void TestUpDown::enterPressesTheDefaultButton()
{
    Pair pair;
    auto* ok = new QPushButton(QStringLiteral("&OK"), &pair.widget);
    pair.widget.layout()->addWidget(ok);
    ok->setDefault(true);
    QSignalSpy clicked(ok, &QPushButton::clicked);
    QVERIFY(testing::showActive(pair.widget));
    pair.upDown->setFocus();
    // Return pressed on the arrows is expected to reach the form's default button exactly once.
    QTest::keyClick(pair.upDown, Qt::Key_Return);
    QCOMPARE(clicked.count(), 1);
}

void TestUpDown::arrowsAsHighAsTheirBuddy()
{
    Pair pair;
    pair.widget.layout()->setSpacing(0);
    QVERIFY(testing::showActive(pair.widget));
    // The arrows take their height from the buddy's size hint, not from the space the layout
    // offers.
    QCOMPARE(pair.upDown->height(), pair.buddy->sizeHint().height());
    QVERIFY(pair.upDown->height() <= pair.buddy->height());
    QVERIFY(pair.upDown->upButton()->height() > 0);
    // The two arrow buttons split the control's height between them with nothing left over.
    QCOMPARE(pair.upDown->upButton()->height() + pair.upDown->downButton()->height(), pair.upDown->height());
}

QTEST_MAIN(TestUpDown)
#include "tst_updown.moc"

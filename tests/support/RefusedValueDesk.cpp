#include "support/RefusedValueDesk.h"

#include "support/WindowManager.h"

#include <QTest>

namespace testing {

void RefusedValueDesk::refusedValueColumns()
{
    QTest::addColumn<int>("refusal");
    QTest::addColumn<Door>("door");
    QTest::addColumn<bool>("mends");
}

void RefusedValueDesk::refusedValueRow(int refusal, Door door, bool mends)
{
    QTest::addRow("%s, %s, then %s", refusals()[refusal].tag, doorRow(door).tag, mends ? "mended" : "emptied")
        << refusal << door << mends;
}

void RefusedValueDesk::refusedValueKeepsTheForm()
{
    QFETCH(int, refusal);
    QFETCH(Door, door);
    QFETCH(bool, mends);
    const Refusal& r = refusals()[refusal];
    const Door d = door;

    QVERIFY(openAtTheBox(r));
    const QString storedBefore = stored(r.storedSql);
    const QString heldBefore = heldByPicker();
    QVERIFY(typeText(QString::fromLatin1(r.keys)) && inputHandled());
    QCOMPARE(shownIn(m_box), QString::fromLatin1(r.shown));
    QCOMPARE(m_dialogs->shownText(), QString());

    // She ends the form: the box tells her once, and keeps her.
    QVERIFY(endTheForm(d));
    QVERIFY(settled());
    QVERIFY(refusedOnce(r, storedBefore));

    // She mends the value or empties the box, and ends the form again.
    QVERIFY(mendsOrEmpties(r, mends ? Next::Mends : Next::Empties, d, heldBefore));
}

}  // namespace testing

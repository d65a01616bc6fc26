#include "support/RefusedValueDesk.h"

#include "support/WindowManager.h"

#include <QTest>

#include <algorithm>

namespace testing {

void RefusedValueDesk::refusedValueRows(std::initializer_list<Door> doors)
{
    QTest::addColumn<int>("refusal");
    QTest::addColumn<int>("door");
    QTest::addColumn<bool>("mends");  // else she empties the box
    const auto refusals = testing::refusals();
    const auto all = testing::doors();
    for (int r = 0; r < int(refusals.size()); ++r) {
        for (int d = 0; d < int(all.size()); ++d) {
            if (std::find(doors.begin(), doors.end(), all[d].door) == doors.end())
                continue;
            const bool mends = (r + d) % 2 == 0;
            QTest::addRow("%s, %s, then %s", refusals[r].tag, all[d].tag, mends ? "mended" : "emptied")
                << r << d << mends;
        }
    }
}

void RefusedValueDesk::refusedValueKeepsTheForm()
{
    QFETCH(int, refusal);
    QFETCH(int, door);
    QFETCH(bool, mends);
    const Refusal& r = refusals()[refusal];
    const Door d = doors()[door].door;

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

/*
 * Tests the swappable pump behind doEvents: by default it runs queued calls, a pump given to
 * setEventPump runs in its place, and an empty one brings the real pump back while returning the
 * one it replaced. cleanup resets the pump so no replacement leaks into the next test.
 */
#include "platform/widgets/Events.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

using platform::doEvents;
using platform::setEventPump;

class TestEvents : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void realPumpRunsQueuedCalls();
    void replacedPumpRunsInsteadOfTheRealOne();
    void emptyPumpBringsTheRealOneBack();
};

void TestEvents::cleanup()
{
    setEventPump({});
}

void TestEvents::realPumpRunsQueuedCalls()
{
    bool ran = false;
    QTimer::singleShot(0, this, [&] { ran = true; });
    doEvents();
    QVERIFY(ran);
}

void TestEvents::replacedPumpRunsInsteadOfTheRealOne()
{
    int pumps = 0;
    // setEventPump returns the pump it replaced; cleanup left none, so the result is empty.
    QVERIFY(!setEventPump([&] { ++pumps; }));
    bool ran = false;
    QTimer::singleShot(0, this, [&] { ran = true; });
    doEvents();
    doEvents();
    QCOMPARE(pumps, 2);
    QVERIFY(!ran);
    // The replacing pump left the queue alone, so the zero-delay call waits for this real pass.
    QCoreApplication::processEvents();
    QVERIFY(ran);
}

void TestEvents::emptyPumpBringsTheRealOneBack()
{
    int pumps = 0;
    setEventPump([&] { ++pumps; });
    const platform::EventPump previous = setEventPump({});
    QVERIFY(previous);
    previous();
    QCOMPARE(pumps, 1);

    bool ran = false;
    QTimer::singleShot(0, this, [&] { ran = true; });
    doEvents();
    QVERIFY(ran);
    QCOMPARE(pumps, 1);
}

QTEST_GUILESS_MAIN(TestEvents)
#include "tst_events.moc"

/*
 * Checks the conversions between twips and screen pixels or device dots through data-driven rows.
 * The pixel rows fit 15 twips per pixel with any remainder dropped. Each device row must convert
 * both ways.
 */
#include "platform/widgets/Twips.h"

#include <QTest>

class TestTwips : public QObject {
    Q_OBJECT

private slots:
    void toPixels_data();
    void toPixels();
    void toAndFromDevice_data();
    void toAndFromDevice();
};

void TestTwips::toPixels_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("one pixel") << 15 << 1;
    QTest::newRow("less than a pixel") << 14 << 0;
    QTest::newRow("an inch") << 1440 << 96;
    QTest::newRow("bank number column") << 1200 << 80;
    // 3500 / 15 = 233.33, and the fraction is dropped, giving 233.
    QTest::newRow("part of a pixel dropped") << 3500 << 233;
    QTest::newRow("municipality column") << 3150 << 210;
}

void TestTwips::toPixels()
{
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(platform::twipsToPixels(twips), pixels);
}

void TestTwips::toAndFromDevice_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<double>("dots");
    QTest::newRow("an inch on a printer") << 1440.0 << 600.0 << 600.0;
    QTest::newRow("half an inch at 72 dpi") << 720.0 << 72.0 << 36.0;
    QTest::newRow("a point at 1200 dpi") << 20.0 << 1200.0 << (1200.0 / 72.0);
    QTest::newRow("nothing") << 0.0 << 300.0 << 0.0;
}

void TestTwips::toAndFromDevice()
{
    QFETCH(double, twips);
    QFETCH(double, dpi);
    QFETCH(double, dots);
    // The rows scale by dpi / 1440: 720 × 72 / 1440 = 36. The next line checks that the reverse
    // gives back the twips.
    QCOMPARE(platform::twipsToDots(twips, dpi), dots);
    QCOMPARE(platform::dotsToTwips(dots, dpi), twips);
}

// No application object is created, and the conversions run without one.
QTEST_APPLESS_MAIN(TestTwips)
#include "tst_twips.moc"

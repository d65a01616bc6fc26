// The fixed-pitch font of lists, report boxes and printed listings, on this
// machine and on machines with other sets of fonts. Those machines are made
// by running this test again with a fontconfig set-up that sees only some
// of the installed font folders.
#include "platform/print/LinePrinter.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/RichTextBox.h"
#include "support/ChildRun.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kLiberation = QStringLiteral("/usr/share/fonts/truetype/liberation");
const QString kNoto = QStringLiteral("/usr/share/fonts/truetype/noto");
const QString kUrw = QStringLiteral("/usr/share/fonts/opentype/urw-base35");
const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu");

/// The Debian package that puts fonts into a folder of the cases: each is
/// installed by tools/install-deps.sh, so that the machines the cases make
/// are the machines they are named after.
QString packageOf(const QString& folder)
{
    if (folder == kLiberation)
        return QStringLiteral("fonts-liberation");
    if (folder == kNoto)
        return QStringLiteral("fonts-noto-mono");
    if (folder == kUrw)
        return QStringLiteral("fonts-urw-base35");
    return QStringLiteral("fonts-dejavu-core");
}

/// Why a folder of a case cannot give the case its fonts, "" when it can.
QString missingFonts(const QString& folder)
{
    const QStringList fonts =
        QDir(folder).entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files);
    if (!fonts.isEmpty())
        return {};
    return QStringLiteral("%1 holds no font: %2 is not installed (tools/install-deps.sh installs it)")
        .arg(folder, packageOf(folder));
}

/// Why a font does not line up columns, "" when it does.
QString columnFault(const QFont& font, const QPaintDevice* device = nullptr)
{
    const QFontInfo info(font);
    if (!info.fixedPitch() || !QFontDatabase::isFixedPitch(info.family()))
        return info.family() + QStringLiteral(" is not fixed pitch");
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    const double narrow = metrics.horizontalAdvance(QStringLiteral("iiiiiiiiii"));
    const double wide = metrics.horizontalAdvance(QStringLiteral("MMMMMMMMMM"));
    const double digits = metrics.horizontalAdvance(QStringLiteral("1234567890"));
    if (qAbs(narrow - wide) > 0.01 || qAbs(digits - wide) > 0.01)
        return info.family() + QStringLiteral(": letters of different widths");
    return {};
}

/// A fontconfig set-up that sees only the given font folders; a scan rule
/// may give Liberation Mono the family name "Courier New", as on a machine
/// where Courier New itself is installed.
bool writeFontConfig(const QString& path, const QString& cacheDir, const QStringList& folders,
                     bool liberationAsCourierNew)
{
    QString text = QStringLiteral(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
        "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n");
    for (const QString& folder : folders)
        text += QStringLiteral("  <dir>%1</dir>\n").arg(folder);
    text += QStringLiteral("  <cachedir>%1</cachedir>\n").arg(cacheDir);
    if (liberationAsCourierNew) {
        text += QStringLiteral(
            "  <match target=\"scan\">\n"
            "    <test name=\"family\"><string>Liberation Mono</string></test>\n"
            "    <edit name=\"family\" mode=\"assign\" binding=\"same\"><string>Courier New</string></edit>\n"
            "  </match>\n");
    }
    text += QStringLiteral("</fontconfig>\n");
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0;
}

}  // namespace

class TestFonts : public QObject {
    Q_OBJECT

private slots:
    void everyListLinesUpColumns();
    void otherMachines_data();
    void otherMachines();
    void otherNamesAreLeftAlone();
};

void TestFonts::everyListLinesUpColumns()
{
    const QString family = platform::fixedPitchFamily();
    // The parent run reads the family chosen on the machine it made.
    qInfo().noquote() << QStringLiteral("fixed-pitch family: [%1]").arg(family);
    QCOMPARE(platform::fixedPitchFont().pointSizeF(), 8.25);
    QCOMPARE(platform::fixedPitchFont(11).pointSizeF(), 11.0);

    platform::ListBox listBox;
    platform::ListView listView;
    platform::RichTextBox reportBox;
    for (const QWidget* control : {static_cast<QWidget*>(&listBox), static_cast<QWidget*>(&listView),
                                   static_cast<QWidget*>(&reportBox)}) {
        const QString fault = columnFault(control->font());
        QVERIFY2(fault.isEmpty(), qPrintable(QString::fromLatin1(control->metaObject()->className())
                                             + QStringLiteral(": ") + fault));
    }

    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("listagem.pdf")));
    platform::LinePrinter printer(pdf);
    QString fault = columnFault(printer.font(), &pdf);
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("printer: ") + fault));
    // The listings name the font they print in.
    printer.setFontName(QStringLiteral("Courier New"));
    fault = columnFault(printer.font(), &pdf);
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("printer after \"Courier New\": ") + fault));
    QCOMPARE(printer.font().family(), family);
    // The family named is the one the lists get, not a stand-in.
    QCOMPARE(QFontInfo(platform::fixedPitchFont()).family(), family);
}

void TestFonts::otherMachines_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<bool>("courierNewInstalled");
    // The family the lists must get; empty: any fixed-pitch family.
    QTest::addColumn<QString>("expected");

    QTest::newRow("Courier New installed, beside Noto Sans Mono")
        << QStringList{kLiberation, kNoto, kDejaVu} << true << QStringLiteral("Courier New");
    QTest::newRow("Liberation Mono beside Noto Sans Mono and URW fonts")
        << QStringList{kNoto, kUrw, kLiberation, kDejaVu} << false << QStringLiteral("Liberation Mono");
    QTest::newRow("Liberation Mono and no other font")
        << QStringList{kLiberation} << false << QStringLiteral("Liberation Mono");
    QTest::newRow("Noto Sans Mono and DejaVu, no Liberation")
        << QStringList{kNoto, kDejaVu} << false << QString();
    QTest::newRow("Noto Sans Mono and URW fonts, no Liberation")
        << QStringList{kNoto, kUrw} << false << QString();
}

void TestFonts::otherMachines()
{
    QFETCH(QStringList, folders);
    QFETCH(bool, courierNewInstalled);
    QFETCH(QString, expected);

    // Liberation Mono is installed with the program; the others show what
    // the choice must hold against. A folder without its fonts would make a
    // machine with no font at all, not the one the case is named after.
    for (const QString& folder : folders) {
        const QString missing = missingFonts(folder);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("fonts.conf"));
    QVERIFY(writeFontConfig(config, dir.filePath(QStringLiteral("cache")), folders, courierNewInstalled));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FONTCONFIG_FILE"), config);
    const testing::ChildRun run = testing::runTestFunction(QStringLiteral("everyListLinesUpColumns"), env);
    QVERIFY2(run.passed, qPrintable(run.output));
    const QRegularExpressionMatch chosen =
        QRegularExpression(QStringLiteral("fixed-pitch family: \\[([^\\]]*)\\]")).match(run.output);
    QVERIFY2(chosen.hasMatch(), qPrintable(run.output));
    if (!expected.isEmpty())
        QCOMPARE(chosen.captured(1), expected);
}

void TestFonts::otherNamesAreLeftAlone()
{
    QVERIFY(platform::isFixedPitchName(QStringLiteral("Courier New")));
    QVERIFY(platform::isFixedPitchName(QStringLiteral("COURIER NEW")));
    QVERIFY(!platform::isFixedPitchName(QStringLiteral("Arial")));
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("arial.pdf")));
    platform::LinePrinter printer(pdf);
    printer.setFontName(QStringLiteral("Arial"));
    QCOMPARE(printer.font().family(), QStringLiteral("Arial"));
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"

// Starts the real program under a virtual X display with a prepared program
// folder and checks that its main window comes up. The same executable,
// started with --grab inside that display, waits for the main window
// through the program's own local socket and saves a screenshot. The main
// window is also opened inside the test, at its first size, and checked for
// what a clerk sees of it.
#include "app/FormCatalog.h"
#include "frame/FormManager.h"
#include "frame/MdiZUVO.h"
#include "frame/RunningCopy.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLocalSocket>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>

#include "support/ChildRun.h"
#include "support/ClerkView.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"

namespace {

const QString kTitle = QStringLiteral("ZUVO v7.0 - [PREFEITURA] - ÁGUAS CLARAS - Exercício: 2008");

/// Title of the running copy's main window, "" while it has none.
QString askRunningCopy()
{
    QLocalSocket socket;
    socket.connectToServer(frame::RunningCopy::serverName());
    if (!socket.waitForConnected(1000))
        return {};
    socket.write("ATIVAR\n");
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(2000))
            return {};
    }
    return QString::fromUtf8(socket.readLine()).trimmed();
}

int grab(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QString target = QString::fromLocal8Bit(argv[2]);
    QString title;
    // The program shows its splash for four seconds before the main window.
    for (int attempt = 0; attempt < 300 && title.isEmpty(); ++attempt) {
        title = askRunningCopy();
        if (title.isEmpty())
            QThread::msleep(200);
    }
    QTextStream(stdout) << title << Qt::endl;
    if (title.isEmpty())
        return 1;
    // Let the window finish painting before the picture is taken.
    QThread::msleep(1000);
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    return screen.save(target, "PNG") ? 0 : 2;
}

}  // namespace

class TestProgram : public QObject {
    Q_OBJECT

private slots:
    void mainWindowAppearsOnARealDisplay();
    void mainWindowAtItsFirstSizeShowsEverything();
};

void TestProgram::mainWindowAppearsOnARealDisplay()
{
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    QVERIFY2(!xvfbRun.isEmpty(), "xvfb-run is missing: tools/install-deps.sh installs it");
    const QDir build(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    const QString program = build.filePath(QStringLiteral("zuvo"));
    QVERIFY(QFile::exists(program));

    QTemporaryDir folder;
    QVERIFY(QFile::copy(build.filePath(QStringLiteral("ZUVOM.MDB")), folder.filePath(QStringLiteral("ZUVOM.MDB"))));
    // Blanks around the values and a line after the second, as a parameter
    // file edited by hand may have them.
    const QByteArray parameters = " 2008 \r\n  1001 \r\nlinha a mais\r\n";
    QFile ini(folder.filePath(QStringLiteral("ZUVO.INI")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(parameters);
    ini.close();
    // What the start-up leaves: exactly the first two lines, their values
    // without the blanks, each ended by CR LF.
    QByteArray rewritten;
    for (const QByteArray& line : parameters.split('\n').mid(0, 2))
        rewritten += line.trimmed() + "\r\n";
    QCOMPARE(rewritten.count("\r\n"), 2);

    const QString screenshot = testing::outputDir() + QStringLiteral("/main-window.png");
    QFile::remove(screenshot);
    const QString log = folder.filePath(QStringLiteral("zuvo.log"));
    // The program must still run once its window was seen.
    const QString script = QStringLiteral(
        "\"$1\" >\"$4\" 2>&1 &\n"
        "zuvo=$!\n"
        "QT_QPA_PLATFORM=xcb \"$2\" --grab \"$3\"\n"
        "status=$?\n"
        "kill -0 $zuvo 2>/dev/null || status=3\n"
        "kill $zuvo 2>/dev/null\n"
        "wait $zuvo 2>/dev/null\n"
        "exit $status\n");

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("ZUVO_PROGRAM_FOLDER"), folder.path());
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(xvfbRun, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x800x24"),
                        QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"), program,
                        QCoreApplication::applicationFilePath(), screenshot, log});
    QVERIFY(run.waitForStarted());
    QVERIFY(run.waitForFinished(180000));
    const QString output = QString::fromUtf8(run.readAll());
    QFile logFile(log);
    const QString programOutput = logFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(logFile.readAll()) : QString();

    QVERIFY2(run.exitCode() == 0, qPrintable(output + programOutput));
    QVERIFY2(output.contains(kTitle), qPrintable(output));

    // The picture shows more than an empty screen.
    const QImage picture(screenshot);
    QVERIFY(!picture.isNull());
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height() && colours.size() < 16; y += 7) {
        for (int x = 0; x < picture.width() && colours.size() < 16; x += 7)
            colours.insert(picture.pixel(x, y));
    }
    QVERIFY2(colours.size() >= 16, "the screen is blank");
    // The main window's header band runs across the window, on the screen.
    const QRgb header = qRgb(0x20, 0x40, 0x7a);
    int widestBand = 0;
    for (int y = 0; y < picture.height(); ++y) {
        int band = 0;
        for (int x = 0; x < picture.width(); ++x)
            band += picture.pixel(x, y) == header ? 1 : 0;
        widestBand = std::max(widestBand, band);
    }
    QVERIFY2(widestBand >= 1000, qPrintable(QString::number(widestBand)));

    // Nothing but the environment's notice about its runtime folder.
    for (const QString& line : programOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        QVERIFY2(line.startsWith(QStringLiteral("QStandardPaths:")), qPrintable(line));
    // The parameter file was rewritten as the start-up does.
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QCOMPARE(ini.readAll(), rewritten);
}

void TestProgram::mainWindowAtItsFirstSizeShowsEverything()
{
    if (testing::ranOnXDisplay()) {
        QVERIFY(!QImage(testing::outputDir() + QStringLiteral("/main-window-first-size.png")).isNull());
        return;
    }
    testing::TestEnvironment env;
    env.selectMunicipality(QStringLiteral("1001"), QStringLiteral("2008"));
    app::registerAllForms();
    std::unique_ptr<frame::MdiZUVO> window(frame::MdiZUVO::open());
    window->showNormal();
    window->resize(1024, 720);
    QVERIFY(QTest::qWaitForWindowExposed(window.get(), testing::kWindowDeadline));
    QApplication::processEvents();
    // Header, tree, tool bar and status bar whole, nothing cut or covered.
    const QStringList unseen = testing::unseenOnPage(window.get());
    QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
    QVERIFY(window->grab().save(testing::outputDir() + QStringLiteral("/main-window-first-size.png")));
    window.reset();
    frame::FormManager::instance().reset();
}

int main(int argc, char* argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--grab") == 0)
        return grab(argc, argv);
    QApplication app(argc, argv);
    TestProgram test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_program.moc"

// Time from the program's launch to its main window. The real program is
// started in a prepared program folder (the parameter file names a known
// municipality and exercise, so no picker is asked for) with the shipped
// database, then with one filled with two exercises of a large
// municipality; it is asked through its local socket every few
// milliseconds for the title of its main window, which it gives once the
// window is shown. Prints
// the median of the runs for each database.

#include "FilledDatabase.h"
#include "frame/DatabaseBuilder.h"
#include "frame/Globals.h"
#include "frame/RunningCopy.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <iostream>

namespace {

constexpr int kRuns = 7;
constexpr int kGiveUpMs = 60000;

/// Milliseconds from the launch of program in a new program folder holding
/// database until its main window is shown; negative when it never is.
double launchToMainWindow(const QString& program, const QString& database)
{
    QTemporaryDir folder;
    if (!QFile::copy(database, folder.filePath(QStringLiteral("ZUVOM.MDB"))))
        return -1;
    QFile parameters(folder.filePath(QStringLiteral("ZUVO.INI")));
    if (!parameters.open(QIODevice::WriteOnly) || parameters.write("2008\r\n1001\r\n") < 0)
        return -1;
    parameters.close();
    // The copy running from that folder is the one asked.
    frame::g().gProgramFolder = folder.path();

    QProcess zuvo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZUVO_PROGRAM_FOLDER"), folder.path());
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    zuvo.setProcessEnvironment(env);
    zuvo.setStandardOutputFile(QProcess::nullDevice());
    zuvo.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    zuvo.start(program, {});
    double elapsed = -1;
    while (clock.elapsed() < kGiveUpMs && zuvo.state() != QProcess::NotRunning) {
        if (!frame::RunningCopy::activateRunningCopy().value_or(QString()).isEmpty()) {
            elapsed = double(clock.nsecsElapsed()) / 1e6;
            break;
        }
        QThread::msleep(5);
    }
    zuvo.kill();
    zuvo.waitForFinished();
    return elapsed;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString program = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(ZUVO_PROGRAM);
    const QString key = platform::Database::configuredKey();

    QTemporaryDir work;
    const QString shipped = work.filePath(QStringLiteral("shipped.mdb"));
    const QString filled = work.filePath(QStringLiteral("filled.mdb"));
    frame::DatabaseBuilder::createFile(shipped, key);
    frame::DatabaseBuilder::createFile(filled, key);
    {
        auto db = platform::Database::open(filled, key);
        db->begin();
        qint64 counter = 0;
        bench::fillExercise(*db, QStringLiteral("2008"), counter);
        bench::fillExercise(*db, QStringLiteral("2009"), counter);
        db->commit();
    }

    const QList<std::pair<const char*, QString>> databases = {{"shipped", shipped}, {"filled", filled}};
    for (const auto& [name, database] : databases) {
        QList<double> times;
        for (int run = 0; run < kRuns; ++run) {
            const double ms = launchToMainWindow(program, database);
            if (ms < 0) {
                std::cerr << name << " database: the main window never came\n";
                return 1;
            }
            times << ms;
        }
        std::cout << name << " database (" << QFile(database).size() / 1024
                  << " KiB): launch to main window, median of " << kRuns << " runs: " << median(times)
                  << " ms (fastest " << *std::min_element(times.begin(), times.end()) << " ms, slowest "
                  << *std::max_element(times.begin(), times.end()) << " ms)\n";
    }
    return 0;
}

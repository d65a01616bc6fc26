// Generation of the submission file for a large municipality, against the
// floor of reading the same rows with plain engine calls and writing their
// bytes with no formatting. Measured both as the form drives it (its status
// box shown, filled and painted through the program's event pump) and with
// the bare writer. Prints the ratios to the floor.

#include "FilledDatabase.h"
#include "frame/DatabaseBuilder.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/widgets/LogBox.h"
#include "submission/FrmExportaTXT.h"
#include "submission/SubmissionTables.h"
#include "submission/SubmissionWriter.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <iostream>
#include <map>

namespace {

const QString kMunicipio = bench::kFilledMunicipio;
const QString kExercicio = QStringLiteral("2009");

struct Fixture {
    QTemporaryDir dir;
    bench::NoBoxes boxes;
    platform::Database* db = nullptr;
    QList<submission::TabelaEnvio> tables;
    QString folder;

    Fixture()
    {
        // The program folder and the connection the form works with.
        frame::Globals& g = frame::g();
        g.dialogs = &boxes;
        g.gProgramFolder = dir.path();
        g.gCodigoMunicipio = kMunicipio;
        g.gAnoExercicio = kExercicio;
        const QString path = dir.filePath(QStringLiteral("ZUVOM.MDB"));
        frame::DatabaseBuilder::createFile(path, platform::Database::configuredKey());
        g.gConexao = platform::Database::open(path, platform::Database::configuredKey());
        db = g.gConexao.get();
        db->begin();
        qint64 counter = 0;
        bench::fillExercise(*db, kExercicio, counter);
        bench::fillExercise(*db, QStringLiteral("2008"), counter);  // another exercise the file must skip
        db->commit();
        for (const submission::TabelaEnvio& table : submission::tabelasEnvio()) {
            if (db->tableExists(table.nome))
                tables << table;
        }
        folder = dir.filePath(QStringLiteral("Envio"));
        QDir().mkpath(folder);
    }

    ~Fixture()
    {
        frame::g().gConexao.reset();
        frame::g().dialogs = nullptr;
    }
};

Fixture* g_fixture = nullptr;

Fixture& fixture()
{
    return *g_fixture;
}

/// The generation as the form runs it: the form loaded, activated and
/// shown, its status box cleared before each generation as the form clears
/// it, filled and painted while the writer lets the events run.
void BM_FormGeneration(benchmark::State& state)
{
    Fixture& f = fixture();
    submission::FrmExportaTXT form;
    form.ensureLoaded();
    form.show();
    form.activateForm();
    auto* status = form.findChild<platform::LogBox*>(QStringLiteral("txtStatus"));
    bench::PaintCount painted;
    status->viewport()->installEventFilter(&painted);
    QCoreApplication::processEvents();
    int lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        status->clear();
        QCoreApplication::processEvents();
        painted.paints = 0;
        state.ResumeTiming();
        if (!form.ExportaTabelas()) {
            state.SkipWithError("generation failed");
            break;
        }
        // What the event loop does as soon as the work returns.
        QCoreApplication::processEvents();
        state.PauseTiming();
        lines = status->lineCount();
        state.ResumeTiming();
        if (!painted.paints) {
            state.SkipWithError("the status box was never painted");
            break;
        }
    }
    if (!f.boxes.raised.isEmpty())
        state.SkipWithError(qPrintable(QStringLiteral("a box was raised: ") + f.boxes.raised.first()));
    state.counters["status lines"] = lines;
}

void BM_SubmissionFile(benchmark::State& state)
{
    Fixture& f = fixture();
    int lines = 0;
    for (auto _ : state) {
        submission::SubmissionWriter writer(*f.db, f.tables);
        if (writer.write(f.folder, kMunicipio, kExercicio) != submission::SubmissionWriter::Result::Written)
            state.SkipWithError("generation failed");
        lines = writer.lineCount();
    }
    state.counters["lines"] = lines;
    state.counters["tables"] = double(f.tables.size());
}

/// The floor: the same statements through the engine, every column's bytes
/// written as the engine gives them.
void BM_PlainFloor(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* handle = f.db->handle();
    const QByteArray path = QDir(f.folder).filePath(QStringLiteral("floor.txt")).toLocal8Bit();
    const QByteArray municipio = kMunicipio.toUtf8();
    const QByteArray exercicio = kExercicio.toUtf8();
    int lines = 0;
    for (auto _ : state) {
        lines = 0;
        std::FILE* out = std::fopen(path.constData(), "wb");
        for (const submission::TabelaEnvio& table : f.tables) {
            const QByteArray sql = "SELECT * FROM " + table.nome.toUtf8()
                + " WHERE CodigoMunicipio = ? AND AnoExercicio = ?";
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr);
            sqlite3_bind_text(stmt, 1, municipio.constData(), int(municipio.size()), SQLITE_STATIC);
            sqlite3_bind_text(stmt, 2, exercicio.constData(), int(exercicio.size()), SQLITE_STATIC);
            const int columns = sqlite3_column_count(stmt);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int c = 0; c < columns; ++c) {
                    const unsigned char* text = sqlite3_column_text(stmt, c);
                    std::fwrite(text, 1, size_t(sqlite3_column_bytes(stmt, c)), out);
                    std::fputc('#', out);
                }
                std::fputs("\r\n", out);
                ++lines;
            }
            sqlite3_finalize(stmt);
        }
        std::fclose(out);
    }
    state.counters["lines"] = lines;
}

/// Console output plus the mean real time of each benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // The median of the repetitions: the machine may be busy.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median"
                && run.iterations > 0 && !run.error_occurred) {
                times[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
                cpuTimes[run.run_name.function_name] = run.cpu_accumulated_time / double(run.iterations);
            }
        }
    }
    std::map<std::string, double> times;
    std::map<std::string, double> cpuTimes;
};

}  // namespace

BENCHMARK(BM_FormGeneration)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_SubmissionFile)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainFloor)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Fixture built;  // outside the measured loops
    g_fixture = &built;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto floor = reporter.times.find("BM_PlainFloor");
    if (floor != reporter.times.end() && floor->second > 0) {
        const double cpuFloor = reporter.cpuTimes["BM_PlainFloor"];
        const auto report = [&](const char* what, const std::string& name, const char* target) {
            const auto it = reporter.times.find(name);
            if (it == reporter.times.end())
                return;
            const double cpu = reporter.cpuTimes[name];
            std::cout << what << ": " << it->second * 1000 << " ms, floor: " << floor->second * 1000
                      << " ms, ratio: " << it->second / floor->second
                      << " (CPU time ratio: " << (cpuFloor > 0 ? cpu / cpuFloor : 0) << "; target: " << target
                      << ")\n";
        };
        report("submission file", "BM_SubmissionFile", "at most 2, and under 500 ms");
        report("generation as the form runs it, status box painted", "BM_FormGeneration", "at most 1.5");
    }
    benchmark::Shutdown();
    return 0;
}

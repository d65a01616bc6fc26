// Generation of the submission file for a large municipality, against the
// floor of reading the same rows with plain engine calls and writing their
// bytes with no formatting. Prints the ratio of the two.

#include "FilledDatabase.h"
#include "frame/DatabaseBuilder.h"
#include "platform/db/Database.h"
#include "submission/SubmissionTables.h"
#include "submission/SubmissionWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <memory>

namespace {

const QString kMunicipio = bench::kFilledMunicipio;
const QString kExercicio = QStringLiteral("2009");

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<platform::Database> db;
    QList<submission::TabelaEnvio> tables;
    QString folder;
    qint64 rows = 0;

    Fixture()
    {
        const QString path = dir.filePath(QStringLiteral("ZUVOM.MDB"));
        frame::DatabaseBuilder::createFile(path, platform::Database::configuredKey());
        db = platform::Database::open(path, platform::Database::configuredKey());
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
};

Fixture& fixture()
{
    static Fixture f;
    return f;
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
                && run.iterations > 0) {
                times[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
                cpuTimes[run.run_name.function_name] = run.cpu_accumulated_time / double(run.iterations);
            }
        }
    }
    std::map<std::string, double> times;
    std::map<std::string, double> cpuTimes;
};

}  // namespace

BENCHMARK(BM_SubmissionFile)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainFloor)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    fixture();  // built once, outside the measured loops
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto writer = reporter.times.find("BM_SubmissionFile");
    const auto floor = reporter.times.find("BM_PlainFloor");
    if (writer != reporter.times.end() && floor != reporter.times.end() && floor->second > 0) {
        const double cpuWriter = reporter.cpuTimes["BM_SubmissionFile"];
        const double cpuFloor = reporter.cpuTimes["BM_PlainFloor"];
        std::cout << "submission file: " << writer->second * 1000 << " ms, floor: "
                  << floor->second * 1000 << " ms, ratio: " << writer->second / floor->second
                  << " (CPU time ratio: " << (cpuFloor > 0 ? cpuWriter / cpuFloor : 0)
                  << "; target: at most 2, and under 500 ms)\n";
    }
    benchmark::Shutdown();
    return 0;
}

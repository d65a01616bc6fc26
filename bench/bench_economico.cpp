// Opening and closing the economic-financial form (up to 2008) on a filled
// row: the load with its derived results and enabling steps, then the
// closing step with the save of the row and the rewrite of its open issues.
// Prints the median of the repetitions.

#include "frame/DatabaseBuilder.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "questionnaire/economic/FrmEconomicoFinanceiro.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <memory>

namespace {

const QString kMunicipio = QStringLiteral("0001");
const QString kExercicio = QStringLiteral("2008");

struct Fixture {
    QTemporaryDir dir;

    Fixture()
    {
        const QString path = dir.filePath(QStringLiteral("ZUVOM.MDB"));
        frame::DatabaseBuilder::createFile(path, platform::Database::configuredKey());
        frame::Globals& g = frame::g();
        g.gConexao = platform::Database::open(path, platform::Database::configuredKey());
        g.gCodigoMunicipio = kMunicipio;
        g.gAnoExercicio = kExercicio;
        // Every column of the row holds a value; the active-debt balances
        // and the count open their groups.
        QStringList names;
        QStringList marks;
        QVariantList values;
        int n = 0;
        for (const platform::ColumnInfo& c : g.gConexao->tableColumns(QStringLiteral("AspectoEconFinanceiro"))) {
            names << c.name;
            marks << QStringLiteral("?");
            ++n;
            if (c.name == u"CodigoMunicipio")
                values << kMunicipio;
            else if (c.name == u"AnoExercicio")
                values << kExercicio;
            else if (c.type == platform::ColumnType::Date)
                values << QStringLiteral("15/12/2007");
            else if (c.type == platform::ColumnType::Text)
                values << QStringLiteral("S");
            else if (c.name.startsWith(u"Percent"))
                values << double(n % 90) + 0.25;
            else if (c.type == platform::ColumnType::Integer)
                values << n;
            else
                values << double(n) * 1234.5 + 0.75;
        }
        g.gConexao->exec(QStringLiteral("INSERT INTO AspectoEconFinanceiro (%1) VALUES (%2)")
                             .arg(names.join(u','), marks.join(u',')),
                         values);
    }
};

void BM_OpenAndCloseForm(benchmark::State& state)
{
    frame::Globals& g = frame::g();
    for (auto _ : state) {
        auto* form = new economic::FrmEconomicoFinanceiro;
        form->ensureLoaded();
        form->activateForm();
        if (!form->loadFinished())
            state.SkipWithError("load failed");
        // What the event loop delivers before the clerk sees the form; left
        // queued, every control destroyed would search the whole queue.
        QCoreApplication::sendPostedEvents();
        form->unloadForm();
        if (!g.gConexao->scalar(QStringLiteral("SELECT count(*) FROM Pendencias")).toInt())
            state.SkipWithError("no open issues written");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && run.iterations > 0)
                median = run.real_accumulated_time / double(run.iterations);
        }
    }
    double median = 0;
};

}  // namespace

BENCHMARK(BM_OpenAndCloseForm)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Fixture fixture;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout << "economic-financial form, open and close on a filled row: median " << reporter.median * 1000
              << " ms (target: under 100 ms)\n";
    benchmark::Shutdown();
    frame::g().gConexao.reset();
    return 0;
}

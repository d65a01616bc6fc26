// Opening and closing the economic-financial form (up to 2008) on a filled
// row, as the clerk does it: the node of the navigation tree opens the form
// inside the main window's area, the event loop lays it out and paints it,
// then the closing step saves the row and rewrites its open issues. Prints
// the median of the repetitions against what a clerk takes for instant.

#include "app/FormCatalog.h"
#include "frame/DatabaseBuilder.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>

namespace {

const QString kMunicipio = QStringLiteral("0001");
const QString kExercicio = QStringLiteral("2008");
const QString kForm = QStringLiteral("frmEconomicoFinanceiro");
constexpr double kTargetMs = 50;

struct Fixture {
    QTemporaryDir dir;
    bench::NoBoxes boxes;
    std::unique_ptr<frame::MdiZUVO> window;

    Fixture()
    {
        frame::Globals& g = frame::g();
        g.dialogs = &boxes;
        g.gProgramFolder = dir.path();
        const QString path = dir.filePath(QStringLiteral("ZUVOM.MDB"));
        frame::DatabaseBuilder::createFile(path, platform::Database::configuredKey());
        g.gConexao = platform::Database::open(path, platform::Database::configuredKey());
        g.gCodigoMunicipio = kMunicipio;
        g.gAnoExercicio = kExercicio;
        // The general data opens the tree's other nodes.
        g.gConexao->exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"),
                         {kMunicipio, kExercicio});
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
        app::registerAllForms();
        // The main window as after start-up, shown and painted.
        window.reset(frame::MdiZUVO::open());
        QCoreApplication::processEvents();
    }

    ~Fixture()
    {
        frame::FormManager::instance().reset();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frame::g().gConexao.reset();
        frame::g().dialogs = nullptr;
    }
};

/// Lets the event loop run, as it runs after the click, until the form has
/// been painted; false when it never was.
bool runUntilPainted(QWidget& form)
{
    bench::PaintCount watch;
    form.installEventFilter(&watch);
    QElapsedTimer waited;
    waited.start();
    while (!watch.paints && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    form.removeEventFilter(&watch);
    return watch.paints > 0;
}

/// One opening as the clerk makes it: the click on the node, the event
/// loop until the form is painted, the closing. Empty when every step did
/// what it should, else what went wrong.
QString openPaintAndClose(Fixture& fixture)
{
    frame::FormManager& forms = frame::FormManager::instance();
    fixture.window->trvwPrincipal_NodeClick(QStringLiteral("P02"));
    QPointer<frame::Form> form = forms.find(kForm);
    if (!form || !form->loadFinished() || !form->isVisible())
        return QStringLiteral("the node did not open the form");
    if (!runUntilPainted(*form))
        return QStringLiteral("the form was never painted");
    form->unloadForm();
    // The sub-window the area held it in goes as the event loop lets it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (form || forms.isOpen(kForm))
        return QStringLiteral("the form did not close");
    if (!frame::g().gConexao->scalar(QStringLiteral("SELECT count(*) FROM Pendencias")).toInt())
        return QStringLiteral("no open issues written");
    if (!fixture.boxes.raised.isEmpty())
        return QStringLiteral("a box was raised: ") + fixture.boxes.raised.first();
    return {};
}

Fixture* g_fixture = nullptr;

void BM_OpenAndCloseForm(benchmark::State& state)
{
    for (auto _ : state) {
        const QString fault = openPaintAndClose(*g_fixture);
        if (!fault.isEmpty()) {
            state.SkipWithError(qPrintable(fault));
            break;
        }
    }
}

class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && run.iterations > 0
                && !run.error_occurred) {
                median = run.real_accumulated_time / double(run.iterations);
                cpuMedian = run.cpu_accumulated_time / double(run.iterations);
            }
        }
    }
    double median = 0;
    double cpuMedian = 0;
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
    g_fixture = &fixture;
    // The first opening after start-up measures every caption and value
    // width for the first time; the later ones find them measured.
    QElapsedTimer first;
    first.start();
    const QString fault = openPaintAndClose(fixture);
    const double firstMs = double(first.nsecsElapsed()) / 1e6;
    if (!fault.isEmpty()) {
        std::cerr << qPrintable(fault) << '\n';
        return 1;
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.median > 0) {
        std::cout << "economic-financial form, opened from the tree in the main window, painted and closed on a "
                     "filled row: median "
                  << reporter.median * 1000 << " ms (CPU " << reporter.cpuMedian * 1000 << " ms; target: under "
                  << kTargetMs << " ms); the first opening after start-up: " << firstMs << " ms\n";
    }
    benchmark::Shutdown();
    return 0;
}

// Opening and closing the economic-financial form (up to 2008) on a filled
// row, as the clerk does it: the node of the navigation tree opens the form
// inside the main window's area, the event loop lays it out and paints it,
// then the closing step saves the row and rewrites its open issues. Prints
// the median of the repetitions against what a clerk takes for instant.
// The mayor's form ("Prefeito Atual e no Exercício", six date pickers) is
// opened and closed the same way beside it.
//
// "--openings=economic,N" or "--openings=mayor,N" runs, instead, one
// opening as a warm-up and then N openings of that form in the function
// measuredOpenings, for an instruction count of them alone:
//   valgrind --tool=callgrind --toggle-collect='*measuredOpenings*' bench_economico --openings=mayor,20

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

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

const QString kMunicipio = QStringLiteral("0001");
const QString kExercicio = QStringLiteral("2008");
constexpr double kTargetMs = 50;

/// A form measured, as its node in the tree opens it.
struct Opened {
    const char* node;
    const char* form;
};
const Opened kEconomic{"P02", "frmEconomicoFinanceiro"};
const Opened kMayor{"F0412", "frmPrefeituraPrefeito"};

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
QString openPaintAndClose(Fixture& fixture, const Opened& opened = kEconomic)
{
    frame::FormManager& forms = frame::FormManager::instance();
    const QString name = QString::fromLatin1(opened.form);
    fixture.window->trvwPrincipal_NodeClick(QString::fromLatin1(opened.node));
    QPointer<frame::Form> form = forms.find(name);
    if (!form || !form->loadFinished() || !form->isVisible())
        return QStringLiteral("the node did not open the form");
    if (!runUntilPainted(*form))
        return QStringLiteral("the form was never painted");
    form->unloadForm();
    // The sub-window the area held it in goes as the event loop lets it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (form || forms.isOpen(name))
        return QStringLiteral("the form did not close");
    if (!frame::g().gConexao->scalar(QStringLiteral("SELECT count(*) FROM Pendencias")).toInt())
        return QStringLiteral("no open issues written");
    if (!fixture.boxes.raised.isEmpty())
        return QStringLiteral("a box was raised: ") + fixture.boxes.raised.first();
    return {};
}

Fixture* g_fixture = nullptr;

void BM_OpenAndCloseForm(benchmark::State& state, const Opened& opened)
{
    for (auto _ : state) {
        const QString fault = openPaintAndClose(*g_fixture, opened);
        if (!fault.isEmpty()) {
            state.SkipWithError(qPrintable(fault));
            break;
        }
    }
}

/// `count` openings of the form, the only ones an instruction count
/// started and stopped on this function sees; empty when each did what it
/// should.
[[gnu::noinline]] QString measuredOpenings(Fixture& fixture, const Opened& opened, int count)
{
    for (int i = 0; i < count; ++i) {
        if (QString fault = openPaintAndClose(fixture, opened); !fault.isEmpty())
            return fault;
    }
    return {};
}

class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && run.iterations > 0
                && !run.error_occurred) {
                medians[run.run_name.function_name] = {run.real_accumulated_time / double(run.iterations),
                                                       run.cpu_accumulated_time / double(run.iterations)};
            }
        }
    }
    /// The median time of a run and its CPU time, in seconds, by name.
    std::map<std::string, std::pair<double, double>> medians;
};

/// The openings "--openings=economic,N" or "--openings=mayor,N" asks for,
/// taken out of the arguments; none without it.
std::optional<std::pair<Opened, int>> openingsAsked(int& argc, char** argv)
{
    const QString prefix = QStringLiteral("--openings=");
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (!arg.startsWith(prefix))
            continue;
        std::copy(argv + i + 1, argv + argc, argv + i);
        --argc;
        const QString form = arg.mid(prefix.size()).section(u',', 0, 0);
        const int count = arg.section(u',', 1).toInt();
        return std::pair{form == u"mayor" ? kMayor : kEconomic, count};
    }
    return std::nullopt;
}

}  // namespace

BENCHMARK_CAPTURE(BM_OpenAndCloseForm, economic, kEconomic)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_OpenAndCloseForm, mayor, kMayor)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const auto asked = openingsAsked(argc, argv)) {
        Fixture fixture;
        QString fault = openPaintAndClose(fixture, asked->first);
        if (fault.isEmpty())
            fault = measuredOpenings(fixture, asked->first, asked->second);
        if (!fault.isEmpty()) {
            std::cerr << qPrintable(fault) << '\n';
            return 1;
        }
        std::cout << asked->second << " openings of " << asked->first.form << " measured\n";
        return 0;
    }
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
    if (const auto economic = reporter.medians.find("BM_OpenAndCloseForm/economic");
        economic != reporter.medians.end()) {
        std::cout << "economic-financial form, opened from the tree in the main window, painted and closed on a "
                     "filled row: median "
                  << economic->second.first * 1000 << " ms (CPU " << economic->second.second * 1000
                  << " ms; target: under " << kTargetMs << " ms); the first opening after start-up: " << firstMs
                  << " ms\n";
    }
    if (const auto mayor = reporter.medians.find("BM_OpenAndCloseForm/mayor"); mayor != reporter.medians.end()) {
        std::cout << "the mayor's form, opened from the tree, painted and closed: median "
                  << mayor->second.first * 1000 << " ms (CPU " << mayor->second.second * 1000 << " ms)\n";
    }
    benchmark::Shutdown();
    return 0;
}

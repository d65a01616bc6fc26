// Opening and closing a form of each family through the main window, as the
// clerk does all day: its node clicked, the form painted, its window closed
// by the close box and deleted. After a warm-up that fills what the program
// and Qt keep once, the heap bytes in use after the cycles less those before,
// over the cycles, are what each opening keeps. Target: 0, within the
// allocator's noise.

#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QApplication>
#include <QPixmapCache>
#include <QPointer>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <iomanip>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Family {
    const char* name;
    const char* node;
    const char* form;
    const char* exercise;
};

const Family kFamilies[] = {
    {"authority form (Prefeito Atual e no Exercício)", "F0412", "frmPrefeituraPrefeito", "2008"},
    {"address form of the city hall", "F0411", "frmEndereco", "2008"},
    {"economic-financial form up to 2008", "P02", "frmEconomicoFinanceiro", "2008"},
    {"economic-financial form from 2009", "P02", "frmEconomicoFinanceiroApos2009", "2009"},
    {"social form (Educação)", "F013", "frmEducacao", "2008"},
};

constexpr int kWarmUp = 80;
constexpr int kCycles = 200;

struct Kept {
    std::string family;
    double bytesPerCycle = 0;
};
std::vector<Kept> g_kept;

qint64 heapInUse()
{
    return qint64(mallinfo2().uordblks);
}

/// One opening and closing; false when the node opened no form or the
/// form outlived its window.
bool openAndClose(frame::MdiZUVO& window, const Family& family, testing::TestEnvironment& env)
{
    testing::clickNode(*window.tree(), QString::fromUtf8(family.node));
    QPointer<frame::Form> form = frame::FormManager::instance().find(QString::fromUtf8(family.form));
    if (!form)
        return false;
    testing::letEventsRun();
    if (!testing::closeHostWindow(*form))
        return false;
    testing::letEventsRun();
    // The boxes the form raised are not the program's to keep.
    env.dialogs().clear();
    return form.isNull();
}

void BM_FormMemory(benchmark::State& state, const Family& family)
{
    // Each family from an empty pixmap cache: one that kept pictures would
    // otherwise fill the cache and hide what the next one keeps.
    QPixmapCache::clear();
    auto env = std::make_unique<testing::TestEnvironment>();
    env->dialogs().allowUnscriptedOk();
    env->selectMunicipality(QStringLiteral("1001"), QString::fromUtf8(family.exercise));
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"),
                     {QStringLiteral("1001"), QString::fromUtf8(family.exercise)});
    app::registerAllForms();
    std::unique_ptr<frame::MdiZUVO> window = testing::activeMainWindow();
    if (!window) {
        state.SkipWithError("the main window was not activated");
        return;
    }
    bool failed = false;
    for (int i = 0; i < kWarmUp && !failed; ++i)
        failed = !openAndClose(*window, family, *env);
    const qint64 before = heapInUse();
    for (auto _ : state) {
        if (!failed && !openAndClose(*window, family, *env)) {
            failed = true;
            state.SkipWithError("the form did not open and close");
        }
    }
    const double perCycle = double(heapInUse() - before) / double(state.iterations());
    state.counters["kept_bytes_per_cycle"] = perCycle;
    if (!failed)
        g_kept.push_back({family.name, perCycle});

    window.reset();
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    env.reset();
}

}  // namespace

int main(int argc, char** argv)
{
    // Off screen unless a display is asked for (xvfb-run with "xcb").
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const Family& family : kFamilies) {
        benchmark::RegisterBenchmark(family.form, BM_FormMemory, family)
            ->Iterations(kCycles)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::cout << "heap kept per opening and closing, " << kCycles << " cycles after " << kWarmUp
              << " (target: 0, within the allocator's noise):\n";
    for (const Kept& kept : g_kept)
        std::cout << "  " << kept.family << ": " << std::fixed << std::setprecision(0) << kept.bytesPerCycle
                  << " bytes\n";
    return 0;
}

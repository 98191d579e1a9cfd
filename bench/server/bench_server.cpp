// Time to write a complete reference database with demo data. The files go to a temporary
// folder and are removed; sizes and row counts are reported as counters.
#include "server/ReferenceDatabase.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_GenerateReferenceDatabase(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.db"));
    server::DemoOptions o;
    o.scale = int(state.range(0));
    server::DemoCounts c;
    for (auto _ : state)
        c = server::ReferenceDatabase::create(path, o);
    state.counters["products"] = c.products;
    state.counters["customers"] = c.customers;
    state.counters["stock_movements"] = c.movements;
    state.counters["documents"] = c.invoices;
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    state.counters["products_per_s"] =
        benchmark::Counter(double(c.products) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GenerateReferenceDatabase)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GenerateReferenceDatabase)->Arg(100)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv)
{
    // Picture captions need fonts, fonts need a GUI application; no display is used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

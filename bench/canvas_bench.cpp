#include "platform/cp_application.h"
#include "platform/cp_canvas.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// A segment of an entropy curve (a few pixels) and a long diagonal, 1 pixel wide.
void BM_ThinLine(benchmark::State& state)
{
    CPCanvas c(738, 384, defaultTextRenderer());
    const int length = int(state.range(0));
    for (auto _ : state) {
        c._move(10, 300);
        c._draw(10 + length, 300 - length / 2);
    }
    benchmark::DoNotOptimize(c.pixel(11, 300));
}
BENCHMARK(BM_ThinLine)->Arg(3)->Arg(100)->Arg(700);

// A Boltzmann bar: 5 pixels wide, 160 pixels tall.
void BM_WideBar(benchmark::State& state)
{
    CPCanvas c(738, 384, defaultTextRenderer());
    c.penWidthM(5);
    for (auto _ : state) {
        c._move(100, 354);
        c._draw(100, 194);
    }
    benchmark::DoNotOptimize(c.pixel(100, 200));
}
BENCHMARK(BM_WideBar);

// One cell of the System window on a 1024-pixel screen: a 13 x 13 disc.
void BM_CellEllipse(benchmark::State& state)
{
    CPCanvas c(984, 192, defaultTextRenderer());
    c.fillColor(CPColor::toRGB(14));
    for (auto _ : state)
        c._ellipse(12, 102, 24, 90);
    benchmark::DoNotOptimize(c.pixel(18, 96));
}
BENCHMARK(BM_CellEllipse);

// A value written into the Results panel, nine blanks after it.
void BM_PanelText(benchmark::State& state)
{
    CPCanvas c(244, 384, defaultTextRenderer());
    c.textFont("MS Sans Serif", 0.07, 0.0);
    c.textWeight(700);
    for (auto _ : state) {
        c._move(61, 32);
        c.text("     12345         ");
    }
    benchmark::DoNotOptimize(c.pixel(70, 30));
}
BENCHMARK(BM_PanelText);

}  // namespace

// The text renderer needs the toolkit, so the application is started before the runs.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    CPApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

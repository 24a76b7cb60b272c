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
    c.fillColor(CPColor::toRGB(cpcolor::yellow));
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


// The eight values a period of the entropy simulation writes into the Results panel.
void BM_PanelPeriod(benchmark::State& state)
{
    static constexpr const char* values[] = {
        "     12300         ", "        12         ", "         8         ",
        "     13.55 bit     ", "     32.51 bit     ", "     46.06 bit     ",
        "not def.         ",   "      0.73         ",
    };
    CPCanvas c(244, 384, defaultTextRenderer());
    c.textFont("MS Sans Serif", 0.07, 0.0);
    c.textWeight(700);
    for (auto _ : state) {
        int baseline = 32;
        for (const char* s : values) {
            c._move(10, baseline);
            c.text(s);
            baseline += 45;
        }
    }
    benchmark::DoNotOptimize(c.pixel(70, 30));
}
BENCHMARK(BM_PanelPeriod);

// One value through the renderer alone, at each cell height the windows use, with an
// opaque and with a transparent background.
void BM_RendererDraw(benchmark::State& state)
{
    TextRenderer& renderer = defaultTextRenderer();
    PixelBuffer buf(738, 384);
    FontSpec font;
    font.cellHeight = int(state.range(0));
    font.weight = 700;
    const CPColor background = state.range(1) ? CPColor::toRGB(cpcolor::white) : CPColor();
    for (auto _ : state) {
        const TextExtent e = renderer.measure(font, "  -12.34 bit     ");
        benchmark::DoNotOptimize(e);
        benchmark::DoNotOptimize(
            renderer.draw(buf, font, 20, 100, "  -12.34 bit     ", CPColor(0, 0, 0), background));
    }
}
BENCHMARK(BM_RendererDraw)->ArgsProduct({{7, 9, 11, 17, 28}, {0, 1}});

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

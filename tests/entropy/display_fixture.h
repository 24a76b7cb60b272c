#pragma once

#include "entropy/entropy.h"
#include "entropy/values_panel.h"
#include "entropy/system_view.h"
#include "entropy/graph.h"
#include "entropy/state.h"
#include "program_fixture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// A pixel of a canvas, 0xFFRRGGBB.
constexpr std::uint32_t rgb(int r, int g, int b)
{
    return 0xFF000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}

// The entropy simulation chosen and set up on a 1024 x 768 screen: cells 12 pixels wide
// (half 6), a System window of 984 x 192 and a Graphics window of 738 x 384.
class EntropyDisplayTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        buildProgram(1024, 768);
        selectSimulation(entropySimulation());
        setUpSimulation();
    }

    static constexpr std::uint32_t black = rgb(0, 0, 0);
    static constexpr std::uint32_t white = rgb(255, 255, 255);
    static constexpr std::uint32_t red = rgb(191, 0, 0);
    static constexpr std::uint32_t green = rgb(0, 191, 0);
    static constexpr std::uint32_t blue = rgb(0, 0, 191);
    static constexpr std::uint32_t lightRed = rgb(255, 0, 0);
    static constexpr std::uint32_t lightGreen = rgb(0, 255, 0);
    static constexpr std::uint32_t yellow = rgb(255, 255, 0);
    static constexpr std::uint32_t magenta = rgb(255, 0, 255);

    static bool isGrey(std::uint32_t p)
    {
        return ((p >> 16) & 0xFF) == ((p >> 8) & 0xFF) && ((p >> 8) & 0xFF) == (p & 0xFF);
    }

    // Puts `hot2` quanta into system 2 and the rest at the start of system 1.
    static void setSplit(int quantaInSystem2)
    {
        bool* pop = shownKelvo().pop;
        std::fill(pop, pop + 80, false);
        std::fill(pop, pop + (20 - quantaInSystem2), true);
        std::fill(pop + 20, pop + 20 + quantaInSystem2, true);
        shownKelvo().hot2 = static_cast<std::int16_t>(quantaInSystem2);
    }
};

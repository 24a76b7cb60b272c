#pragma once

#include "app/run_loop.h"
#include "boltzmann/state.h"
#include "program_fixture.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

constexpr std::uint32_t blackPx = 0xFF000000u;
constexpr std::uint32_t whitePx = 0xFFFFFFFFu;
constexpr std::uint32_t greenPx = 0xFF00BF00u;
constexpr std::uint32_t redPx = 0xFFBF0000u;

// The Boltzmann simulation as the user finds it right after choosing it, on a 1024 x 768
// screen: Graphics 738 x 384, Results 244 x 384, System 984 x 192 (diam 12, sLevel 16).
class BoltzFixture : public ProgramFixture {
protected:
    void SetUp() override
    {
        buildProgram();
        selectSimulation(boltzmannSimulation());
        setUpSimulation();
    }

    // A draw that the random source maps to `index` of n.
    static int drawFor(int index, int n) { return (index * 32768 + n - 1) / n; }
    static int giver(int i) { return drawFor(i, 80); }
    static constexpr int toLeft = 0;
    static constexpr int toRight = 16384;

    // Puts the particles on the given levels, all others on level 0, with matching counts.
    static void setEnergies(const std::vector<std::pair<int, int>>& levels)
    {
        BoltzModel& m = shownBoltz();
        for (auto& energy : m.e) energy = 0;
        for (auto [j, L] : levels) m.e[j] = static_cast<std::int16_t>(L);
        for (auto& count : m.b) count = 0;
        for (int j = 0; j < boltzParticles(); ++j) ++m.b[m.e[j]];
        for (int L = 0; L < limitEnergy; ++L) boltzState(run()).graphs.bold[L] = m.b[L];
    }

    // One period of the run loop.
    static void period() { periodWork(nullptr, nullptr); }

    static std::array<int, limitEnergy> histogram()
    {
        std::array<int, limitEnergy> h{};
        for (int j = 0; j < boltzParticles(); ++j) ++h[shownBoltz().e[j]];
        return h;
    }

    static std::vector<std::uint32_t> pixelsOf(const CPWindow* w)
    {
        const PixelBuffer& p = w->canvas().pixels();
        return {p.data(), p.data() + p.width() * p.height()};
    }
};

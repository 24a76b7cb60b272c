#include "boltzmann/state.h"
#include "boltzmann/settings.h"
#include "entropy/settings.h"
#include "entropy/state.h"
#include "platform/cp_input.h"
#include "program_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// One showing of a Sizes dialog: the typed value (none: leave the field) and the button.
struct Answer {
    const char* typed;
    int button;
};

// The sizes of either simulation: cells and quanta, or particles; the times chosen.
struct Sizes {
    std::int16_t cells1 = 20, cells2 = 60, quanta = 20, particles = 80;
    std::optional<std::int32_t> steps{}, meanStart{};
};

struct SizesCase {
    const char* name;
    bool entropy;
    std::vector<Answer> answers;
    Sizes expected;
    bool resets;
};

Sizes withTimes(Sizes s, std::optional<std::int32_t> steps, std::optional<std::int32_t> meanStart = {})
{
    s.steps = steps;
    s.meanStart = meanStart;
    return s;
}

// After the sizes come the periods of the run and, for the Boltzmann simulation, the
// period after which the mean starts; a field left as the sizes fill it leaves them to
// the sizes.
const SizesCase cases[] = {
    {"forty_and_forty_cells", true, {{"40", 1}, {"40", 1}, {"20", 1}, {"", 1}}, {40, 40, 20, 80}, true},
    // Fewer cells in system 1 than quanta: the quanta's dialog starts at its top.
    {"quanta_follow_system_1", true, {{"10", 1}, {"", 1}, {"", 1}, {"", 1}}, {10, 60, 10, 80}, true},
    {"out_of_range_shows_again", true, {{"201", 1}, {"200", 1}, {"1", 1}, {"2", 1}, {"3", 1}, {"", 1}}, {200, 2, 3, 80}, true},
    {"cancel_keeps_every_size", true, {{"40", 1}, {"40", 2}}, {20, 60, 20, 80}, false},
    {"unchanged_keeps_the_run", true, {{"", 1}, {"", 1}, {"", 1}, {"", 1}}, {20, 60, 20, 80}, false},
    // 10 periods of 100 attempts: a run that has not settled.
    {"periods_of_the_run", true, {{"", 1}, {"", 1}, {"", 1}, {"10", 1}}, withTimes({20, 60, 20, 80}, 1000), true},
    {"particles", false, {{"400", 1}, {"", 1}, {"", 1}}, {20, 60, 20, 400}, true},
    {"particles_19_shows_again", false, {{"19", 1}, {"20", 1}, {"", 1}, {"", 1}}, {20, 60, 20, 20}, true},
    {"mean_from_the_start", false, {{"", 1}, {"20000", 1}, {"0", 1}}, withTimes({20, 60, 20, 80}, 20000, 0), true},
    {"cancel_at_the_mean", false, {{"400", 1}, {"", 1}, {"", 2}}, {20, 60, 20, 80}, false},
};

void PrintTo(const SizesCase& c, std::ostream* os) { *os << c.name; }

class SizesDialogTest : public ProgramFixture, public ::testing::WithParamInterface<SizesCase> {};

TEST_P(SizesDialogTest, TakesTheSizesOnOkAndResetsWhenTheyChange)
{
    const SizesCase& c = GetParam();
    buildProgram();
    if (c.entropy) {
        selectSimulation(entropySimulation());
        setUpSimulation();
    } else {
        selectSimulation(boltzmannSimulation());
        setUpSimulation();
    }
    CPMenu* menu = c.entropy ? run().menuP : run().menuP;
    // As No color and Select exitation, Sizes waits for a reset once a run has started.
    start();
    EXPECT_FALSE(menu->isItemEnabled(idSizes));
    stop();
    EXPECT_FALSE(menu->isItemEnabled(idSizes));
    reset();
    EXPECT_TRUE(menu->isItemEnabled(idSizes));
    // Some time passes; a change of sizes resets it.
    run().t = 1234;
    std::size_t showing = 0;
    CPModalDialog::setShowHookForTests([&](CPModalDialog& d) {
        auto& input = dynamic_cast<CPInput<int>&>(d);
        ASSERT_LT(showing, c.answers.size()) << "shown too often";
        const Answer& a = c.answers[showing++];
        if (*a.typed) {
            input.pressKey(CPInput<int>::Key::SelectAll);
            input.typeText(a.typed);
        }
        d.pressButton(a.button);
    });
    chooseSizes();
    EXPECT_EQ(showing, c.answers.size());
    const Sizes& e = c.expected;
    if (c.entropy)
        EXPECT_EQ(entropySettings().sizes, (EntropySizes{e.cells1, e.cells2, e.quanta, e.steps}));
    else
        EXPECT_EQ(boltzmannSettings().sizes, (BoltzmannSizes{e.particles, e.steps, e.meanStart}));
    EXPECT_EQ(run().t, c.resets ? 0 : 1234);
    if (c.resets && c.entropy) {
        EXPECT_EQ(kelvoCells(), c.expected.cells1 + c.expected.cells2);
        EXPECT_EQ(std::count(shownKelvo().pop, shownKelvo().pop + maxTotalCells, true), c.expected.quanta);
    }
    if (c.resets && !c.entropy) {
        EXPECT_EQ(boltzParticles(), c.expected.particles);
        // The excitation keeps within a quarter of the particles to all of them.
        EXPECT_EQ(shownBoltz().b[1], clampedExcitation(40, c.expected.particles));
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, SizesDialogTest, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#include "entropy/settings.h"
#include "boltzmann/settings.h"
#include "app/run_loop.h"
#include "boltzmann/state.h"
#include "entropy/state.h"
#include "platform/lifecycle_log.h"
#include "program_fixture.h"
#include "scripted_user.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <numeric>
#include <string>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif
#ifdef SOAK_ASAN
// The sanitizer runtime's count of live heap bytes (its header is not always installed).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// 50 whole runs of one simulation in a row through gmain's real loop, with Reset between
// them and the options toggled along the way; the model invariants are checked at every
// dispatch and the heap is compared after the 5th and the 50th run.
constexpr int runs = 50;
constexpr int firstSampledRun = 5;

struct Memory {
    long heapBytes;  // bytes handed out by malloc and not freed
    long rssBytes;
};

Memory memoryNow()
{
    Memory m{};
#ifdef SOAK_ASAN
    m.heapBytes = static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    m.heapBytes = static_cast<long>(info.uordblks + info.hblkhd);
#endif
    std::ifstream statm("/proc/self/statm");
    long pages = 0, residentPages = 0;
    statm >> pages >> residentPages;
    m.rssBytes = residentPages * sysconf(_SC_PAGESIZE);
    return m;
}

class Soak : public ProgramFixture {
protected:
    void SetUp() override
    {
        CPWindow::setScreenSize(1024, 768);
        resetRun();
        cpclock::setFastForTests(true);
        CPModalDialog::setShowHookForTests([this](CPModalDialog& d) {
            EXPECT_EQ(d.resourceName(), "EQUILBOX");
            ++notices_;
            d.pressButton(1);
        });
    }

    static ScriptedUser::Step choose(CPMenu*& menu, int id)
    {
        return [&menu, id] {
            EXPECT_TRUE(menu->choose(id)) << "item " << id << " at t = " << run().t;
            return true;
        };
    }
    static ScriptedUser::Step waitFor(RunState s)
    {
        return [s] { return run().state == s; };
    }
    static ScriptedUser::Step waitForTime(std::int32_t time)
    {
        return [time] { return run().t >= time; };
    }
    ScriptedUser::Step sampleAfterRun(int runNumber)
    {
        return [this, runNumber] {
            if (runNumber == firstSampledRun) fifth_ = memoryNow();
            if (runNumber == runs) last_ = memoryNow();
            ++runsDone_;
            return true;
        };
    }

    // Runs the script through gmain and reports the heap after the 5th and the last run.
    void soak(std::vector<ScriptedUser::Step> steps, void (*invariants)(), const char* name)
    {
        {
            ScriptedUser user(std::move(steps), [] { if (run().pF) run().pF->closeByUser(); }, 200'000'000);
            user.observe([&] {
                if (HasFailure()) return;
                invariants();
                ++checks_;
            });
            gmain();
            EXPECT_TRUE(user.finished());
        }
        EXPECT_EQ(runsDone_, runs);
        EXPECT_TRUE(lifecycle::liveForTests().empty());
        const long growth = last_.heapBytes - fifth_.heapBytes;
        std::printf("%s soak: %d runs, %ld invariant checks, %d equilibrium notices\n"
                    "  heap after run %d: %ld bytes, after run %d: %ld bytes (growth %ld)\n"
                    "  RSS after run %d: %ld KiB, after run %d: %ld KiB\n",
                    name, runsDone_, checks_, notices_, firstSampledRun, fifth_.heapBytes, runs, last_.heapBytes,
                    growth, firstSampledRun, fifth_.rssBytes / 1024, runs, last_.rssBytes / 1024);
        RecordProperty("heapAfterRun5", std::to_string(fifth_.heapBytes));
        RecordProperty("heapAfterRun50", std::to_string(last_.heapBytes));
        RecordProperty("rssAfterRun5", std::to_string(fifth_.rssBytes));
        RecordProperty("rssAfterRun50", std::to_string(last_.rssBytes));
        // Memory is reported, not asserted: leaks fail the sanitizer build, and the growth
        // from the 5th to the last run is read off this report.
    }

    int notices_ = 0;
    int runsDone_ = 0;
    long checks_ = 0;
    Memory fifth_{}, last_{};
};

void entropyInvariants()
{
    if (!(run().simulation == &entropySimulation()) || run().state == aborting) return;
    const int cells = kelvoCells();
    const KelvoState& state = kelvoState(run());
    const bool* pop = state.model.pop;
    const int quanta = static_cast<int>(std::count(pop, pop + cells, true));
    const int inSystem2 = static_cast<int>(std::count(pop + state.model.sizes.cells1, pop + cells, true));
    ASSERT_EQ(quanta, state.model.sizes.quanta) << "t = " << run().t;
    ASSERT_EQ(state.model.hot2, inSystem2) << "t = " << run().t;
    ASSERT_EQ(run().t % kelvoStepNum(), 0) << "t = " << run().t;
    ASSERT_LE(run().t, maxTimeE());
    // Every dispatch comes after a period's displays: the cells show the model.
    ASSERT_TRUE(std::equal(pop, pop + cells, state.system.popold)) << "t = " << run().t;
}

void boltzmannInvariants()
{
    if (!(run().simulation == &boltzmannSimulation()) || run().state == aborting) return;
    const int particles = boltzParticles();
    const std::int16_t* b = shownBoltz().b;
    const std::int16_t* e = shownBoltz().e;
    ASSERT_EQ(std::accumulate(b, b + limitEnergy, 0), particles) << "t = " << run().t;
    ASSERT_EQ(std::accumulate(e, e + particles, 0), boltzmannSettings().startNum) << "t = " << run().t;
    for (int L = 0; L < limitEnergy; ++L)
        ASSERT_EQ(b[L], std::count(e, e + particles, static_cast<std::int16_t>(L))) << "level " << L << ", t = " << run().t;
    ASSERT_LE(run().t, maxTimeB() + boltzStepNum());
}

TEST_F(Soak, FiftyEntropyRunsWithTheOptionsToggled)
{
    std::vector<ScriptedUser::Step> steps = {choose(run().sMenuP, idSelKelvo)};
    for (int n = 1; n <= runs; ++n) {
        if (n % 7 == 3) steps.push_back(choose(run().menuP, idNoColor));  // No color, in resetted
        if (n % 4 == 1) steps.push_back(choose(run().menuP, idEquil));  // Stop at equil.
        steps.push_back(choose(run().menuP, idStart));
        steps.push_back(waitForTime(40'000 + 1'000 * (n % 10)));
        if (n % 3 == 0) steps.push_back(choose(run().menuP, idDemon));  // Demon, during the run
        if (n % 5 == 2) {
            steps.push_back(choose(run().menuP, idStop));  // Stop and resume
            steps.push_back(choose(run().menuP, idStart));
        }
        steps.push_back(waitForTime(120'000));
        if (n % 3 == 0) steps.push_back(choose(run().menuP, idDemon));
        steps.push_back(waitFor(closed));
        steps.push_back(choose(run().menuP, idReset));
        steps.push_back(sampleAfterRun(n));
    }
    steps.push_back(choose(run().menuP, idExit));
    soak(std::move(steps), entropyInvariants, "Entropy");
    EXPECT_GT(notices_, 0);
}

TEST_F(Soak, FiftyBoltzmannRunsWithTheOptionsToggled)
{
    std::vector<ScriptedUser::Step> steps = {choose(run().sMenuP, idSelBoltz)};
    for (int n = 1; n <= runs; ++n) {
        if (n % 7 == 3) steps.push_back(choose(run().menuP, idNoColor));  // No color, in resetted
        if (n % 3 == 1) steps.push_back(choose(run().menuP, idLevel));  // Show energy levels
        steps.push_back(choose(run().menuP, idStart));
        if (n % 5 == 2) {
            steps.push_back(waitForTime(1'000 + 100 * (n % 10)));
            steps.push_back(choose(run().menuP, idStop));  // Stop and resume
            steps.push_back(choose(run().menuP, idStart));
        }
        steps.push_back(waitFor(closed));
        steps.push_back(choose(run().menuP, idReset));
        steps.push_back(sampleAfterRun(n));
    }
    steps.push_back(choose(run().menuP, idExit));
    soak(std::move(steps), boltzmannInvariants, "Boltzmann");
}

}  // namespace

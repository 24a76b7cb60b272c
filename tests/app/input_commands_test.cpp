/*
 * Answers the program's number dialogs as a user would and checks what is shown and which value is
 * kept. A hook, called at each showing of a dialog, types a text and presses a button; an OK
 * outside the range brings the dialog back, which calls the hook again. The table-driven test
 * replays scripted answers this way, and the plain tests look at the reset, the texts and the
 * range message. Each test first builds the program and sets up the Boltzmann simulation, whose
 * settings the dialogs work on.
 */
#include "boltzmann/settings.h"
#include "boltzmann/state.h"
#include "platform/cp_input.h"
#include "program_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One showing of the input dialog: what the user types over the selected value, and the
// button pressed (1 OK, 2 Cancel).
struct Answer {
    // An empty string types nothing and leaves the field as the dialog filled it.
    const char* typed;
    int button;
};

struct DialogCase {
    const char* name;
    bool speedDialog;  // Motion, otherwise Select exitation
    std::vector<Answer> answers;
    // Where the last answer is Cancel, this is the value from before the dialog: 100 for the
    // speed, 40 for the particles.
    int expectedValue;
    std::size_t expectedShowings;
};

// In the case with 15, 81 and 33, the first is below 20 and the second above 80, so both bring the
// dialog back; 33 is taken at the third showing.
const DialogCase dialogCases[] = {
    {"speed_cancel_first", true, {{"50", 2}}, 100, 1},
    {"speed_ok", true, {{"50", 1}}, 50, 1},
    {"speed_lower_bound", true, {{"1", 1}}, 1, 1},
    {"speed_upper_bound", true, {{"100", 1}}, 100, 1},
    {"speed_zero_shows_again_then_ok", true, {{"0", 1}, {"7", 1}}, 7, 2},
    {"speed_too_high_then_cancel_leaves", true, {{"101", 1}, {"", 2}}, 100, 2},
    {"speed_out_of_range_then_in_range_cancel_leaves", true, {{"0", 1}, {"5", 2}}, 100, 2},
    {"particles_cancel_first", false, {{"60", 2}}, 40, 1},
    {"particles_lower_bound", false, {{"20", 1}}, 20, 1},
    {"particles_upper_bound", false, {{"80", 1}}, 80, 1},
    {"particles_15_then_81_then_ok", false, {{"15", 1}, {"81", 1}, {"33", 1}}, 33, 3},
    {"particles_81_then_cancel_leaves", false, {{"81", 1}, {"", 2}}, 40, 2},
};

// Serves the plain tests below as well; those have no parameter and must not call GetParam().
class InputCommandTest : public ProgramFixture, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(InputCommandTest, ShowsAgainAfterAnOkOutOfRangeAndTakesTheValueOnlyOnOk)
{
    buildProgram();
    selectSimulation(boltzmannSimulation());
    setUpSimulation();
    const DialogCase& c = GetParam();
    std::size_t showing = 0;
    std::vector<std::string> fieldsShown;
    CPModalDialog::setShowHookForTests([&](CPModalDialog& d) {
        auto& input = dynamic_cast<CPInput<int>&>(d);
        fieldsShown.push_back(input.fieldText());
        // Guards against an endless loop: once the answers are used up the test is marked as
        // failed, and 50, which lies in both ranges, lets OK end the dialog.
        if (showing >= c.answers.size()) {
            ADD_FAILURE() << "shown too often";
            input.pressKey(CPInput<int>::Key::SelectAll);
            input.typeText("50");
            d.pressButton(1);
            return;
        }
        const Answer& a = c.answers[showing++];
        if (*a.typed) {
            input.pressKey(CPInput<int>::Key::SelectAll);
            input.typeText(a.typed);
        }
        d.pressButton(a.button);
    });
    if (c.speedDialog)
        motion();
    else
        run().menuP->choose(idSelect);
    EXPECT_EQ(showing, c.expectedShowings);
    EXPECT_EQ(c.speedDialog ? run().speed : boltzmannSettings().startNum, c.expectedValue);
    // A showing after an out-of-range OK starts with that number.
    for (std::size_t i = 1; i < fieldsShown.size(); ++i) {
        // With the answers 15, 81 and 33, the second showing must start with "15" and the third
        // with "81".
        if (c.answers[i - 1].button == 1) {
            EXPECT_EQ(fieldsShown[i], c.answers[i - 1].typed);
        }
    }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Dialogs, InputCommandTest, ::testing::ValuesIn(dialogCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputCommandTest, SelectResetsTheModelWhateverTheAnswer)
{
    buildProgram();
    selectSimulation(boltzmannSimulation());
    setUpSimulation();
    // Moves the model and the time away from their starting values, so that the reset can be seen.
    for (int i = 0; i < 50; ++i) {
        stepBoltz();
        ++run().t;
    }
    // A copy, because the reset below is compared with the values from before it.
    const std::vector<std::int16_t> before(shownBoltz().e, shownBoltz().e + 80);
    CPModalDialog::setShowHookForTests([](CPModalDialog& d) { d.pressButton(2); });
    run().menuP->choose(idSelect);
    EXPECT_EQ(run().t, 0);
    EXPECT_EQ(run().state, resetted);
    EXPECT_EQ(boltzmannSettings().startNum, 40);
    EXPECT_EQ(shownBoltz().b[1], 40);
    EXPECT_NE(std::vector<std::int16_t>(shownBoltz().e, shownBoltz().e + 80), before) << "a new random initial state";
}

TEST_F(InputCommandTest, DialogShowsTitlePromptAndCurrentValue)
{
    buildProgram();
    selectSimulation(boltzmannSimulation());
    setUpSimulation();
    // Differs from the usual 100, so the field must have been filled from the run's current speed.
    run().speed = 42;
    std::string title, prompt, field;
    CPModalDialog::setShowHookForTests([&](CPModalDialog& d) {
        title = d.title();
        prompt = d.controlText(13002);
        field = dynamic_cast<CPInput<int>&>(d).fieldText();
        d.pressButton(2);
    });
    motion();
    EXPECT_EQ(title, "Select delayed motion");
    EXPECT_EQ(prompt, "\nRelative speed (1..100)");
    EXPECT_EQ(field, "42");
    run().menuP->choose(idSelect);
    EXPECT_EQ(title, "Select initital condition");
    EXPECT_EQ(prompt, "Number of particles\nin 1st exited state\n(20..80)");
    EXPECT_EQ(field, "40");
}

TEST_F(InputCommandTest, AnOkOutOfRangeShowsTheRangeAboveThePrompt)
{
    buildProgram();
    selectSimulation(boltzmannSimulation());
    setUpSimulation();
    std::vector<std::string> prompts;
    // typed and button are captured by value because the hook is called after this lambda has
    // returned. The number of prompts seen tells the showings apart: the first gets typed and OK,
    // later ones an empty text and button.
    const auto answer = [&](const char* typed, int button) {
        CPModalDialog::setShowHookForTests([&prompts, typed, button](CPModalDialog& d) {
            prompts.push_back(d.controlText(13002));
            auto& input = dynamic_cast<CPInput<int>&>(d);
            input.pressKey(CPInput<int>::Key::SelectAll);
            input.typeText(prompts.size() == 1 ? typed : "");
            d.pressButton(prompts.size() == 1 ? 1 : button);
        });
    };
    answer("0", 2);
    motion();
    // The message fills the empty first line of the speed prompt, while the sizes prompt has no
    // such line and grows by one.
    EXPECT_EQ(prompts, (std::vector<std::string>{"\nRelative speed (1..100)", "0 is not allowed: 1 to 100\nRelative speed (1..100)"}));
    // Without this the next dialog's first showing would not count as the first, and 999 would not
    // be typed.
    prompts.clear();
    answer("999", 2);
    chooseSizes();
    EXPECT_EQ(prompts, (std::vector<std::string>{"Number of particles\n(20..400)",
                                                 "999 is not allowed: 20 to 400\nNumber of particles\n(20..400)"}));
    EXPECT_EQ(boltzmannSettings().sizes.particles, 80);
}

}  // namespace

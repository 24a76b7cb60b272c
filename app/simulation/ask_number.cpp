/*
 * Asks for whole numbers in a modal dialog, again and again until one is in range or the dialog is
 * left. askPeriods() builds on askNumber(): it turns steps into periods, asks, and turns the
 * answer back into steps or clears the time.
 */
#include "app/simulation/ask_number.h"

#include "app/simulation/run.h"
#include "platform/cp_frame.h"
#include "platform/cp_input.h"
#include "platform/translation.h"

#include <algorithm>
#include <string_view>

bool askNumber(const char* title, const char* prompt, std::int16_t low, std::int16_t high, std::int16_t& value)
{
    std::int16_t held = value;
    std::string shown = prompt;
    for (;;) {
        CPInput<int> input(title, shown.c_str(), held);
        if (input.showModal(run().pF) != 1) return false;
        if (held >= low && held <= high) break;
        // A prompt that starts with an empty line gives it to the message.
        const std::string_view rest = std::string_view(prompt).starts_with('\n') ? prompt + 1 : prompt;
        // Built from the original prompt, not from shown, so that messages do not pile up over
        // several refusals.
        shown = trArgs("%1 is not allowed: %2 to %3", {std::to_string(held), std::to_string(low), std::to_string(high)}) +
                "\n" + std::string(rest);
    }
    value = held;
    return true;
}

std::string rangeText(int low, int high) { return "(" + std::to_string(low) + ".." + std::to_string(high) + ")"; }

bool askPeriods(const char* title, const char* prompt, std::int16_t low, int steps, std::int32_t own,
                std::optional<std::int32_t>& time)
{
    constexpr std::int16_t most = 32767;
    const auto periodsOf = [&](std::int32_t t) {
        // Rounds to the nearest period: 250 steps at 100 a period give (250 + 50) / 100 = 3. The
        // clamp keeps the result within 16 bits.
        return static_cast<std::int16_t>(std::clamp<std::int32_t>((t + steps / 2) / steps, low, most));
    };
    std::int16_t periods = periodsOf(time.value_or(own));
    const std::string text = trArgs(prompt, {std::to_string(steps)}) + "\n" + rangeText(low, most);
    if (!askNumber(title, text.c_str(), low, most, periods)) return false;
    // Compares periods, not steps, since the dialog shows only the rounded number: an own time of
    // 250 counts as taken when the answer is 3.
    if (periods == periodsOf(own))
        time.reset();
    else
        time = std::int32_t(periods) * steps;
    return true;
}

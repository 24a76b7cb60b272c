/*
 * Turns the command line's values into the simulation's settings and writes the matching help
 * text. Options not given leave their settings as they were, apart from the clamping. The sizes
 * are settled before the excitation, whose range depends on them, and the help takes its numbers
 * from the same limits and formulas that a run uses.
 */
#include "boltzmann/settings.h"

#include "platform/translation.h"

void readBoltzmannOptions(SimulationSettings& settings, const OptionValues& values)
{
    // The settings passed in must be a BoltzmannSettings, because this cast is not checked at run
    // time.
    BoltzmannSettings& s = static_cast<BoltzmannSettings&>(settings);
    BoltzmannSizes chosen = s.sizes;
    if (const auto* particles = givenValue(values, "--particles"))
        chosen.particles = static_cast<std::int16_t>(numberOption("--particles", *particles, minParticles, maxParticles));
    // Without a chosen length the optional keeps its earlier value; while that is empty,
    // boltzTimeLimit derives the length from the particles.
    if (const auto steps = stepsOption(values)) chosen.steps = steps;
    if (const auto* meanStart = givenValue(values, "--mean-start"))
        chosen.meanStart = static_cast<std::int32_t>(numberOption("--mean-start", *meanStart, 0, maxSteps));
    s.sizes = clampedSizes(chosen);
    // The excitation's range follows the particles; one not given keeps within it.
    const int particles = s.sizes.particles;
    if (const auto* excitation = givenValue(values, "--excitation"))
        s.startNum = static_cast<std::int16_t>(
            numberOption("--excitation", *excitation, minExcitation(particles), maxExcitation(particles)));
    // This runs even when no excitation was given: a setting of 40 becomes 20 with 20 particles
    // and 100 with 400, but stays 40 with 100, where the range is 25 to 100.
    s.startNum = clampedExcitation(s.startNum, particles);
    // A switch only switches on.
    if (givenValue(values, "--theory")) s.showTheory = true;
    if (givenValue(values, "--log-scale")) s.logScale = true;
    if (givenValue(values, "--show-levels")) s.showLevel = true;
}

std::string boltzmannHelp()
{
    // Default-made sizes rather than those of the current run, so the help quotes the defaults
    // whatever was chosen: 80 particles, an excitation of 20 to 80 and a mean from step 500.
    const BoltzmannSizes d;
    const std::string particles = std::to_string(d.particles);
    return tr("The Boltzmann simulation, --simulation boltzmann:\n") +
           helpEntry("--particles N", trArgs("particles %1, as set by \"Sizes...\" (default %2)",
                                             {numberSpan(minParticles, maxParticles), particles})) +
           helpEntry("--excitation N",
                     trArgs("particles in the 1st excited level, a quarter of the particles (rounded up) to all: "
                            "%1 for %2, as set by \"Select exitation\" (default %3, or the nearest)",
                            {numberSpan(minExcitation(d.particles), maxExcitation(d.particles)), particles,
                             std::to_string(defaultStartNum)})) +
           helpEntry("--mean-start T", trArgs("the mean from step T on, %1, as set by \"Sizes...\" (default: once "
                                              "the levels have settled, %2 for %3 particles)",
                                              {numberSpan(0, maxSteps), std::to_string(boltzMeanStart(d)), particles})) +
           helpEntry("--theory", tr("the predicted occupation beside the mean")) +
           helpEntry("--log-scale", tr("a logarithmic count axis")) +
           helpEntry("--show-levels", tr("show the energy levels")) +
           helpParagraph(tr("data.csv: t,n0..n10,mean0..mean10,A,slope,T (the mean and the fit every 100 periods "
                            "after the mean's start, empty otherwise). With --runs N above 1: t,n0..n10 means and "
                            "deviations,mean0..mean10,A,slope,T, the mean and its fit taken over all runs together."),
                         2) +
           helpParagraph(tr("theory.csv: level,mean,predicted, the mean occupation at the end, over all runs, and "
                            "the expected one."),
                         2);
}

/*
 * Reads the command line's sizes into the settings and writes the help for the same options. Both
 * take their limits from the same constants, so the help states the ranges that the reading
 * enforces.
 */
#include "einstein/settings.h"

#include "platform/translation.h"

#include <algorithm>

void readEinsteinOptions(SimulationSettings& settings, const OptionValues& values)
{
    // The settings passed in must be an EinsteinSettings, as the cast does not check. An option
    // that is not given leaves its value as it was.
    EinsteinSizes& s = static_cast<EinsteinSettings&>(settings).sizes;
    if (const auto* oscillators = givenValue(values, "--oscillators")) {
        const auto [a, b] = numberPairOption("--oscillators", "NA,NB", *oscillators, minOscillators, maxOscillators);
        s.oscillatorsA = a;
        s.oscillatorsB = b;
    }
    if (const auto* quanta = givenValue(values, "--quanta"))
        s.quanta = static_cast<std::int16_t>(numberOption("--quanta", *quanta, minEinsteinQuanta, maxEinsteinQuanta));
    // Without a step count the field stays as it is; when it is empty, einsteinTimeLimit derives
    // the run's length from the sizes.
    if (const auto steps = stepsOption(values)) s.steps = steps;
}

std::string einsteinHelp()
{
    // A default-constructed set of sizes supplies the defaults quoted, so they follow a change of
    // its initial values.
    const EinsteinSizes d;
    return tr("The Einstein solid, --simulation einstein:\n") +
           helpEntry("--oscillators NA,NB",
                     trArgs("oscillators of solids A and B, each %1, as set by \"Sizes...\" (default %2,%3)",
                            {numberSpan(minOscillators, maxOscillators), std::to_string(d.oscillatorsA),
                             std::to_string(d.oscillatorsB)})) +
           helpEntry("--quanta Q", trArgs("the solids' quanta, all in A at the start, %1, as set by \"Sizes...\" "
                                          "(default %2)",
                                          {numberSpan(minEinsteinQuanta, maxEinsteinQuanta), std::to_string(d.quanta)})) +
           helpParagraph(tr("data.csv: t,qA,qB,SA,SB,S,TA,TB (q in quanta, S in bit, T in units of the quantum's "
                            "energy over k); with --runs N above 1 the means and deviations and split0..splitQ, as "
                            "for the entropy simulation."),
                         2) +
           helpParagraph(tr("theory.csv: k,periods,fraction,probability as for the entropy simulation, k the quanta "
                            "in solid B."),
                         2);
}

/*
 * Turns the command line's values into settings of the entropy simulation and writes the help text
 * that describes them. Sizes are gathered in a copy, clamped together and then stored; the model
 * takes them up at its next reset. An option that is not given leaves its setting as it was.
 */
#include "entropy/settings.h"

#include "platform/translation.h"

// The settings passed must be an EntropySettings, as the cast does not check it. The cells are
// read before the quanta because system 1's cells are the upper limit of the quanta: with --cells
// 30,50 a --quanta above 30 is out of range. Without --cells the limit is the cells1 already in
// the settings.
void readEntropyOptions(SimulationSettings& settings, const OptionValues& values)
{
    EntropySettings& s = static_cast<EntropySettings&>(settings);
    EntropySizes chosen = s.sizes;
    if (const auto* cells = givenValue(values, "--cells")) {
        const auto [n1, n2] = numberPairOption("--cells", "N1,N2", *cells, minCells, maxCells);
        chosen.cells1 = n1;
        chosen.cells2 = n2;
    }
    // The quanta fill system 1 at most; quanta not given fill it as far as it reaches.
    if (const auto* quanta = givenValue(values, "--quanta"))
        chosen.quanta = static_cast<std::int16_t>(numberOption("--quanta", *quanta, minQuanta, chosen.cells1));
    if (const auto steps = stepsOption(values)) chosen.steps = steps;
    s.sizes = clampedSizes(chosen);
    if (const auto* view = givenValue(values, "--view")) {
        // The match is exact, so "Split" is refused too.
        if (*view != "split" && *view != "time")
            throw OptionError{tr("--view: expected 'split' or 'time', ") + gotText(*view)};
        s.splitView = *view == "split";
    }
    // A switch only switches on.
    if (givenValue(values, "--demon")) s.putDemon = true;
    // The reset puts the pause at the equilibrium split of the sizes it takes.
    if (givenValue(values, "--stop-at-equilibrium")) s.equilNum = 0;
}

// The option names repeat those in the simulation's options table, and the column names those
// written by csvHeader and theoryCsv; a change there has to be made here by hand.
std::string entropyHelp()
{
    // A fresh EntropySizes holds the defaults, so the help shows these and not the sizes chosen
    // for the run.
    const EntropySizes d;
    const std::string cells = std::to_string(d.cells1) + ',' + std::to_string(d.cells2);
    return tr("The entropy simulation, --simulation entropy:\n") +
           helpEntry("--cells N1,N2", trArgs("cells of system 1 and of system 2, each %1, as set by \"Sizes...\" "
                                             "(default %2)",
                                             {numberSpan(minCells, maxCells), cells})) +
           helpEntry("--quanta Q", trArgs("quanta, all in system 1 at the start, %1..N1 (default %2, or N1 if that "
                                          "is fewer)",
                                          {std::to_string(minQuanta), std::to_string(d.quanta)})) +
           helpEntry("--view time|split",
                     tr("the graph: the time curves (default) or the split distribution beside its probabilities")) +
           helpEntry("--demon", tr("the demon on")) +
           helpEntry("--stop-at-equilibrium", tr("pause at the equilibrium split")) +
           helpParagraph(tr("data.csv: t,E1,E2,S1,S2,S,T1,T2,equilibrium (T empty where the panel shows \"not "
                            "def.\"; equilibrium 1 where the run would pause); t in steps, E in quanta, S in bit, T "
                            "in the model's units. With --runs N above 1: t,E1..T2 means and "
                            "deviations,equilibrium (of run 0),split0..splitQ (the runs with k quanta in system 2); "
                            "the temperatures over the runs that have one."),
                         2) +
           helpParagraph(tr("theory.csv: k,periods,fraction,probability, the periods spent with k quanta in system "
                            "2 (with --runs N above 1 k,runs,fraction,probability, the runs with k quanta at the "
                            "end), and the probability of k from counting arrangements."),
                         2);
}

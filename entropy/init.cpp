/*
 * Restarts a run with the sizes last chosen, or redraws it unchanged after a new layout. A restart
 * resets the model first, since the drawing that follows reads it.
 */
#include "entropy/entropy.h"
#include "entropy/settings.h"
#include "entropy/values_panel.h"
#include "entropy/system_view.h"
#include "entropy/graph.h"
#include "entropy/ensemble_graph.h"
#include "entropy/state.h"

#include <algorithm>

void initKelvo()
{
    // The sizes chosen take effect here; new sizes move the border of the bars.
    Run& r = run();
    KelvoState& state = kelvoState(r);
    // Compared before the model's reset, which overwrites the old sizes.
    const bool resized = state.model.sizes != entropySettings(r).sizes;
    r.t = 0;
    entropySettings(r).atEquil = 0;
    resetKelvoModel(state.model, entropySettings(r).sizes);
    std::copy(state.model.pop, state.model.pop + maxTotalCells, state.system.popold);
    // Any value but -1 means the pause is on, so the command line's 0 becomes a real split here.
    if (entropySettings(r).equilNum != -1) entropySettings(r).equilNum = equilSplit();
    if (resized) drawBarsKelvo();

    clearHistoryKelvo();
    drawPlotKelvo();
    drawCellsKelvo();
    drawEquilibriumKelvo();

    state.curves.told = 0;
    state.curves.S1old = state.curves.S2old = state.curves.Sold = 0.0f;
    resetEnsembleGraphKelvo();
    forgetPanelTextsKelvo();
    showValuesKelvo();
    drawPanelLabelsKelvo();
}

void relaidKelvo()
{
    // The layout comes first; time, model and history stay as they are.
    setKelvo();
    drawCellsKelvo();
    redrawGraphKelvo();
    forgetPanelTextsKelvo();
    showStateKelvo();
    drawPanelLabelsKelvo();
}

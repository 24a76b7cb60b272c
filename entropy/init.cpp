#include "entropy/entropy.h"
#include "entropy/values_panel.h"
#include "entropy/system_view.h"
#include "entropy/graph.h"

#include "app/simulation/run.h"
#include "entropy/ensemble_graph.h"

#include <algorithm>

void initKelvo()
{
    // The sizes chosen take effect here; new sizes move the border of the bars.
    const bool resized = kelvoModel.sizes != run().sizes;
    run().t = 0;
    run().atEquil = 0;
    resetKelvoModel(kelvoModel, run().sizes);
    std::copy(pop, pop + maxTotalCells, popold);
    if (run().equilNum != -1) run().equilNum = equilSplit();
    if (resized) drawBarsKelvo();

    clearHistoryKelvo();
    drawPlotKelvo();
    drawCellsKelvo();
    drawEquilibriumKelvo();

    told = 0;
    S1old = S2old = Sold = 0.0f;
    resetEnsembleGraphKelvo();
    forgetPanelTextsKelvo();
    showValuesKelvo();
    drawPanelLabelsKelvo();
}

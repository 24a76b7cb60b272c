#include "entropy/entropy.h"
#include "entropy/values_panel.h"
#include "entropy/system_view.h"
#include "entropy/graph.h"

#include "app/globals.h"
#include "entropy/ensemble_graph.h"

#include <algorithm>

void initKelvo()
{
    t = 0;
    hot2 = 0;
    atEquil = 0;
    std::fill(pop, pop + hotNum, true);
    std::fill(pop + hotNum, pop + totNum, false);
    std::copy(pop, pop + totNum, popold);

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

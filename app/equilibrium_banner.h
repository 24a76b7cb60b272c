#pragma once

#include "app/simulation/layout.h"

// Where and how large the equilibrium banner stands: on screens above 1024x768 it takes
// the place of the small notice over the Graphics window, which covered the
// vertical axis's title and its top label there.
struct EquilibriumBanner {
    int fontPixels;  // pixels per em of its text
    int x, y;        // its centre, in the System window's client area
};

// Whether the pause shows the banner: on layouts larger than 1024x768, as the legend.
bool equilibriumBannerShown(const Layout& l);

// In the Results window's text size, as large as still fits the System window's width,
// centred in the band below the row of cells, which nothing draws on.
EquilibriumBanner equilibriumBanner(const Layout& l, int resultsTextPixels);

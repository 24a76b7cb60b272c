#pragma once

#include "platform/cp_color.h"

// The colours of the pictures: the original's, or a palette that viewers with any of the
// common colour vision deficiencies tell apart (after Okabe and Ito; the light colours
// darkened where a line needs 3:1 contrast on white, the quanta lightened to stand out on
// both systems).
enum class Palette { original, safe };

// What a colour marks in the pictures.
enum class ColourRole {
    system1,   // the System window's bar of system 1
    system2,   // and of system 2
    quantum,   // a cell that holds a quantum
    curve1,    // the time curve of system 1 and its reference line
    curve2,    // of system 2
    total,     // of the total
    meanBars,  // the mean counts per level
    fit,       // a fitted curve
    theory,    // the predicted occupation
    splitBars,   // a split distribution's bars
    splitMarks,  // and the marks of its probabilities
};

// A role's colour in a palette; without colours the systems and quanta are white, the
// split distribution's bars light grey and the lines black.
constexpr CPColor roleColour(ColourRole role, Palette palette, bool noColor = false)
{
    using enum ColourRole;
    if (noColor && role == splitBars) return {192, 192, 192};
    if (noColor)
        return role == system1 || role == system2 || role == quantum ? CPColor(255, 255, 255) : CPColor(0, 0, 0);
    if (palette == Palette::safe) switch (role) {
        case system1:
        case curve1:
        case fit:
        case splitMarks: return {0xD5, 0x5E, 0x00};  // vermillion
        case system2:
        case curve2: return {0x00, 0x72, 0xB2};  // blue
        case quantum: return {0xFF, 0xF8, 0xB0};  // pale yellow
        case total: return {0x00, 0x00, 0x00};
        case meanBars:
        case splitBars: return {0x45, 0x90, 0xBA};  // sky blue, darkened
        case theory: return {0x7A, 0x49, 0x64};  // reddish purple, darkened
        }
    // The original's: the light and dark shades of the 16-colour table.
    switch (role) {
    case system1: return {255, 0, 0};
    case system2: return {0, 255, 0};
    case quantum: return {255, 255, 0};
    case curve1:
    case fit:
    case splitMarks: return {191, 0, 0};
    case curve2:
    case meanBars: return {0, 191, 0};
    case total:
    case theory: return {0, 0, 191};
    case splitBars: return {0, 191, 191};
    }
    return {};
}

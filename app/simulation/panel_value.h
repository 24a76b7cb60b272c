#pragma once

#include "platform/text_face.h"

#include <string>
#include <vector>

class CPCanvas;
struct Layout;

// The Results panel: rows of tRowLines text lines each. Row j has its label at line 3j + 1
// from the left edge, its value at line 3j + 2.3 from the indent and a separator at line
// 3j + 2.8, so that a value never reaches into its label or the separator below it, nor a
// label into the separator above.
constexpr int tRowLines = 3;

struct PanelGeometry {
    int lineHeight = 0;  // the window's height divided into the rows' lines
    int indent = 0;      // a quarter of the window's width
    int width = 0;

    int labelBaseline(int j) const { return (tRowLines * j + 1) * lineHeight; }
    int valueBaseline(int j) const { return static_cast<int>((tRowLines * j + 2.3) * lineHeight); }
    int separatorRow(int j) const { return static_cast<int>((tRowLines * j + 2.8) * lineHeight); }
};

// The geometry of a panel that divides the Results window's height into `rows` rows:
// each simulation says how many its panel has room for.
PanelGeometry panelGeometry(const Layout& layout, int rows);

// A row of a panel: its label (English, translated where shown) and its value's text
// from what the panel shows.
template <class Shown>
struct PanelRow {
    const char* label;
    std::string (*value)(const Shown&);
};

// The texts the value cells of a panel show, as last written, so that a value whose text
// is unchanged is not drawn again.
class PanelTexts {
public:
    explicit PanelTexts(int rows) : texts_(std::size_t(rows)) {}
    // The next writes draw every value.
    void forget() { known_.assign(texts_.size(), false); }
    // Writes row j's value from its English text, unless the cell shows it already.
    void write(CPCanvas& c, const PanelGeometry& g, int j, const std::string& english);
    const std::string& text(int j) const { return texts_.at(std::size_t(j)); }

private:
    std::vector<std::string> texts_;
    std::vector<bool> known_ = std::vector<bool>(texts_.size(), false);
};

// The labels of rows 0.. and the separators below the first `separators` rows.
void drawPanelLabels(CPCanvas& c, const PanelGeometry& g, const std::vector<const char*>& labels, int separators);

// Writes a value into a panel with the left end of its baseline at (x, baseline). The
// font is proportional, so trailing blanks alone may leave the end of a wider previous
// text standing: the value's text rows are cleared to the window's right edge first.
// Pen and fill are left as they were.
void writePanelValue(CPCanvas& c, int x, int baseline, const char* s);

// A value as the panel shows it in the current language, from its English form: "not def."
// translated, a number's decimal point as the language writes it.
std::string localValueText(const std::string& english);

// The room the panel's rows leave its texts, `rows` of them: the labels from the left
// edge, the values from the indent.
textface::Room panelTextRoom(const PanelGeometry& g, int rows, const std::vector<const char*>& labels,
                             const std::vector<const char*>& widestValues);

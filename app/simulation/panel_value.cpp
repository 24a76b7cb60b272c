/*
 * Places and draws the rows of a results panel, redrawing a value only when its shown text
 * changes. panelGeometry fixes the line height from which the baselines follow, and the labels,
 * values and text room are measured against them. PanelTexts::write localizes a value, compares it
 * with the cell's last text and passes it to writePanelValue if it differs.
 */
#include "app/simulation/panel_value.h"

#include "app/simulation/run.h"

#include "platform/cp_canvas.h"
#include "platform/cp_color.h"
#include "platform/text_renderer.h"
#include "platform/translation.h"

#include <algorithm>

void writePanelValue(CPCanvas& c, int x, int baseline, const char* s)
{
    // Measured in the canvas's current font, so the font must be set before the call.
    const TextExtent extent = defaultTextRenderer().measure(c.font(), s);
    const CPColor pen = c.penColor();
    const CPColor fill = c.fillColor();
    const CPColor white = CPColor::toRGB(cpcolor::white);
    c.penColor(white);
    c.fillColor(white);
    c._rectangle(x, baseline - extent.ascent, c.width() - 1, baseline + extent.descent - 1);
    c.penColor(pen);
    c.fillColor(fill);
    c._move(x, baseline);
    c.text(s);
}

std::string localValueText(const std::string& english)
{
    constexpr std::string_view notDefined = N_("not def.");
    // Only the prefix is translated; whatever follows it is kept as it stands.
    if (english.starts_with(notDefined)) return tr(notDefined.data()) + english.substr(notDefined.size());
    return localNumber(english);
}

PanelGeometry panelGeometry(const Layout& layout, int rows)
{
    // Integer division: a height of 384 with 8 rows gives lines of 16 pixels, so row 0 has its
    // label at 16, its value at 36 and its separator at 44.
    return {layout.tWindowHeight / (rows * tRowLines), layout.tWindowWidth / 4, layout.tWindowWidth};
}

void PanelTexts::write(CPCanvas& c, const PanelGeometry& g, int j, const std::string& english)
{
    const std::string s = localValueText(english);
    const std::size_t i = std::size_t(j);
    // The comparison uses the localized text, so a change of language redraws too. known_ tells a
    // cell never written from one that shows an empty text, and at() throws for a row out of
    // range.
    if (known_.at(i) && texts_[i] == s) return;
    writePanelValue(c, g.indent, g.valueBaseline(j), s.c_str());
    texts_[i] = s;
    known_[i] = true;
}

void drawPanelLabels(CPCanvas& c, const PanelGeometry& g, const std::vector<const char*>& labels, int separators)
{
    for (std::size_t j = 0; j < labels.size(); ++j) {
        c._move(0, g.labelBaseline(int(j)));
        c.text(labels[j]);
        if (int(j) < separators) {
            const int y = g.separatorRow(int(j));
            c._move(0, y);
            c._draw(g.width, y);
        }
    }
}

textface::Room panelTextRoom(const PanelGeometry& g, int rows, const std::vector<const char*>& labels,
                             const std::vector<const char*>& widestValues)
{
    textface::Room room;
    room.wholeLetters = run().layout.graphScale > 1.0;  // the larger layouts
    // The first label has only the window's top above it; later labels are bounded by the
    // separator before them.
    room.maxAscent = g.labelBaseline(0);
    for (int j = 0; j < rows; ++j) {
        // The tightest row decides, so that one font size fits them all.
        room.maxCell = std::min(room.maxCell, g.valueBaseline(j) - g.labelBaseline(j));
        room.maxDescent = std::min(room.maxDescent, g.separatorRow(j) - g.valueBaseline(j));
        if (j + 1 < rows) room.maxAscent = std::min(room.maxAscent, g.labelBaseline(j + 1) - g.separatorRow(j) - 1);
    }
    for (const char* label : labels) room.texts.push_back({label, g.width});
    for (const char* value : widestValues) room.texts.push_back({value, g.width - g.indent});
    return room;
}

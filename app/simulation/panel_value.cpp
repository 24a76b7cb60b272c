#include "app/simulation/panel_value.h"

#include "app/simulation/run.h"

#include "platform/cp_canvas.h"
#include "platform/cp_color.h"
#include "platform/text_renderer.h"
#include "platform/translation.h"

#include <algorithm>

void writePanelValue(CPCanvas& c, int x, int baseline, const char* s)
{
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
    if (english.starts_with(notDefined)) return tr(notDefined.data()) + english.substr(notDefined.size());
    return localNumber(english);
}

textface::Room panelTextRoom(int rows, const std::vector<const char*>& labels,
                             const std::vector<const char*>& widestValues)
{
    const auto labelRow = [](int j) { return (tRowLines * j + 1) * run().layout.tLineHeight; };
    const auto valueRow = [](int j) { return static_cast<int>((tRowLines * j + 2.3) * run().layout.tLineHeight); };
    const auto separatorRow = [](int j) { return static_cast<int>((tRowLines * j + 2.8) * run().layout.tLineHeight); };

    textface::Room room;
    room.wholeLetters = run().layout.graphScale > 1.0;  // the larger layouts
    room.maxAscent = labelRow(0);
    for (int j = 0; j < rows; ++j) {
        room.maxCell = std::min(room.maxCell, valueRow(j) - labelRow(j));
        room.maxDescent = std::min(room.maxDescent, separatorRow(j) - valueRow(j));
        if (j + 1 < rows) room.maxAscent = std::min(room.maxAscent, labelRow(j + 1) - separatorRow(j) - 1);
    }
    for (const char* label : labels) room.texts.push_back({label, run().layout.tWindowWidth});
    for (const char* value : widestValues) room.texts.push_back({value, run().layout.tWindowWidth - run().layout.tIdent});
    return room;
}

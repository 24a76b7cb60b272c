/*
 * Measures the text in the canvas's current font, paints a white box of that height over the old
 * value, and draws the text once the caller's pen and fill are back.
 */
#include "app/panel_value.h"

#include "platform/cp_canvas.h"
#include "platform/cp_color.h"
#include "platform/text_renderer.h"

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

/*
 * Composes one picture from the three windows in two stages. The constructor paints what stays the
 * same, the desktop, frames and title bars, and works out which stretch of each client row shows.
 * take() then copies the canvases' current pixels into a copy of that background, so it can be
 * called again whenever the canvases change. The stretches are fixed at construction, so the
 * canvases must keep at least the client sizes they had then.
 */
#include "app/client_area_picture.h"

#include "app/window_arrangement.h"

#include "app/simulation/run.h"
#include "app/simulation/layout.h"
#include "platform/cp_color.h"
#include "platform/cp_window.h"
#include "platform/system_metrics.h"
#include "platform/text_renderer.h"

#include <algorithm>
#include <cstring>

namespace {

// Colours of the window furniture, from the 16-colour table so that a GIF needs no more.
const CPColor desktop = CPColor::toRGB(8);
const CPColor border = CPColor::toRGB(0);
const CPColor frameFill = CPColor::toRGB(7);
const CPColor activeCaption = CPColor::toRGB(1);
const CPColor inactiveCaption = CPColor::toRGB(8);
const CPColor captionText = CPColor::toRGB(15);

struct Metrics {
    int frame, caption;
};

void drawFurniture(PixelBuffer& buf, const CPWindow& w, int x, int y, const Metrics& m, bool active)
{
    const CPSize client = w.clientSize();
    // The right and bottom edges are inclusive, hence the -1: a client 100 wide with frames of 4
    // spans x to x + 107.
    const PixelRect outer{x, y, x + client.width + 2 * m.frame - 1, y + client.height + 2 * m.frame + m.caption - 1};
    buf.fill(outer, border.argb());
    buf.fill({outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1}, frameFill.argb());
    // The bar is one row shorter than the caption, which leaves a row of frame colour between it
    // and the client area.
    const PixelRect bar{x + m.frame, y + m.frame, x + m.frame + client.width - 1, y + m.frame + m.caption - 2};
    buf.fill(bar, (active ? activeCaption : inactiveCaption).argb());

    FontSpec font;
    // Two thirds of the caption, rounded down but at least 8: a caption of 19 gives 12.
    font.cellHeight = std::max(8, m.caption * 2 / 3);
    font.weight = 700;
    TextRenderer& text = defaultTextRenderer();
    const TextExtent e = text.measure(font, w.title());
    // Centres the text's ascent and descent in the bar: in 18 rows, an ascent of 10 and a descent
    // of 3 leave 2 rows above, so the baseline lies 12 below the top.
    const int baseline = bar.top + (bar.height() - (e.ascent + e.descent)) / 2 + e.ascent;
    // The title is drawn in a buffer of the bar's own size, so however long it is, only the bar's
    // pixels reach the picture.
    PixelBuffer caption(bar.width(), bar.height(), (active ? activeCaption : inactiveCaption).argb());
    text.draw(caption, font, (bar.width() - e.advance) / 2, baseline - bar.top, w.title(), captionText, CPColor());
    for (int row = 0; row < caption.height(); ++row)
        for (int col = 0; col < caption.width(); ++col) buf.setPixel(bar.left + col, bar.top + row, caption.pixel(col, row));
}

}  // namespace

// The background starts as a single pixel because its size is computed in the body. width() and
// height() read it, so it must have its real size before the owner map is made.
ClientAreaPicture::ClientAreaPicture()
    : background_(1, 1)
{
    const int cxFrame = GetSystemMetrics(SM_CXFRAME);
    const int cyFrame = GetSystemMetrics(SM_CYFRAME);
    const int cyCaption = GetSystemMetrics(SM_CYCAPTION);
    const int cyMenu = GetSystemMetrics(SM_CYMENU);
    const Metrics m{cxFrame, cyCaption};
    // The frame's client area: its outer size less its own frame, caption and menu bar.
    background_ = PixelBuffer(run().layout.fWindowWidth - 2 * cxFrame, run().layout.fWindowHeight - 2 * cyFrame - cyCaption - cyMenu,
                              desktop.argb());

    // As setup() places them; the Graphics window was activated last and lies on top.
    const auto places = startPlaces(run().layout, systemMeasures());
    // Listed from back to front, since each window paints and marks over those before it;
    // startPlaces() gives the Graphics window first, hence the falling indices.
    const struct {
        const CPWindow* window;
        int x, y;
    } windows[] = {
        {run().pS, places[2].position.x, places[2].position.y},
        {run().pT, places[1].position.x, places[1].position.y},
        {run().pG, places[0].position.x, places[0].position.y},
    };
    // Which window shows at each pixel: 1 + its index where its client area shows.
    std::vector<std::uint8_t> owner(std::size_t(width()) * std::size_t(height()), 0);
    const auto mark = [&](const PixelRect& r, std::uint8_t value) {
        // Clipped to the picture, as a window may reach beyond it and the map has no cells there.
        const PixelRect c = r.intersected(background_.bounds());
        for (int y = c.top; y <= c.bottom; ++y)
            std::fill_n(owner.begin() + std::ptrdiff_t(y) * width() + c.left, c.width(), value);
    };
    struct Client {
        const CPWindow* window;
        int x, y;
    };
    std::vector<Client> clients;
    for (const auto& w : windows) {
        drawFurniture(background_, *w.window, w.x, w.y, m, w.window == run().pG);
        const CPSize size = w.window->clientSize();
        // The whole outer rectangle is cleared first, so windows below lose what this frame and
        // title bar cover; only then does the client area take its own mark.
        mark({w.x, w.y, w.x + size.width + 2 * m.frame - 1, w.y + size.height + 2 * m.frame + m.caption - 1}, 0);
        const Client c{w.window, w.x + m.frame, w.y + m.frame + m.caption};
        // The mark is taken before the push_back: the first window gets 1, which the loop below
        // compares with i + 1, and 0 stays free for background and furniture.
        mark({c.x, c.y, c.x + size.width - 1, c.y + size.height - 1}, std::uint8_t(clients.size() + 1));
        clients.push_back(c);
    }
    for (std::size_t i = 0; i < clients.size(); ++i) {
        const Client& c = clients[i];
        const CPSize size = c.window->clientSize();
        for (int row = 0; row < size.height; ++row) {
            const int y = c.y + row;
            if (y < 0 || y >= height()) continue;
            int left = -1, right = -1;
            for (int col = 0; col < size.width; ++col) {
                const int x = c.x + col;
                if (x < 0 || x >= width() || owner[std::size_t(y) * std::size_t(width()) + std::size_t(x)] != i + 1)
                    continue;
                if (left < 0) left = col;
                right = col;
            }
            // A row that is hidden or outside the picture adds nothing. With c.x at -3, columns 0
            // to 2 fall off the left edge, so left is 3 and the span starts at picture column 0.
            if (left >= 0) spans_.push_back({c.window, row, left, right, c.x + left, y});
        }
    }
}

PixelBuffer ClientAreaPicture::take() const
{
    PixelBuffer picture = background_;
    for (const Span& s : spans_) {
        const PixelBuffer& canvas = s.window->canvas().pixels();
        // Both ends of a span count, and a pixel takes 4 bytes: columns 3 to 10 are 8 pixels, 32
        // bytes.
        std::memcpy(picture.data() + std::size_t(s.y) * std::size_t(picture.width()) + std::size_t(s.x),
                    canvas.data() + std::size_t(s.row) * std::size_t(canvas.width()) + std::size_t(s.left),
                    std::size_t(s.right - s.left + 1) * 4);
    }
    return picture;
}

#pragma once

#include "platform/cp_color.h"
#include "platform/pixel_buffer.h"

#include <string>
#include <string_view>

// A font as the canvas asks for it: a face name and a cell height in pixels, and the size
// of the program's own face that draws it (platform/text_face.h), which the canvas picks.
struct FontSpec {
    std::string face = "MS Sans Serif";
    int cellHeight = 13;   // ascent + descent, pixels
    int averageWidth = 0;  // 0 keeps the face's own proportions
    int weight = 400;      // 700 is bold
    int size = 0;          // pixels per em; 0: textface::sizeForCell(cellHeight)
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// The size that draws a font: its own, or the one its cell height gives.
int drawnSize(const FontSpec& font);

struct TextExtent {
    int advance = 0;  // width of the text, pixels
    int ascent = 0;   // rows above the baseline
    int descent = 0;  // the cell box covers rows baseline - ascent .. baseline + descent - 1
};

// Draws text into a PixelBuffer. The canvas owns no font machinery itself.
class TextRenderer {
public:
    virtual ~TextRenderer() = default;
    virtual TextExtent measure(const FontSpec& font, std::string_view text) = 0;
    // Draws `text` with the left end of its baseline at (x, baseline). A background that is
    // not none first fills the text's cell box (advance x (ascent + descent)); no pixel
    // outside that box changes.
    // Returns the rectangle changed.
    virtual PixelRect draw(PixelBuffer& buf, const FontSpec& font, int x, int baseline,
                           std::string_view text, CPColor foreground, CPColor background) = 0;
};

// The renderer the windows use: Qt's fonts. Needs a running CPApplication.
TextRenderer& defaultTextRenderer();

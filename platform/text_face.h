#pragma once

#include <string>
#include <vector>

// The one face every text of the program is drawn in, on every backend, and the rule that
// turns the cell height a window asks for into a size of that face.
//
// The face is narrower than DejaVu Sans, so the labels keep to the room the layout gives
// them. Sizes are pixels per em. A text's cell box, which an opaque background fills and
// outside which a text sets no pixel, reaches from the highest to the lowest point of the
// face's printable ASCII glyphs: baseline - ascent .. baseline + descent - 1.
namespace textface {

inline constexpr const char* family = "DejaVu Sans Condensed";
inline constexpr const char* regularFile = "DejaVuSansCondensed.ttf";
inline constexpr const char* boldFile = "DejaVuSansCondensed-Bold.ttf";
inline constexpr const char* folder = "/usr/share/fonts/truetype/dejavu";
inline constexpr const char* debianPackage = "fonts-dejavu-extra";

// Font units of both files: the em, the top of '`' and the bottom of '_' and '|'.
inline constexpr int unitsPerEm = 2048;
inline constexpr int inkAscender = 1638;
inline constexpr int inkDescender = 483;

// Below this size the bold face's letters run together without antialiasing ("E3" and
// "E8", ":" and "|").
inline constexpr int minLegibleSize = 12;

// Sizes at which letters of the bold face touch where they stand apart at every other
// size ("py" at 13, "ot" at 15 pixels, as the face is hinted): the layouts above 1024x768
// pass them by. (At 12 the hinter joins the bold i's and j's dots to their stems; the
// renderers part them again.)
bool lettersTouch(int size);

int ascent(int size);   // rows above the baseline
int descent(int size);  // rows from the baseline down
// The size for a cell height as a window asks for it: the largest whose ascent + descent
// fits, raised to minLegibleSize.
int sizeForCell(int cellHeight);

// The room a window's layout leaves its texts, in pixels: the rows above and below a
// baseline, a whole cell, and the width of each text that must fit.
struct Room {
    int maxAscent = 1 << 20;
    int maxDescent = 1 << 20;
    int maxCell = 1 << 20;
    struct Text {
        std::string text;
        int width;
    };
    std::vector<Text> texts;
    int minSize = 1;  // the smallest size to go down to, where the texts may exceed their room
    bool wholeLetters = false;  // pass by the sizes whose letters touch
};

// The largest size from `size` down that keeps to `room`; `advance(text, size)` is the
// width the backend draws a text at a size. Where even room.minSize does not fit, that.
template <class Advance>
int fitSize(int size, const Room& room, Advance advance)
{
    for (; size > room.minSize; --size) {
        if (room.wholeLetters && lettersTouch(size)) continue;
        if (ascent(size) > room.maxAscent || descent(size) > room.maxDescent ||
            ascent(size) + descent(size) > room.maxCell)
            continue;
        bool fits = true;
        for (const Room::Text& t : room.texts)
            fits = fits && advance(t.text, size) <= t.width;
        if (fits)
            break;
    }
    return size;
}

}  // namespace textface

#pragma once

#include "platform/pixel_buffer.h"
#include "platform/text_renderer.h"

#include <string>
#include <vector>

// The texts a canvas shows, for readers that cannot see it: it sits between the canvas
// and the renderer and keeps each text that is drawn until something covers it.
class TextMirror final : public TextRenderer {
public:
    explicit TextMirror(TextRenderer& renderer) : renderer_(renderer) {}

    // The canvas's own pixels: texts drawn elsewhere (its copy at the device's resolution)
    // pass through unrecorded.
    void watch(const PixelBuffer& pixels) { watched_ = &pixels; }

    TextExtent measure(const FontSpec& font, std::string_view text) override;
    PixelRect draw(PixelBuffer& buf, const FontSpec& font, int x, int baseline, std::string_view text,
                   CPColor foreground, CPColor background) override;

    // A change of the canvas: the texts it covers whole are gone, unless it is the text
    // just drawn, which the canvas reports right after drawing it.
    void changed(const PixelRect& r);

    // The texts, top to bottom, those on one baseline left to right, blanks collapsed.
    std::string lines() const;
    // Where the texts are: "left,top,width,height" per text, separated by ";".
    std::string boxes() const;
    // Counts the changes of lines(), so that callers see when to send it again.
    unsigned version() const { return version_; }

private:
    struct Entry {
        PixelRect box;
        int baseline;
        std::string text;
    };
    TextRenderer& renderer_;
    const PixelBuffer* watched_ = nullptr;
    std::vector<Entry> entries_;
    PixelRect justDrawn_;
    unsigned version_ = 0;
};

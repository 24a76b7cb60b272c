/*
 * Passes text drawing on to the renderer and records the box, baseline and words of texts drawn on
 * the watched buffer. A later draw there removes the entries it overlaps even in part, while
 * changed() removes only those a reported change covers whole. When either alters the entries it
 * raises version_, and lines() and boxes() are built afresh from them at each call.
 */
#include "platform/web/text_mirror.h"

#include <algorithm>
#include <map>

namespace {

bool overlaps(const PixelRect& a, const PixelRect& b) { return !a.intersected(b).isEmpty(); }

bool contains(const PixelRect& outer, const PixelRect& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// Blanks at the ends go and inner runs shrink to one: "  a   b " gives "a b".
std::string collapsed(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

TextExtent TextMirror::measure(const FontSpec& font, std::string_view text) { return renderer_.measure(font, text); }

PixelRect TextMirror::draw(PixelBuffer& buf, const FontSpec& font, int x, int baseline, std::string_view text,
                           CPColor foreground, CPColor background)
{
    if (watched_ && &buf != watched_) return renderer_.draw(buf, font, x, baseline, text, foreground, background);
    const TextExtent e = renderer_.measure(font, text);
    // The edges are inclusive: x 10 and advance 30 give right 39, and an advance of 0 still makes
    // a box one pixel wide.
    const PixelRect box{x, baseline - e.ascent, x + std::max(e.advance, 1) - 1, baseline + e.descent - 1};
    std::erase_if(entries_, [&](const Entry& old) { return overlaps(old.box, box); });
    // A blank text adds no entry, though it has already removed those under it.
    if (!collapsed(std::string(text)).empty()) entries_.push_back({box, baseline, std::string(text)});
    ++version_;
    justDrawn_ = renderer_.draw(buf, font, x, baseline, text, foreground, background);
    return justDrawn_;
}

void TextMirror::changed(const PixelRect& r)
{
    const bool ownText = r == justDrawn_;
    // Cleared so that a later change of the same rectangle counts as covering the text.
    justDrawn_ = {};
    if (ownText) return;
    const auto before = entries_.size();
    std::erase_if(entries_, [&](const Entry& e) { return contains(r, e.box); });
    if (entries_.size() != before) ++version_;
}

std::string TextMirror::lines() const
{
    std::map<int, std::vector<const Entry*>> rows;
    for (const Entry& e : entries_) rows[e.baseline].push_back(&e);
    std::string out;
    for (auto& [baseline, row] : rows) {
        std::sort(row.begin(), row.end(), [](const Entry* a, const Entry* b) { return a->box.left < b->box.left; });
        std::string line;
        for (const Entry* e : row) line += ' ' + e->text;
        // Every text was added with a blank before it; the first one is dropped here.
        line = collapsed(line.substr(1));
        if (line.empty()) continue;
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

std::string TextMirror::boxes() const
{
    std::string out;
    for (const Entry& e : entries_) {
        if (!out.empty()) out += ';';
        out += std::to_string(e.box.left) + ',' + std::to_string(e.box.top) + ',' + std::to_string(e.box.width()) +
               ',' + std::to_string(e.box.height());
    }
    return out;
}

/*
 * A CPSize does not convert to a CPPosition, though both hold two ints; each starts at zero and
 * compares member by member.
 */
#pragma once

// Plain value pairs for window geometry, in pixels.
struct CPSize {
    int width = 0;
    int height = 0;
    constexpr CPSize() = default;
    constexpr CPSize(int w, int h) : width(w), height(h) {}
    friend constexpr bool operator==(const CPSize&, const CPSize&) = default;
};

struct CPPosition {
    int x = 0;
    int y = 0;
    constexpr CPPosition() = default;
    constexpr CPPosition(int px, int py) : x(px), y(py) {}
    friend constexpr bool operator==(const CPPosition&, const CPPosition&) = default;
};

/*
 * Reads the format from the lower-cased text after the path's last dot.
 */
#include "platform/animation_encoder.h"

#include <algorithm>
#include <cctype>

std::optional<AnimationFormat> animationFormatOf(const std::string& path)
{
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of('/');
    // A dot before the last slash belongs to a directory, so "clips.gif/run" has no format.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == "gif") return AnimationFormat::Gif;
    if (ext == "mp4") return AnimationFormat::Mp4;
    return std::nullopt;
}

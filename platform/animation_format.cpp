#include "platform/animation_encoder.h"

#include <algorithm>
#include <cctype>

bool animationFormatOf(const std::string& path, AnimationFormat& format)
{
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == "gif") {
        format = AnimationFormat::Gif;
        return true;
    }
    if (ext == "mp4") {
        format = AnimationFormat::Mp4;
        return true;
    }
    return false;
}

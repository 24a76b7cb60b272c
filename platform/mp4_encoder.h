#pragma once

#include "platform/animation_encoder.h"

// MP4 with H.264 through FFmpeg's libraries: libx264 where libavcodec has it, else
// another H.264 encoder, else MPEG-4 part 2. Odd sizes are padded by a column or row of
// the picture's edge, as 4:2:0 video needs even sizes. Null with `error` set when no
// encoder can be opened.
std::unique_ptr<AnimationEncoder> makeMp4Encoder(int width, int height, std::string& error);

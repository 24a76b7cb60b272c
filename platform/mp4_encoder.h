#pragma once

#include "platform/animation_encoder.h"

// An MP4 encoder into `output`, made by the MP4 module (platform/mp4_module.h), which is loaded on the
// first call; fails when the module is missing or no encoder can be opened.
EncoderResult makeMp4Encoder(int width, int height, AnimationOutput& output);

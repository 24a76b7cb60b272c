#pragma once

#include "platform/animation_encoder.h"

// Animated GIF with the pictures' own colours, looping for ever.
std::unique_ptr<AnimationEncoder> makeGifEncoder(int width, int height, AnimationOutput& output);

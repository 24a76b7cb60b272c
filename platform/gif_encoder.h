#pragma once

#include "platform/animation_encoder.h"

// Animated GIF in the 16-colour table, looping for ever.
std::unique_ptr<AnimationEncoder> makeGifEncoder(int width, int height);

/*
 * Reports that animations can be made and picks the encoder's factory by format; whatever is not
 * Gif goes to MP4.
 */
#include "platform/animation_encoder.h"

#include "platform/gif_encoder.h"
#include "platform/mp4_encoder.h"

bool animationEncodingAvailable() { return true; }

EncoderResult makeAnimationEncoder(AnimationFormat format, int width, int height, AnimationOutput& output)
{
    if (format == AnimationFormat::Gif) return makeGifEncoder(width, height, output);
    return makeMp4Encoder(width, height, output);
}

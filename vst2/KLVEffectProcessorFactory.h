// The VST build's processor factory, beside the core's createParametersController.
#pragma once

class KLVBaseAudioProcessor;

// A new processor of this product; the caller owns it.
KLVBaseAudioProcessor* createEffectProcessor();

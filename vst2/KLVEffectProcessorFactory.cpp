/*
 * Binds the generic factory function to this product's own effect class.
 */
#include "KLVEffectProcessorFactory.h"

#include "KLVTessaruneEffect.h"

KLVBaseAudioProcessor* createEffectProcessor()
{
    return new KLVTessaruneEffect();
}

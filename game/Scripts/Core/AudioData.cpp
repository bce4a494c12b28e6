/*
 * Exposes an effect's identifier and clip name as the fields id and clip.
 */
#include "game/Scripts/Core/AudioData.h"

#include "engine/scene/FieldSet.h"

namespace Marblequay::Velvetorchid {

void AudioData::Describe(engine::FieldSet<AudioData>& f) { f.Field("id", &AudioData::id).Field("clip", &AudioData::clip); }

} // namespace Marblequay::Velvetorchid

/*
 * Turns a sound reference from data into a posted event: a nonzero id wins, an empty name gives 0,
 * and otherwise the name is hashed at each call.
 */
#include "engine/audio/AudioEventReference.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioId.h"

namespace engine {

uint32_t AudioEventReference::Id() const {
    if (id != 0 || name.empty()) return id;
    return AudioIdFromName(name);
}

void AudioEventReference::Post(GameObject* gameObject) const {
    if (IsValid()) AudioEngine::PostEvent(Id(), gameObject);
}

void AudioEventReference::Reflect(TypeBuilder<AudioEventReference>& t) {
    t.Field("name", &AudioEventReference::name).Field("id", &AudioEventReference::id);
}

}  // namespace engine

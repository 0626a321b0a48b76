/*
 * Gives scripts a key look-up in a value table and a named state of a clip player, checking for
 * the missing key and the null player itself.
 */
#include "core/util/GlobalExtensions.h"

#include "engine/animation/clips/ClipPlayer.h"
#include "engine/base/types/Type.h"

using namespace Engine;

ENGINE_REGISTER(Extensions);

void Extensions::Describe(Type<Extensions>& type) {
    type.Static("TryGetValue(hashtable, key, value)", &Extensions::TryGetValue)
        .Static("GetState(animation, name)", &Extensions::GetState);
}

bool Extensions::TryGetValue(const ValueMap& hashtable, std::string_view key, Value& value) {
    const Value* found = hashtable.Find(key);
    // Written on a miss too, so no value from an earlier call survives.
    value = found ? *found : Value();
    return found != nullptr;
}

std::shared_ptr<ClipState> Extensions::GetState(ClipPlayer* animation, std::string_view name) {
    return animation ? animation->GetState(name) : nullptr;
}

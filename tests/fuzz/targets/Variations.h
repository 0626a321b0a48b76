#pragma once

#include "engine/base/io/Bytes.h"
#include "engine/base/types/Value.h"

namespace Fuzz {

/// A list in JSON, which people can read, or else CBOR, which also has the numbers that are not finite.
Engine::Value ReadDocument(Engine::ByteView bytes);

/// Makes one change to a content document: an awkward value, a further field or component, or a new template
/// altogether. It takes classes and fields from the type registry, and so reaches those that no content uses.
Engine::Bytes VaryDocument(Engine::ByteView bytes, unsigned seed);

} // namespace Fuzz

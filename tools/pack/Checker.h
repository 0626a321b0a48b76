#pragma once

#include "pack/ContentTree.h"

namespace Pack {

/// Loads every bundle with the client's own code, and notes each one's dependencies on the way. An unknown class
/// or field, a value of the wrong type, a dangling reference or a cycle of dependencies throws an `Error` with the
/// file and the place.
void CheckAndLink(ContentTree& tree);

} // namespace Pack

#pragma once

#include "pack/ContentTree.h"

namespace Pack {

/// Loads every bundle with the client's own code, and notes each one's dependencies on the way. An unknown class
/// or field, a value of the wrong type, a dangling reference, a script that no tree holds or a cycle of dependencies
/// is added to `faults` with the file and the place. A bundle that refers to a faulty one is passed over.
void CheckAndLink(ContentTree& tree, Faults& faults);

} // namespace Pack

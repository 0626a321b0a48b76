#pragma once

#include "engine/base/io/Bytes.h"

#include <vector>

namespace Test {

/// An archive of files, each a name and its content. Unless it is compressed, a test can find those among the bytes.
Engine::Bytes Zip(const std::vector<std::pair<std::string, Engine::Bytes>>& files, bool isCompressed = false);

} // namespace Test

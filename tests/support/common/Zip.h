#pragma once

#include "engine/base/io/Bytes.h"

#include <vector>

namespace Test {

/// An archive of files, each a name and its content. Unless it is compressed, a test can find those among the bytes.
Engine::Bytes Zip(const std::vector<std::pair<std::string, Engine::Bytes>>& files, bool isCompressed = false);

/// The archive with both headers of the entry `name` claiming that it unpacks to `size` bytes, whatever it holds.
Engine::Bytes Declaring(Engine::Bytes archive, std::string_view name, std::uint32_t size);

} // namespace Test

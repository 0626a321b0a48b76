#pragma once

#include <string>

namespace Pack {

/// Everything that scripts and templates can reach, as Markdown, written from the type registry.
std::string ScriptReference();

} // namespace Pack

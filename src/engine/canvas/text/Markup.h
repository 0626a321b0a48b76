#pragma once

#include "engine/canvas/text/TextBlock.h"

namespace Engine {

class RichLabel;

/// Adds a rich label's text to `block`, beginning in `style`, and the id of each of its links to `links`.
/// `RichLabel` lists the tags.
void ReadMarkup(std::string_view text, const TextStyle& style, RichLabel& label, TextBlock& block,
                std::vector<std::string>& links);

} // namespace Engine

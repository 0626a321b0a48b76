#pragma once

#include "proto/Protobuf.h"

namespace Test {

/// Gives every field a value that is not its default, and every list and map `items` of them, down to `levels` of
/// sub-messages. Of a oneof, the last member stays.
void FillMessage(google::protobuf::Message& message, int items, int levels);

} // namespace Test

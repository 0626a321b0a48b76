/*
 * Restores compressed bodies and parses JSON whose outermost kind the caller prescribes.
 */
#include "net/rest/RestWire.h"

#include "engine/base/io/Documents.h"
#include "engine/base/io/Lz4.h"

namespace VEXA::Network::Rest::RestWire {

using namespace Engine;

// A plain body is copied, so the result does not depend on the view. `LargestBody` goes along as
// the limit for decompression.
Bytes PlainBody(ByteView body, bool isCompressed) {
    return isCompressed && !body.empty() ? Lz4::Decompress(body, LargestBody) : Bytes(body);
}

Value ReadJson(std::string_view text, Value::Kind kind) {
    Value document = Documents::FromJson(text);
    if (document.GetKind() != kind) document.ThrowMisfit(kind == Value::Kind::Map ? "a JSON object" : "a JSON array");
    return document;
}

} // namespace VEXA::Network::Rest::RestWire

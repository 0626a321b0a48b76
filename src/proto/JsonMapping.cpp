/*
 * Converts protobuf messages to JSON and back, throwing an error that names the message type when
 * either direction fails. Parsing first checks the syntax strictly, then fills a message created
 * from the descriptor.
 */
#include "proto/JsonMapping.h"

#include "engine/base/types/Type.h"
#include "proto/MessageConvert.h"
#include "proto/MessageRegistry.h"

#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

namespace VEXA::Proto {
namespace {

void Check(const pb::util::Status& status, const pb::Descriptor& type) {
    if (!status.ok()) throw Engine::Error("{}: {}", type.full_name(), status.message().ToString());
}

} // namespace

ENGINE_REGISTER(JsonParser);

void JsonParser::Describe(Engine::Type<JsonParser>& type) {
    type.Method("Parse(json, descriptor)", &JsonParser::Parse);
}

std::string JsonFormatter::Format(const pb::Message& message) const {
    pb::util::JsonPrintOptions options;
    // Without this, protobuf leaves out primitive fields that hold their default, such as a zero
    // count.
    options.always_print_primitive_fields = true;
    std::string json;
    Check(pb::util::MessageToJsonString(message, &json, options), *message.GetDescriptor());
    return json;
}

std::shared_ptr<pb::Message> JsonParser::Parse(std::string_view json, const pb::Descriptor& descriptor) const {
    // The library's own reader lets bare keys, single quotes and stray commas pass.
    if (!nlohmann::json::accept(json)) throw Engine::Error("{}: the text is not valid JSON", descriptor.full_name());

    pb::util::JsonParseOptions options;
    // By default protobuf rejects a key that the descriptor lacks; here it is skipped.
    options.ignore_unknown_fields = true;
    auto message = MessageRegistry::Create(descriptor);
    // On failure this throws, so a partly filled message never reaches the caller.
    Check(pb::util::JsonStringToMessage({json.data(), json.size()}, message.get(), options), descriptor);
    return message;
}

} // namespace VEXA::Proto

// Configuration tables and single records, written in the JSON form of their messages.

#include "engine/base/Error.h"
#include "pack/Importer.h"
#include "pack/importers/StrictJson.h"
#include "proto/MessageRegistry.h"
#include "proto/ProtoExtension.h"
#include "proto/schemas/options.pb.h"

#include <google/protobuf/text_format.h>
#include <google/protobuf/util/json_util.h>

#include <map>

namespace Pack {
namespace {

using namespace Engine;
namespace pb = google::protobuf;
namespace MessageRegistry = VEXA::Proto::MessageRegistry;

const pb::Descriptor& FindMessageType(const std::string& name) {
    for (const std::string& fullName : {name, "VEXA.Proto." + name})
        if (const auto* type = MessageRegistry::FindMessage(fullName)) return *type;
    throw Error("there is no message named '{}'", name);
}

/// Unlike the client, which takes what a newer server sends, this refuses an unknown field.
std::unique_ptr<pb::Message> ReadMessage(const pb::Descriptor& type, const Json& fields) {
    if (!fields.is_object()) throw Error("expected an object, got {}", fields.type_name());
    auto message = MessageRegistry::Create(type);
    const auto status = pb::util::JsonStringToMessage(fields.dump(), message.get());
    if (!status.ok()) throw Error("not a {}: {}", type.name(), status.message().as_string());
    return message;
}

/// The key columns as text; empty for a table that has none.
std::string KeyOf(const pb::Message& row) {
    const pb::Descriptor& type = *row.GetDescriptor();
    std::string key;
    for (int i = 0; i < type.field_count(); ++i) {
        const pb::FieldDescriptor& field = *type.field(i);
        if (field.is_repeated() || !field.options().GetExtension(VEXA::Proto::pk)) continue;
        std::string value;
        pb::TextFormat::PrintFieldValueToString(row, &field, -1, &value);
        key += fmt::format("{}{} {}", key.empty() ? "" : ", ", field.name(), value);
    }
    return key;
}

void CheckRowCount(const pb::Descriptor& type, std::size_t count) {
    const int least = type.options().GetExtension(VEXA::Proto::xlsx_rows_min);
    const int most = type.options().GetExtension(VEXA::Proto::xlsx_rows_max);
    if (std::cmp_less(count, least)) throw Error("the table has {} rows, and needs at least {}", count, least);
    if (most > 0 && std::cmp_greater(count, most)) throw Error("the table has {} rows, and may have {}", count, most);
}

/// A list of rows of the message that the file is named after.
std::vector<AssetRecord> ImportTable(const SourceFile& file) {
    const pb::Descriptor& type = FindMessageType(file.name);
    if (!type.options().GetExtension(VEXA::Proto::xlsx)) throw Error("{} is not the row of a table", type.name());
    const Json rows = ParseStrictJson(file.Read());
    if (!rows.is_array()) throw Error("expected a list of rows, got {}", rows.type_name());
    CheckRowCount(type, rows.size());

    Bytes table;
    std::map<std::string, std::size_t> rowOfKey;
    for (std::size_t number = 1; number <= rows.size(); ++number) {
        try {
            const auto row = ReadMessage(type, rows[number - 1]);
            const auto [first, isNew] = rowOfKey.emplace(KeyOf(*row), number);
            if (!isNew && !first->first.empty())
                throw Error("row {} has the same key: {}", first->second, first->first);
            AppendCounted(table, ProtoExtension::ByteString(*row));
        } catch (const Error& error) {
            throw Error("row {}: {}", number, error.what());
        }
    }
    return {{file.name, "Engine.TextAsset", {}, std::move(table)}};
}

/// One message: of the type that "$type" names, or else of the one that the file is named after.
std::vector<AssetRecord> ImportMessage(const SourceFile& file) {
    Json fields = ParseStrictJson(file.Read());
    std::string typeName = file.name;
    if (fields.contains("$type")) {
        typeName = fields["$type"];
        fields.erase("$type");
    }
    return {{file.name,
             "Engine.TextAsset",
             {},
             ProtoExtension::ByteString(*ReadMessage(FindMessageType(typeName), fields))}};
}

const ImporterFor s_tables({"table.json"}, ImportTable);
const ImporterFor s_messages({"message.json"}, ImportMessage);

} // namespace
} // namespace Pack

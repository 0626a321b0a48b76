#include "engine/base/types/Fields.h"

#include "engine/base/Error.h"
#include "engine/base/types/TypeRegistry.h"

namespace Engine {

DocumentReader::Step::Step(DocumentReader& reader, std::string_view key)
    : m_reader(reader), m_length(reader.m_place.size()) {
    if (m_length > 0) reader.m_place += '.';
    reader.m_place += key;
}

DocumentReader::Step::Step(DocumentReader& reader, std::size_t index)
    : m_reader(reader), m_length(reader.m_place.size()) {
    reader.m_place += fmt::format("[{}]", index);
}

void DocumentReader::ReadFields(Object& object, const Value& document) {
    ReadRecord(object.GetType(), object.GetType().InstanceIn(&object), document);
}

void DocumentReader::ReadRecord(const TypeInfo& type, void* record, const Value& document) {
    if (!document.AsMap()) {
        if (!Detail::ReadRecord(type, document, record)) FailMisfit(type.FullName(), document);
        return;
    }
    for (const auto& [key, given] : *document.AsMap()) {
        if (key.starts_with('$')) continue;
        const Step step(*this, key);
        const Member* field = type.FindMember(key);
        if (!field || !field->IsField()) Fail(fmt::format("{} has no such field", type.FullName()));
        field->GetVariable().load(field->AddressIn(type, record), given, *this);
    }
}

Value DocumentReader::ReadShared(const TypeInfo& declared, const Value& document) {
    if (document.IsNone()) return {};
    const TypeInfo& type = document["$type"].IsNone() ? declared : ReadType(document["$type"], declared);
    Value shared = type.NewShared();
    if (shared.IsNone()) Fail(fmt::format("{} cannot be made from content", type.FullName()));
    ReadRecord(type, shared.Instance(type), document);
    return shared;
}

Object* DocumentReader::ReadReference(const TypeInfo& type, const Value& document) {
    if (document.IsNone()) return nullptr;
    if (!document.IsText()) FailMisfit("a reference to " + type.FullName(), document);
    try {
        return m_resolver.Resolve(document.AsText(), type);
    } catch (const Error& error) {
        Fail(error.what());
    }
}

const TypeInfo& DocumentReader::ReadType(const Value& name, const TypeInfo& base) {
    if (!name.IsText()) FailMisfit("a class name as \"$type\"", name);
    const TypeInfo* type = TypeRegistry::Find(name.AsText());
    if (!type) Fail(fmt::format("unknown class '{}'", name.AsText()));
    if (!type->IsA(base)) Fail(fmt::format("{} is no {}", type->FullName(), base.FullName()));
    return *type;
}

void DocumentReader::Fail(std::string_view problem) const {
    throw Error("{}{}{}", m_place, m_place.empty() ? "" : ": ", problem);
}

void DocumentReader::FailMisfit(std::string_view expected, const Value& document) const {
    Fail(fmt::format("expected {}, got {}", expected, document.Description()));
}

Object* CloneMap::Translate(InstanceId original) const {
    const auto found = m_clones.find(original);
    return FindObject(found == m_clones.end() ? original : found->second);
}

void CloneMap::CopyFields(Object& clone, const Object& original) const {
    const TypeInfo& type = original.GetType();
    CopyFields(type, type.InstanceIn(&clone), type.InstanceIn(const_cast<Object*>(&original)));
}

void CloneMap::CopyFields(const TypeInfo& type, void* clone, const void* original) const {
    void* source = const_cast<void*>(original);
    for (const TypeInfo* level = &type; level; level = level->Base())
        for (const auto& member : level->Members())
            if (member->IsField())
                member->GetVariable().copy(member->AddressIn(type, clone), member->AddressIn(type, source), *this);
}

Value CloneMap::CopyShared(const Value& original) const {
    const TypeInfo* type = original.InstanceType();
    Value clone = type ? type->NewShared() : Value();
    if (clone.IsNone()) return original;
    CopyFields(*type, clone.Instance(*type), original.Instance(*type));
    return clone;
}

} // namespace Engine

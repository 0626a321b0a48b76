#include "proto/script/SchemaTypes.h"

#include "engine/base/types/Type.h"
#include "proto/EnumNames.h"
#include "proto/MessageRegistry.h"
#include "proto/script/MessageRef.h"

#include <google/protobuf/message.h>

#include <mutex>

namespace VEXA::Proto::SchemaTypes {
namespace {

using namespace Engine;
using Engine::Detail::AllArgumentsFit;

int Construct(ErasedPointer target, Arguments arguments, Results& results) {
    const auto& type = *target.As<const pb::Descriptor*>();
    auto message = arguments[0].IsNone() ? MessageRegistry::Create(type) : TryBuildMessage(type, arguments[0], 0);
    if (!message) return 0;
    results.Add(MessageRef::Share(std::move(message), false));
    return AllArgumentsFit;
}

/// None unless `self` is a message that has the field.
MessageRef* OwnerOf(const pb::FieldDescriptor& field, const Value& self) {
    auto* message = self.Instance<MessageRef>();
    return message && &message->Descriptor() == field.containing_type() ? message : nullptr;
}

int GetField(ErasedPointer target, Arguments arguments, Results& results) {
    const auto& field = *target.As<const pb::FieldDescriptor*>();
    MessageRef* owner = OwnerOf(field, arguments[0]);
    if (owner) results.Add(owner->Get(field));
    return owner ? AllArgumentsFit : 0;
}

int SetField(ErasedPointer target, Arguments arguments, Results&) {
    const auto& field = *target.As<const pb::FieldDescriptor*>();
    MessageRef* owner = OwnerOf(field, arguments[0]);
    if (owner) owner->Set(field, arguments[1]);
    return owner ? AllArgumentsFit : 0;
}

void Describe(TypeBuilder builder, const pb::Descriptor& message) {
    const TypeNamer any = &Convert<Value>::Name;
    const TypeNamer fields = [] { return std::string("a table of fields or a message of this type"); };
    builder.SetBase(TypeOf<MessageRef>(), [](void* self) { return self; });
    builder.AddMethod("(fields)", {&Construct, ErasedPointer(&message), any, false, {{fields}}});
    for (int i = 0; i < message.field_count(); ++i) {
        const ErasedPointer field(message.field(i));
        builder.AddProperty(message.field(i)->name(), false, {&GetField, field, any, true},
                            {&SetField, field, nullptr, true, {{any}, {any}}});
    }
}

void Describe(TypeBuilder builder, const pb::EnumDescriptor& enumeration) {
    for (int i = 0; i < enumeration.value_count(); ++i)
        builder.AddEnumerator(MemberName(*enumeration.value(i)), enumeration.value(i)->number());
}

template <class Descriptor>
const TypeInfo& DescribedOnce(const Descriptor& descriptor) {
    static std::mutex mutex;
    static auto* types = new std::unordered_map<const Descriptor*, TypeInfo>; // like the registry, never destroyed
    const std::lock_guard lock(mutex);
    const auto [entry, isNew] = types->try_emplace(&descriptor, descriptor.full_name());
    if (isNew) Describe(TypeBuilder(entry->second), descriptor);
    return entry->second;
}

const TypeInfo* Find(std::string_view fullName) {
    if (const pb::Descriptor* message = MessageRegistry::FindMessage(fullName)) return &Of(*message);
    const pb::EnumDescriptor* enumeration = MessageRegistry::FindEnum(fullName);
    return enumeration ? &Of(*enumeration) : nullptr;
}

bool IsPackage(std::string_view name) {
    const std::string prefix = fmt::format("{}.", name);
    return std::ranges::any_of(MessageRegistry::Files(), [&](const pb::FileDescriptor* file) {
        return (file->package() + '.').starts_with(prefix);
    });
}

[[maybe_unused]] const bool s_added = TypeRegistry::AddSource({&Find, &IsPackage});

} // namespace

const TypeInfo& Of(const pb::Descriptor& message) {
    return DescribedOnce(message);
}

const TypeInfo& Of(const pb::EnumDescriptor& enumeration) {
    return DescribedOnce(enumeration);
}

} // namespace VEXA::Proto::SchemaTypes

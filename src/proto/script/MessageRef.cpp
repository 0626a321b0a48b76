#include "proto/script/MessageRef.h"

#include "engine/base/types/Type.h"
#include "proto/MessageParser.h"
#include "proto/MessageRegistry.h"
#include "proto/ProtoExtension.h"
#include "proto/script/ListRef.h"
#include "proto/script/MapRef.h"
#include "proto/script/SchemaTypes.h"

#include <google/protobuf/util/message_differencer.h>

namespace VEXA::Proto {
namespace {

using namespace Engine;

/// The roots that are held, by message and by whether they are read-only. Each removes itself, so this is empty
/// between runs of the engine; it is no service because a value may outlive those.
auto& HeldRoots() {
    static auto* roots = new std::map<std::pair<const pb::Message*, bool>, MessageRef*>;
    return *roots;
}

} // namespace

ENGINE_REGISTER(MessageRef);

void MessageRef::Describe(Type<MessageRef>& type) {
    // Lets bound code take a `const google::protobuf::Message&`.
    TypeBuilder(typeid(MessageRef)).SetBase(TypeOf<pb::Message>(), [](void* self) -> void* {
        return const_cast<pb::Message*>(&static_cast<MessageRef*>(self)->Read());
    });
    type.Method("Clear()", &MessageRef::Clear)
        .Method("ParseFrom(data)", &MessageRef::ParseFrom)
        .Method("Clone()", [](const MessageRef& self) { return Share(CopyOf(self.Read()), false); })
        .Method("ToByteArray()", [](const MessageRef& self) { return ProtoExtension::ByteString(self.Read()); })
        .Method("ToString()", [](const MessageRef& self) { return ProtoExtension::ToJson(self.Read()); })
        .Method("operator==(other)", [](const MessageRef& self, const MessageRef& other) {
            return pb::util::MessageDifferencer::Equals(self.Read(), other.Read());
        });
}

Value MessageRef::Share(std::shared_ptr<pb::Message> message, bool isReadOnly) {
    if (const auto held = HeldRoots().find({message.get(), isReadOnly}); held != HeldRoots().end())
        return held->second->ToValue();
    const std::shared_ptr<MessageRef> root(new MessageRef(*message->GetDescriptor(), isReadOnly));
    root->BecomeRoot(std::move(message));
    return root->ToValue();
}

MessageRef::~MessageRef() {
    if (m_parent) m_parent->m_children.erase(m_place);
    else HeldRoots().erase({m_root.get(), m_isReadOnly});
}

int MessageRef::Depth() const {
    // The entry of a map is a message too.
    return m_parent ? m_parent->Depth() + (m_place.field->is_map() ? 2 : 1) : 0;
}

const pb::Message& MessageRef::Read() const {
    const pb::Message* message = Find();
    return message ? *message : MessageRegistry::Prototype(m_type);
}

pb::Message& MessageRef::Write() {
    CheckWritable();
    if (!Find()) BecomeRoot(MessageRegistry::Create(m_type));
    return Reach();
}

Value MessageRef::Get(const pb::FieldDescriptor& field) {
    if (field.is_map()) return std::make_shared<MapRef>(shared_from_this(), field);
    if (field.is_repeated()) return std::make_shared<ListRef>(shared_from_this(), field);
    const pb::Message& message = Read();
    if (field.has_presence() && !message.GetReflection()->HasField(message, &field)) return {};
    return field.message_type() ? Child({&field}) : GetScalar(message, field);
}

void MessageRef::Set(const pb::FieldDescriptor& field, const Value& value) {
    CheckWritable();
    const pb::Reflection& access = *Read().GetReflection();
    if (value.IsNone()) {
        ReleaseChildren(&field);
        access.ClearField(&Write(), &field);
    } else if (field.is_repeated()) {
        // The value may be made of the field's own items, and one that does not fit must change nothing.
        const auto staged = MessageRegistry::Create(m_type);
        FillField(*staged, field, value, Depth());
        ReleaseChildren(&field);
        access.SwapFields(&Write(), staged.get(), {&field});
    } else if (!IsChild({&field}, value)) {
        const Element element = ToElement(field, value, Depth());
        const pb::OneofDescriptor* oneof = field.containing_oneof();
        ReleaseChild({oneof ? access.GetOneofFieldDescriptor(Read(), oneof) : &field});
        Store(Write(), field, Singular, element);
    }
}

void MessageRef::Clear() {
    CheckWritable();
    ReleaseChildren(nullptr);
    Write().Clear();
}

void MessageRef::ParseFrom(ByteView data) {
    const auto parsed = MessageRegistry::Create(m_type);
    ParseMessage(*parsed, data);
    if (m_parent) CheckNesting(*parsed, Depth());
    Clear();
    parsed->GetReflection()->Swap(&Write(), parsed.get());
}

Value MessageRef::Child(const Place& place, int hint) {
    if (const auto held = m_children.find(place); held != m_children.end()) return held->second->ToValue();
    const pb::FieldDescriptor* holder = place.field->is_map() ? place.field->message_type()->map_value() : place.field;
    const std::shared_ptr<MessageRef> child(new MessageRef(*holder->message_type(), m_isReadOnly));
    child->m_parent = shared_from_this();
    child->m_place = place;
    child->m_hint = hint;
    m_children.emplace(place, child.get());
    return child->ToValue();
}

bool MessageRef::IsChild(const Place& place, const Value& value) const {
    const auto held = m_children.find(place);
    return held != m_children.end() && held->second == value.Instance<MessageRef>() && held->second->Find();
}

void MessageRef::ReleaseChild(const Place& place) {
    CheckWritable();
    if (const auto held = m_children.find(place); held != m_children.end())
        held->second->BecomeRoot(CopyOf(held->second->Read()));
}

void MessageRef::ReleaseItem(const pb::FieldDescriptor& list, int index) {
    ReleaseChild({&list, index});
    for (auto later = m_children.upper_bound({&list, index});
         later != m_children.end() && later->first.field == &list;) {
        auto moved = m_children.extract(later++);
        --std::get<std::int64_t>(moved.key().key);
        moved.mapped()->m_place = moved.key();
        m_children.insert(std::move(moved));
    }
}

Value MessageRef::ToValue() {
    return Value::Shared(SchemaTypes::Of(m_type), this, shared_from_this());
}

void MessageRef::CheckWritable() const {
    if (m_isReadOnly) throw Error("this {} is read-only; change a Clone() of it", m_type.full_name());
}

const pb::Message* MessageRef::Find() const {
    const pb::Message* parent = m_parent ? m_parent->Find() : nullptr;
    if (!parent) return m_root.get();

    const pb::Reflection& access = *parent->GetReflection();
    const pb::FieldDescriptor* field = m_place.field;
    if (!field->is_repeated()) return access.HasField(*parent, field) ? &access.GetMessage(*parent, field) : nullptr;
    const int index = IndexIn(*parent);
    if (index < 0) return nullptr;
    const pb::Message& item = access.GetRepeatedMessage(*parent, field, index);
    return field->is_map() ? &item.GetReflection()->GetMessage(item, item.GetDescriptor()->map_value()) : &item;
}

int MessageRef::IndexIn(const pb::Message& parent) const {
    if (m_place.field->is_map()) return m_hint = FindEntry(parent, *m_place.field, m_place.key, m_hint);
    const auto index = static_cast<int>(std::get<std::int64_t>(m_place.key));
    return index < parent.GetReflection()->FieldSize(parent, m_place.field) ? index : -1;
}

// Not a cast of what `Find` gives: a map notices a change only when its entry is reached for writing.
pb::Message& MessageRef::Reach() {
    if (m_root) return *m_root;
    pb::Message& parent = m_parent->Reach();
    const pb::Reflection& access = *parent.GetReflection();
    const pb::FieldDescriptor* field = m_place.field;
    if (!field->is_repeated()) return *access.MutableMessage(&parent, field);
    pb::Message& item = *access.MutableRepeatedMessage(&parent, field, IndexIn(parent));
    return field->is_map() ? *item.GetReflection()->MutableMessage(&item, item.GetDescriptor()->map_value()) : item;
}

void MessageRef::BecomeRoot(std::shared_ptr<pb::Message> message) {
    if (const auto parent = std::exchange(m_parent, nullptr)) parent->m_children.erase(m_place);
    m_root = std::move(message);
    HeldRoots().emplace(std::pair(m_root.get(), m_isReadOnly), this);
}

void MessageRef::ReleaseChildren(const pb::FieldDescriptor* field) {
    for (auto next = m_children.begin(); next != m_children.end();)
        if (const Place place = next++->first; !field || place.field == field) ReleaseChild(place);
}

} // namespace VEXA::Proto

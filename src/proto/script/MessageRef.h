#pragma once

#include "engine/base/io/Bytes.h"
#include "proto/script/FieldValues.h"

#include <map>

namespace VEXA::Proto {

/// What a script holds of a message. Fields go by their declared names and are read and written in place; an absent
/// sub-message is nil, assigning nil clears a field, and assigning a message or a table stores a copy.
///
/// A sub-message is held as its parent and its place there, never by address, so it keeps its root alive and no
/// change can leave it dangling. When a script clears or replaces the place, the holder keeps the old content as a
/// message of its own. When C++ does, the holder sees what is there now, or an empty message. Main thread only.
class MessageRef : public std::enable_shared_from_this<MessageRef> {
public:
    /// A field, with the index in a list or the key in a map.
    struct Place {
        const pb::FieldDescriptor* field = nullptr;
        MapKey key;

        auto operator<=>(const Place&) const = default;
    };

    /// The same script value for as long as anything holds it.
    static Engine::Value Share(std::shared_ptr<pb::Message> message, bool isReadOnly);

    MessageRef(const MessageRef&) = delete;
    ~MessageRef();

    const pb::Descriptor& Descriptor() const { return m_type; }
    bool IsReadOnly() const { return m_isReadOnly; }
    int Depth() const;

    /// None for a sub-message.
    const std::shared_ptr<pb::Message>& Root() const { return m_root; }

    /// Valid until the message or a parent is changed. `Write` throws for a read-only message.
    const pb::Message& Read() const;
    pb::Message& Write();

    Engine::Value Get(const pb::FieldDescriptor& field);
    void Set(const pb::FieldDescriptor& field, const Engine::Value& value);

    void Clear();

    /// Bad bytes throw, and change nothing.
    void ParseFrom(Engine::ByteView data);

    /// The sub-message at a place that has one. For a map, `hint` is the entry's present index.
    Engine::Value Child(const Place& place, int hint = 0);
    bool IsChild(const Place& place, const Engine::Value& value) const;

    /// Call these before the content of a place is dropped. The second is for an item that leaves its list.
    void ReleaseChild(const Place& place);
    void ReleaseItem(const pb::FieldDescriptor& list, int index);

    static void Describe(Engine::Type<MessageRef>& type);

private:
    MessageRef(const pb::Descriptor& type, bool isReadOnly) : m_type(type), m_isReadOnly(isReadOnly) {}

    Engine::Value ToValue();
    void CheckWritable() const;

    /// None when the place has gone.
    const pb::Message* Find() const;
    int IndexIn(const pb::Message& parent) const;
    pb::Message& Reach();

    void BecomeRoot(std::shared_ptr<pb::Message> message);

    /// Those in one field, or with none given, all.
    void ReleaseChildren(const pb::FieldDescriptor* field);

    const pb::Descriptor& m_type;
    const bool m_isReadOnly;

    // Either the first, or the others.
    std::shared_ptr<pb::Message> m_root;
    std::shared_ptr<MessageRef> m_parent;
    Place m_place;
    mutable int m_hint = 0;

    std::map<Place, MessageRef*> m_children;
};

} // namespace VEXA::Proto

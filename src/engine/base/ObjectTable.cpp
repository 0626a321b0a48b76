/*
 * Gives each object a slot and an id, and frees its memory in stages. An id joins the slot's
 * generation and index, so an id from an earlier use of a slot no longer matches. Destroying an
 * object clears its live id and queues it as retired; the end of the frame deletes it unless a pin
 * holds it, and its destructor then releases the slot under a new generation.
 */
#include "engine/base/ObjectTable.h"

#include "engine/base/Error.h"

#include <limits>
#include <vector>

namespace Engine {
namespace {

using Detail::ObjectSlot;

// Stands in for slot 0 until the first Add, so that the empty id can be looked up before the table
// has any storage.
constinit ObjectSlot s_noneSlot;

struct Table {
    std::vector<ObjectSlot> slots{1};
    std::vector<std::uint32_t> freeSlots;
    std::vector<InstanceId> doomed;
    std::vector<Object*> retired;
    std::vector<Object*> freeing;
    std::size_t liveCount = 0;
};

// Never destroyed: handles in statics may be read until the process is gone.
Table& TheTable() {
    static auto* table = new Table;
    return *table;
}

ObjectSlot& SlotOf(InstanceId id) {
    return Detail::g_objectSlots[static_cast<std::uint32_t>(id)];
}

} // namespace

constinit ObjectSlot* Detail::g_objectSlots = &s_noneSlot;

void Detail::ThrowMissingObject(const std::type_info& type, InstanceId id) {
    if (id == 0) throw MissingObjectError("a {} is needed, but none is set", DottedName(type));
    throw MissingObjectError("the {} has been destroyed", DottedName(type));
}

void Detail::DestroyObject(InstanceId id) {
    if (Object* object = FindObject(id)) object->DestroyNow();
}

ObjectPin::ObjectPin(const Object& object)
    : m_slot(static_cast<std::uint32_t>(object.Id())), m_generation(SlotOf(m_slot).generation) {
    ++SlotOf(m_slot).pins;
}

ObjectPin::~ObjectPin() {
    if (m_slot != 0 && SlotOf(m_slot).generation == m_generation) --SlotOf(m_slot).pins;
}

std::size_t ObjectTable::LiveCount() {
    return TheTable().liveCount;
}

void ObjectTable::EndFrame() {
    Table& table = TheTable();
    // Destruction hooks may mark further objects.
    for (std::size_t i = 0; i < table.doomed.size(); ++i) Detail::DestroyObject(table.doomed[i]);
    table.doomed.clear();
    while (FreeRetired(false)) {}
}

void ObjectTable::DestroyAll() {
    Table& table = TheTable();
    // Indexes afresh each time, since a destruction hook may create objects and make the vector
    // reallocate.
    for (std::size_t i = table.slots.size(); i-- > 1;) Detail::DestroyObject(table.slots[i].liveId);
    EndFrame();
}

void ObjectTable::FreeAll() {
    DestroyAll();
    while (FreeRetired(true)) {}
}

InstanceId ObjectTable::Add(Object& object) {
    Table& table = TheTable();
    std::uint32_t index = 0;
    if (table.freeSlots.empty()) {
        index = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
        // Growing may have moved the slots, and every look-up goes through this pointer.
        Detail::g_objectSlots = table.slots.data();
    } else {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    }
    ObjectSlot& slot = table.slots[index];
    slot.object = &object;
    // Generation 2 in slot 5 gives 0x0000000200000005. Indices start at 1, so no id equals 0,
    // which means none.
    slot.liveId = InstanceId{slot.generation} << 32 | index;
    ++table.liveCount;
    return slot.liveId;
}

void ObjectTable::Remove(Object& object) {
    Table& table = TheTable();
    ObjectSlot& slot = SlotOf(object.m_id);
    if (object.IsAlive()) --table.liveCount; // its constructor threw
    // Resets the pins and the live id along with the object, and moves to the next generation.
    slot = {.generation = slot.generation + 1};
    // A slot that has run out of generations rests for good, so that no id comes twice.
    if (slot.generation < std::numeric_limits<std::int32_t>::max())
        table.freeSlots.push_back(static_cast<std::uint32_t>(object.m_id));
}

void ObjectTable::Retire(Object& object) {
    Table& table = TheTable();
    object.m_life = Object::Life::Destroyed;
    // Only the live id goes; the slot stays taken until the destructor calls Remove, so pins still
    // count.
    SlotOf(object.m_id).liveId = 0;
    table.retired.push_back(&object);
    --table.liveCount;
}

void ObjectTable::DestroyLater(Object& object) {
    // Keeps the id, not the pointer, so an object marked twice or destroyed meanwhile is simply
    // not found.
    TheTable().doomed.push_back(object.m_id);
}

void ObjectTable::Swap(Object& a, Object& b) {
    std::swap(SlotOf(a.m_id).object, SlotOf(b.m_id).object);
    std::swap(a.m_id, b.m_id);
}

// Makes one pass and tells whether it deleted something. Callers repeat it until nothing is freed,
// because a delete can retire more objects or drop a pin that held another.
bool ObjectTable::FreeRetired(bool evenPinned) {
    Table& table = TheTable();
    bool freed = false;
    // A destructor may destroy further objects, which then join `retired`.
    table.freeing.swap(table.retired);
    for (Object* object : table.freeing) {
        if (SlotOf(object->m_id).pins > 0 && !evenPinned) {
            table.retired.push_back(object);
        } else {
            delete object;
            freed = true;
        }
    }
    table.freeing.clear();
    return freed;
}

} // namespace Engine

/*
 * Builds a template's hierarchy from its document in two passes. `ReadDocument` creates the root
 * offstage and hands it to a `Builder`, whose `Shape` walks the document, creates all objects and
 * components, and notes their labels. Only then does `Build` read the queued component fields,
 * with the builder itself as the resolver. References with "#" are looked up among the labels, and
 * others go on to the resolver of the outer reader.
 */
#include "engine/assets/ObjectTemplate.h"

#include "engine/base/types/Type.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Engine {
namespace {

// `Shape` refuses other keys, unless they start with "$". A key that it learns to read must be
// added here too.
constexpr std::string_view ObjectKeys[] = {"name", "tag", "layer", "active", "components", "children"};

// The target itself when it is of the type, else a component on that same object. A component of
// the wrong type gives null: its neighbours are not searched.
Object* PartOf(Object& target, const TypeInfo& type) {
    if (target.GetType().IsA(type)) return &target;
    const auto* object = dynamic_cast<SceneObject*>(&target);
    return object ? object->First(SceneObject::Scope::Self, true, type) : nullptr;
}

} // namespace

/// Makes every object and component first and reads the fields afterwards, so that references may point anywhere.
class ObjectTemplate::Builder final : DocumentReader::Resolver {
public:
    explicit Builder(DocumentReader& reader) : m_reader(reader) {}

    void Build(SceneObject& root, const Value& document) {
        Shape(root, document);
        for (const Pending& pending : m_pending) {
            // Set before the fields are read, because a bare "#" among them means this object.
            m_current = &pending.component->GetSceneObject();
            DocumentReader(*this, pending.place).ReadFields(*pending.component, pending.document);
        }
        root.GetTransform().Relocated();
    }

private:
    // A component whose fields are still to be read. The place is kept as text, since the reader
    // has left it by the time the second pass reports an error.
    struct Pending {
        Handle<Component> component;
        Value document;
        std::string place;
    };
    using Labels = std::multimap<std::string, Handle<Object>, std::less<>>;

    void Shape(SceneObject& object, const Value& document) {
        if (!document.AsMap()) m_reader.FailMisfit("an object", document);
        for (const auto& [key, given] : *document.AsMap())
            if (!key.starts_with('$') && std::ranges::find(ObjectKeys, key) == std::end(ObjectKeys))
                m_reader.Fail(fmt::format("an object has no \"{}\"", key));

        // The name is read before it is used as a label below. Children without one are created as
        // "Object", so with two of them "#Object" is ambiguous.
        ReadKey(document, "name", object.m_name);
        ReadKey(document, "tag", object.m_tag);
        ReadKey(document, "active", object.m_isActiveSelf);
        // `SetLayer` is called even when the document has no "layer", then with the value that the
        // object already had.
        ReadKey(document, "layer", object.m_layer, [&] { object.SetLayer(object.m_layer); });
        m_names.emplace(object.m_name, object);
        Label(object, document);

        ForEach(document, "components", [&](const Value& item) {
            const TypeInfo& type = m_reader.ReadType(item["$type"], TypeOf<Component>());
            Guarded([&] { m_pending.push_back({object.AttachNew(type), item, m_reader.Place()}); });
            // `back()` is the component just attached, so this must directly follow the push.
            Label(*m_pending.back().component, item);
        });
        ForEach(document, "children",
                [&](const Value& item) { Shape(SceneObject::CreateOffstage("Object", &object.GetTransform()), item); });
    }

    /// `check` runs at the same place, so that its failure names the key.
    template <class T>
    void ReadKey(const Value& document, std::string_view key, T& out, const std::function<void()>& check = {}) {
        const DocumentReader::Step step(m_reader, key);
        // A missing key leaves `out` as it was.
        if (!document[key].IsNone()) m_reader.Read(out, document[key]);
        if (check) Guarded(check);
    }

    // A missing key counts as an empty list. Each item is visited with its index as part of the
    // reader's place, so an error tells which one it was.
    template <class Visit>
    void ForEach(const Value& document, std::string_view key, Visit visit) {
        if (document[key].IsNone()) return;
        const DocumentReader::Step step(m_reader, key);
        const ValueList* items = document[key].AsList();
        if (!items) m_reader.FailMisfit("a list", document[key]);
        for (std::size_t i = 0; i < items->size(); ++i) {
            const DocumentReader::Step item(m_reader, i);
            visit((*items)[i]);
        }
    }

    // Reports an `Error` from `work` through the reader, at its current place.
    template <class Work>
    void Guarded(Work work) {
        try {
            work();
        } catch (const Error& error) {
            m_reader.Fail(error.what());
        }
    }

    // Labels may repeat here; that matters only once a reference uses one.
    void Label(Object& object, const Value& document) {
        if (document["$id"].IsText()) m_ids.emplace(document["$id"].AsText(), object);
    }

    // An "$id" hides names: if one component has the "$id" "door" and three objects are named
    // "door", "#door" is the component. Two equal ids fail even when exactly one object has that
    // name.
    Object& FindLabelled(std::string_view label) const {
        if (label.empty()) return *m_current;
        const Labels& labels = m_ids.contains(label) ? m_ids : m_names;
        const std::size_t count = labels.count(label);
        if (count != 1)
            throw Error("'#{}' names {} in this template", label, count == 0 ? "nothing" : "more than one thing");
        return *labels.find(label)->second;
    }

    Object* Resolve(std::string_view reference, const TypeInfo& type) override {
        if (!reference.starts_with('#')) return m_reader.GetResolver().Resolve(reference, type);
        Object* part = PartOf(FindLabelled(reference.substr(1)), type);
        if (!part) throw Error("'{}' has no {}", reference, type.FullName());
        return part;
    }

    DocumentReader& m_reader;
    std::vector<Pending> m_pending;
    Labels m_ids;
    Labels m_names;
    // Null during the first pass, which reads through `m_reader` and so never asks this resolver.
    SceneObject* m_current = nullptr;
};

ENGINE_REGISTER(ObjectTemplate);

void ObjectTemplate::Describe(Type<ObjectTemplate>& type) {
    type.Base<Asset>()
        .Property("root", &ObjectTemplate::Root)
        .Method("Instantiate(parent)", &ObjectTemplate::Instantiate);
}

Object* ObjectTemplate::PartOfType(const TypeInfo& type) const {
    return m_root ? PartOf(*m_root, type) : nullptr;
}

void ObjectTemplate::ReadDocument(const Value& document, DocumentReader& reader) {
    // `m_root` owns the root before the build starts, so it has an owner even if that throws.
    m_root = Owned(SceneObject::CreateOffstage(Name(), nullptr));
    Builder(reader).Build(*m_root, document);
}

} // namespace Engine

#pragma once

#include "engine/base/types/Convert.h"

#include <unordered_map>

namespace Engine {

class Function;
class Table;

/// Fills described fields from a content document. A field that the document leaves out keeps its default;
/// anything that does not fit throws an `Error` that gives the place, such as "root.components[1].m_speed".
class DocumentReader {
public:
    /// Finds what a reference names. It throws for one that can never be met and gives none for one that is
    /// merely absent now.
    class Resolver {
    public:
        virtual Object* Resolve(std::string_view reference, const TypeInfo& type) = 0;

    protected:
        ~Resolver() = default;
    };

    /// Adds a step to the place for as long as it lives.
    class Step {
    public:
        Step(DocumentReader& reader, std::string_view key);
        Step(DocumentReader& reader, std::size_t index);
        Step(const Step&) = delete;
        ~Step() { m_reader.m_place.resize(m_length); }

    private:
        DocumentReader& m_reader;
        std::size_t m_length;
    };

    explicit DocumentReader(Resolver& resolver, std::string place = {})
        : m_resolver(resolver), m_place(std::move(place)) {}

    Resolver& GetResolver() const { return m_resolver; }
    const std::string& Place() const { return m_place; }

    /// Keys that begin with "$" are the document's own and no fields.
    void ReadFields(Object& object, const Value& document);
    void ReadRecord(const TypeInfo& type, void* record, const Value& document);

    /// A new instance of the document's "$type", which must be a `declared`, or else of `declared` itself.
    Value ReadShared(const TypeInfo& declared, const Value& document);
    Object* ReadReference(const TypeInfo& type, const Value& document);
    const TypeInfo& ReadType(const Value& name, const TypeInfo& base);

    template <class T>
    void Read(T& out, const Value& document);

    [[noreturn]] void Fail(std::string_view problem) const;
    [[noreturn]] void FailMisfit(std::string_view expected, const Value& document) const;

private:
    Resolver& m_resolver;
    std::string m_place;
};

/// Copies described fields, and never run-time state, from originals to their clones. A reference to something
/// that is being cloned comes to name the clone; any other stays as it is.
class CloneMap {
public:
    void Add(const Object& original, const Object& clone) { m_clones.emplace(original.Id(), clone.Id()); }
    Object* Translate(InstanceId original) const;

    void CopyFields(Object& clone, const Object& original) const;
    void CopyFields(const TypeInfo& type, void* clone, const void* original) const;
    Value CopyShared(const Value& original) const;

    template <class T>
    void Copy(T& clone, const T& original) const;

private:
    std::unordered_map<InstanceId, InstanceId> m_clones;
};

namespace Detail {

template <class T, template <class...> class Template>
inline constexpr bool IsInstanceOf = false;

template <template <class...> class Template, class... Of>
inline constexpr bool IsInstanceOf<Template<Of...>, Template> = true;

/// Callbacks and script values can be fields, for scripts to set, but belong to one object at run time.
template <class T>
concept RunTimeState = std::derived_from<T, Function> || std::same_as<T, Table>;

} // namespace Detail

template <class T>
void DocumentReader::Read(T& out, const Value& document) {
    if constexpr (Detail::RunTimeState<T>) {
        Fail("only a script can set this field");
    } else if constexpr (Detail::IsInstanceOf<T, Handle>) {
        using Target = std::remove_pointer_t<decltype(out.Get())>;
        out = static_cast<Target*>(ReadReference(TypeOf<Target>(), document));
    } else if constexpr (Detail::IsInstanceOf<T, std::shared_ptr>) {
        ReadShared(TypeOf<std::remove_const_t<typename T::element_type>>(), document).Read(out);
    } else if constexpr (Detail::IsInstanceOf<T, std::optional>) {
        if (document.IsNone()) out.reset();
        else Read(out.emplace(), document);
    } else if constexpr (Detail::IsInstanceOf<T, std::vector>) {
        if (!document.AsList()) FailMisfit("a list", document);
        out.clear();
        for (const Value& given : *document.AsList()) {
            const Step step(*this, out.size());
            typename T::value_type item{};
            Read(item, given);
            out.push_back(std::move(item));
        }
    } else if constexpr (Detail::IsInstanceOf<T, OrderedMap>) {
        if (!document.AsMap()) FailMisfit("a map", document);
        out.clear();
        for (const auto& [key, given] : *document.AsMap()) {
            const Step step(*this, key);
            Read(out[key], given);
        }
    } else if constexpr (Described<T> || MathRecord<T>) {
        ReadRecord(TypeOf<T>(), &out, document);
    } else {
        if (!document.Read(out)) FailMisfit(Convert<T>::Name(), document);
    }
}

template <class T>
void CloneMap::Copy(T& clone, const T& original) const {
    if constexpr (Detail::RunTimeState<T>) {
        return;
    } else if constexpr (Detail::IsInstanceOf<T, Handle>) {
        clone = static_cast<decltype(clone.Get())>(Translate(original.Id()));
    } else if constexpr (Detail::IsInstanceOf<T, std::shared_ptr>) {
        CopyShared(original).Read(clone);
    } else if constexpr (Detail::IsInstanceOf<T, std::optional>) {
        if (original) Copy(clone.emplace(), *original);
        else clone.reset();
    } else if constexpr (Detail::IsInstanceOf<T, std::vector> && !std::same_as<T, std::vector<bool>>) {
        clone.clear();
        clone.reserve(original.size());
        for (const auto& item : original) Copy(clone.emplace_back(), item);
    } else if constexpr (Detail::IsInstanceOf<T, OrderedMap>) {
        clone.clear();
        for (const auto& [key, mapped] : original) Copy(clone[key], mapped);
    } else if constexpr (Described<T>) {
        CopyFields(TypeOf<T>(), &clone, &original);
    } else {
        clone = original;
    }
}

} // namespace Engine

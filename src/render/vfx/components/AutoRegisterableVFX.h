#pragma once

#include "engine/base/Service.h"
#include "engine/base/types/Type.h"
#include "render/vfx/components/VFXEffectBase.h"

#include <map>

namespace VEXA::VFX {
namespace Detail {

/// What the two kinds of registry share. A component is listed from its creation to its destruction, unless its tag
/// is empty; `Entry` is what stands under one tag.
template <class Entry>
class TaggedVFX : public VFXEffectBase {
public:
    virtual std::string_view Tag() const = 0;
    virtual void Register() = 0;
    virtual void Unregister() = 0;

protected:
    static Entry* FindEntry(std::string_view tag) {
        const auto found = Entries().find(tag);
        return found == Entries().end() ? nullptr : &found->second;
    }

    /// Made if need be; none for an empty tag.
    Entry* OwnEntry() const { return Tag().empty() ? nullptr : &Entries()[std::string(Tag())]; }

    /// Describes the base and the registry.
    template <class T>
    static Engine::Type<T>& DescribeRegistry(Engine::Type<T>& type) {
        return type.template Base<VFXEffectBase>()
            .Property("Tag", &TaggedVFX::Tag)
            .Method("Register()", &TaggedVFX::Register)
            .Method("Unregister()", &TaggedVFX::Unregister)
            .Static("Find(tag)", [](std::string_view tag) { return T::Find(tag); })
            .Static("Find(type)", [](const Engine::TypeInfo* of) { return T::Find(of ? of->Name() : ""); });
    }

    void OnCreate() override {
        VFXEffectBase::OnCreate();
        Register();
    }

    void OnDestroy() override {
        VFXEffectBase::OnDestroy();
        Unregister();
    }

private:
    struct Registry final : Engine::Service {
        std::map<std::string, Entry, std::less<>> entries;
    };

    static auto& Entries() { return Engine::Services::Use<Registry>().entries; }
};

} // namespace Detail

/// The base of a component `T` that others find by its tag. The latest registration of a tag wins.
template <class T>
class AutoRegisterableVFX : public Detail::TaggedVFX<Engine::Handle<T>> {
public:
    void Register() final {
        if (auto* entry = this->OwnEntry()) *entry = static_cast<T*>(this);
    }

    /// Leaves the entry of another component alone.
    void Unregister() final {
        if (Find(this->Tag()) == this) *this->OwnEntry() = nullptr;
    }

    static T* Find(std::string_view tag) {
        const auto* entry = AutoRegisterableVFX::FindEntry(tag);
        return entry ? entry->Get() : nullptr;
    }

    // The tag is the simple name of the class.
    static T* Find(const Engine::TypeInfo& type) { return Find(type.Name()); }

    template <class U>
    static U* Find() {
        return dynamic_cast<U*>(Find(Engine::TypeOf<U>()));
    }
};

/// The same for components that share their tags.
template <class T>
class AutoRegisterableVFXList : public Detail::TaggedVFX<std::vector<Engine::Handle<T>>> {
public:
    using List = std::vector<Engine::Handle<T>>;

    void Register() final {
        if (List* list = this->OwnEntry()) list->emplace_back(static_cast<T*>(this));
    }

    void Unregister() final {
        List* list = AutoRegisterableVFXList::FindEntry(this->Tag());
        if (!list) return;
        const auto own = std::ranges::find(*list, Engine::Handle<T>(static_cast<T*>(this)));
        if (own != list->end()) list->erase(own);
    }

    /// In the order of registration; none when the tag has never had any.
    static std::optional<List> Find(std::string_view tag) {
        List* list = AutoRegisterableVFXList::FindEntry(tag);
        if (!list) return std::nullopt;
        std::erase(*list, nullptr); // those whose tag had changed when they went
        return *list;
    }

    static std::optional<List> Find(const Engine::TypeInfo& type) { return Find(type.Name()); }
};

} // namespace VEXA::VFX

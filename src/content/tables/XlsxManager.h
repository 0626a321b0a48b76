#pragma once

#include "content/tables/XlsxLoader.h"
#include "core/managers/SingletonBehaviour.h"

namespace VEXA::Xlsx {

/// Holds the configuration tables that have a loader (XlsxLoaders.h), read once at start-up from "Data/Xlsx/" and
/// the name of the row message. A missing table is empty; a malformed one fails the start-up.
class XlsxManager final : public Utility::SingletonBehaviour<XlsxManager> {
public:
    /// `Get<Proto::SceneConfig>("SceneLogin")`. None when `T` has no loader or no row has that key.
    template <class T, class... Keys>
    std::shared_ptr<const T> Get(const Keys&... keys) const {
        const XlsxLoader<T>* table = All<T>();
        return table ? table->Get(Engine::Detail::ArgumentPack<sizeof...(Keys)>(keys...)) : nullptr;
    }

    /// None when `T` has no loader.
    template <class T>
    XlsxLoader<T>* All() const {
        return static_cast<XlsxLoader<T>*>(LoaderOf(T::descriptor()).get());
    }

    static void Describe(Engine::Type<XlsxManager>& type);

private:
    Engine::Task<> InitSingleton() override;

    template <class Loader>
    void RegisterLoader();
    std::shared_ptr<XlsxLoaderBase> LoaderOf(const google::protobuf::Descriptor* rowType) const;
    std::shared_ptr<XlsxLoaderBase> LoaderNamed(std::string_view rowType) const;

    std::unordered_map<const google::protobuf::Descriptor*, std::shared_ptr<XlsxLoaderBase>> m_loaders;
};

} // namespace VEXA::Xlsx

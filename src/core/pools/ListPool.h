#pragma once

#include "core/pools/ObjectPool.h"
#include "engine/base/Service.h"

#include <memory>

namespace VEXA::Utility {

/// Scratch lists that keep their capacity, so that per-frame code need not allocate. They come back empty.
template <class T>
class ListPool {
public:
    using List = std::vector<T>;

    static List& Get() { return Lists().Get(); }
    static void Release(List& list) { Lists().Release(list); }

    /// A list that goes back at the end of the scope, however that is left.
    static auto Borrow() {
        return std::unique_ptr<List, decltype([](List* list) { Release(*list); })>(&Get());
    }

private:
    struct Storage final : Engine::Service {
        ObjectPool<List> lists{nullptr, [](List& list) { list.clear(); }};
    };

    static ObjectPool<List>& Lists() { return Engine::Services::Use<Storage>().lists; }
};

} // namespace VEXA::Utility

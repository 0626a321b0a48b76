#pragma once

#include "engine/base/types/Invocation.h"

#include <tuple>

namespace VEXA::Xlsx {

class XlsxUtility {
public:
    /// Scripts give the table whose key types are meant: `MakeKey(tables:All("ItemConfig"), 7)`. The key comes back
    /// as a list of its parts.
    static void Describe(Engine::Type<XlsxUtility>& type);

    /// The key of a row, from one value for each key field. None when the number of values is wrong, and when a
    /// text is missing. Any other value that does not fit throws: an integer key takes only an integer in its range.
    template <class... Keys>
    static std::optional<std::tuple<Keys...>> MakeKey(Engine::Arguments values) {
        if (values.size() != sizeof...(Keys)) return std::nullopt;
        std::tuple<Keys...> key;
        std::size_t next = 0;
        const bool isWhole = std::apply([&](Keys&... part) { return (ReadPart(values[next++], part) && ...); }, key);
        return isWhole ? std::optional(std::move(key)) : std::nullopt;
    }

    struct KeyHash {
        /// `noexcept` spares every entry of an index a stored copy of its hash.
        template <class... Keys>
        std::size_t operator()(const std::tuple<Keys...>& key) const noexcept {
            constexpr std::size_t multiplier = 1'000'003;
            std::size_t hash = 0;
            std::apply([&](const Keys&... part) { ((hash = hash * multiplier + std::hash<Keys>()(part)), ...); }, key);
            return hash;
        }
    };

private:
    template <class Key>
    static bool ReadPart(const Engine::Value& value, Key& out) {
        if (std::same_as<Key, std::string> && value.IsNone()) return false;
        if (value.GetKind() == Engine::Value::Kind::Number || !value.Read(out))
            value.ThrowMisfit(Engine::Convert<Key>::Name());
        return true;
    }
};

} // namespace VEXA::Xlsx

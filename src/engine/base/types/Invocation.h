#pragma once

#include "engine/base/types/Convert.h"

#include <functional>

namespace Engine {

/// The arguments of a call by name or from a script. Those beyond the end read as none.
class Arguments {
public:
    static constexpr std::size_t Capacity = 16;

    Arguments() = default;
    Arguments(const Value* const* items, std::size_t count) : m_items(items), m_count(count) {}

    std::size_t size() const { return m_count; }
    const Value& operator[](std::size_t index) const { return index < m_count ? *m_items[index] : s_none; }

    /// Those from `index` on.
    Arguments From(std::size_t index) const {
        return index < m_count ? Arguments(m_items + index, m_count - index) : Arguments();
    }

private:
    static inline const Value s_none{};

    const Value* const* m_items = nullptr;
    std::size_t m_count = 0;
};

/// Receives what such a call returns: its result, then its out arguments.
class Results {
public:
    virtual void Add(const Value& result) = 0;

protected:
    ~Results() = default;
};

/// Keeps the first result, for callers that want no more.
class FirstResult final : public Results {
public:
    void Add(const Value& result) override {
        if (!std::exchange(m_taken, true)) value = result;
    }

    Value value;

private:
    bool m_taken = false;
};

namespace Detail {

template <class T>
concept Lendable = Writable<std::decay_t<T>> || (Described<std::remove_cvref_t<T>> && std::is_reference_v<T>);

/// A value for the length of one call, made without allocating where that is possible.
template <class T>
Value Lend(const T& given) {
    if constexpr (std::is_null_pointer_v<T>) return {};
    else if constexpr (std::is_convertible_v<const T&, std::string_view>) return Value::Borrowed(given);
    else if constexpr (Writable<std::decay_t<const T>>) return Convert<std::decay_t<const T>>::Write(given);
    else return Convert<const T*>::Write(&given);
}

/// Arguments made of C++ values.
template <std::size_t Count>
class ArgumentPack {
public:
    template <class... Given>
    explicit ArgumentPack(const Given&... given) : m_values{Lend(given)...} {
        for (std::size_t i = 0; i < Count; ++i) m_items[i] = &m_values[i];
    }
    ArgumentPack(const ArgumentPack&) = delete;

    operator Arguments() const { return {m_items, Count}; }

private:
    Value m_values[Count];
    const Value* m_items[Count];
};

template <>
class ArgumentPack<0> : public Arguments {};

enum class Passing {
    AsValue,   ///< the argument itself
    Converted, ///< through `Convert`
    ByAddress, ///< the instance that the argument holds, which must exist
    Out,       ///< takes no argument and adds a result
    Rest,      ///< every argument that is left
    Impossible,
};

template <class Parameter, bool IsSelf>
constexpr Passing PassingOf() {
    using Bare = std::remove_cvref_t<Parameter>;
    static_assert(sizeof(Bare) > 0, "include the header of every parameter's type");
    constexpr bool isReference = std::is_lvalue_reference_v<Parameter>;
    constexpr bool isMutable = isReference && !std::is_const_v<std::remove_reference_t<Parameter>>;

    if constexpr (std::same_as<Parameter, const Value&>) return Passing::AsValue;
    else if constexpr (std::same_as<Parameter, Arguments>) return Passing::Rest;
    else if constexpr (isReference && (IsSelf || (!Readable<Bare> && std::is_class_v<Bare>))) return Passing::ByAddress;
    else if constexpr (isMutable && Record<Bare> && !PlainRecord<Bare>) return Passing::ByAddress;
    else if constexpr (isMutable) return Passing::Out;
    else return Readable<Bare> ? Passing::Converted : Passing::Impossible;
}

/// Holds one parameter between its conversion and the call.
template <class Parameter, Passing How>
struct Slot {
    using Bare = std::remove_cvref_t<Parameter>;
    static constexpr bool Indirect = How == Passing::AsValue || How == Passing::ByAddress;

    static std::string TypeName() {
        if constexpr (How == Passing::ByAddress) return NameOf(TypeOf<Bare>());
        else if constexpr (How == Passing::Rest) return Convert<Value>::Name();
        else return Convert<Bare>::Name();
    }

    bool Take(Arguments arguments, int& next) {
        if constexpr (How == Passing::Out) return true;
        const Value& given = arguments[static_cast<std::size_t>(next)];
        if constexpr (How == Passing::AsValue) {
            held = &given;
        } else if constexpr (How == Passing::ByAddress) {
            held = given.Instance<Bare>();
            if (!held) return false;
        } else if constexpr (How == Passing::Converted) {
            if (!given.Read(held)) return false;
        } else if constexpr (How == Passing::Rest) {
            held = arguments.From(static_cast<std::size_t>(next));
        }
        ++next;
        return true;
    }

    Parameter Pass() {
        if constexpr (Indirect) return *held;
        else if constexpr (std::is_lvalue_reference_v<Parameter>) return held;
        else return std::move(held);
    }

    void Report(Results& results) {
        if constexpr (How == Passing::Out) results.Add(Lend(held));
    }

    std::conditional_t<Indirect, std::remove_reference_t<Parameter>*, Bare> held{};
};

template <std::size_t Index, class Parameter, bool HasSelf>
struct SlotAt : Slot<Parameter, PassingOf<Parameter, HasSelf && Index == 0>()> {};

inline constexpr int AllArgumentsFit = -1;

template <class Indices, bool HasSelf, class Result, class... Parameters>
struct Invoker;

/// Converts the arguments and makes the call, or returns the index of the first argument that does not fit.
template <std::size_t... Index, bool HasSelf, class Result, class... Parameters>
struct Invoker<std::index_sequence<Index...>, HasSelf, Result, Parameters...> : SlotAt<Index, Parameters, HasSelf>... {
    template <class Target>
    int operator()(Target&& target, [[maybe_unused]] Arguments arguments, [[maybe_unused]] Results& results) {
        int next = 0;
        if (!(SlotAt<Index, Parameters, HasSelf>::Take(arguments, next) && ...)) return next;
        if constexpr (std::is_void_v<Result>) std::invoke(target, SlotAt<Index, Parameters, HasSelf>::Pass()...);
        else results.Add(Lend(std::invoke(target, SlotAt<Index, Parameters, HasSelf>::Pass()...)));
        (SlotAt<Index, Parameters, HasSelf>::Report(results), ...);
        return AllArgumentsFit;
    }
};

template <bool HasSelf, class Result, class... Parameters>
using InvokerFor = Invoker<std::index_sequence_for<Parameters...>, HasSelf, Result, Parameters...>;

template <class Result, class... Parameters>
constexpr bool CallableWithValues =
    (std::is_void_v<Result> || Lendable<Result>) && ((PassingOf<Parameters, false>() != Passing::Impossible) && ...);

} // namespace Detail
} // namespace Engine

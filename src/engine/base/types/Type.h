#pragma once

#include "engine/base/Error.h"
#include "engine/base/types/Event.h"
#include "engine/base/types/Fields.h"
#include "engine/base/types/Table.h"
#include "engine/base/types/TypeBuilder.h"

/// Registers a class through its `static void Describe(Type<Class>&)`. It goes in the class's source file; the
/// class's name for scripts and content is its C++ name with dots.
#define ENGINE_REGISTER(Class) ENGINE_REGISTER_WITH(Class, Class::Describe)

/// The same for a class that cannot have a `Describe` of its own.
#define ENGINE_REGISTER_WITH(Class, ...) \
    [[maybe_unused]] static const bool ENGINE_UNIQUE_NAME = ::Engine::Type<Class>::Register(__VA_ARGS__)

/// `ENGINE_REGISTER_ENUM(LogLevel, Debug, Info, Warning, Error);`
#define ENGINE_REGISTER_ENUM(Enum, ...)                                           \
    [[maybe_unused]] static const bool ENGINE_UNIQUE_NAME = [] {                  \
        using enum Enum;                                                          \
        return ::Engine::Detail::RegisterEnum<Enum>(#__VA_ARGS__, {__VA_ARGS__}); \
    }()

#define ENGINE_UNIQUE_NAME ENGINE_JOIN(s_registered, __COUNTER__)
#define ENGINE_JOIN(a, b) ENGINE_JOIN_EXPANDED(a, b)
#define ENGINE_JOIN_EXPANDED(a, b) a##b

namespace Engine {
namespace Detail {

template <class Enum>
bool RegisterEnum(std::string_view names, std::initializer_list<Enum> members) {
    std::vector<std::int64_t> values;
    for (const Enum member : members) values.push_back(static_cast<std::int64_t>(member));
    return TypeBuilder::RegisterEnum(typeid(Enum), names, values);
}

template <class T>
constexpr TypeNamer NamerOf() {
    using Bare = std::decay_t<T>;
    if constexpr (std::is_void_v<T>) return nullptr;
    else if constexpr (Writable<Bare>) return &Convert<Bare>::Name;
    else return &Convert<Bare*>::Name;
}

template <bool HasSelf, class Target, class Result, class... Parameters>
struct Binding {
    static_assert(CallableWithValues<Result, Parameters...>,
                  "a parameter or the result has no `Convert`: describe its class, or bind a lambda that adapts it");

    static int Invoke(ErasedPointer target, Arguments arguments, Results& results) {
        return InvokerFor<HasSelf, Result, Parameters...>()(target.As<Target>(), arguments, results);
    }

    template <std::size_t... Index>
    static Overload Make(Target target, std::index_sequence<Index...>) {
        Overload overload{&Invoke, ErasedPointer(target), NamerOf<Result>(), HasSelf};
        overload.inputs.resize(sizeof...(Index));
        ((overload.inputs[Index].typeName = &SlotAt<Index, Parameters, HasSelf>::TypeName), ...);
        ((overload.inputs[Index].isOut = PassingOf<Parameters, HasSelf && Index == 0>() == Passing::Out), ...);
        return overload;
    }

    static Overload Make(Target target) { return Make(target, std::index_sequence_for<Parameters...>()); }
};

/// `Self` is void for a static.
template <class Self, class Result, class... Parameters>
Overload Bind(Result (*function)(Parameters...)) {
    return Binding<!std::is_void_v<Self>, decltype(function), Result, Parameters...>::Make(function);
}

template <class Self, class Result, class Class, class... Parameters>
Overload Bind(Result (Class::*method)(Parameters...)) {
    return Binding<true, decltype(method), Result, Self&, Parameters...>::Make(method);
}

template <class Self, class Result, class Class, class... Parameters>
Overload Bind(Result (Class::*method)(Parameters...) const) {
    return Binding<true, decltype(method), Result, Self&, Parameters...>::Make(method);
}

template <class Self, class Lambda>
    requires std::is_class_v<Lambda>
Overload Bind(Lambda lambda) {
    return Bind<Self>(+lambda);
}

template <class Self>
Overload Bind(std::nullptr_t) {
    return {};
}

template <class Held, bool IsField>
Variable VariableOf(ErasedPointer target, void* (*address)(ErasedPointer, void*)) {
    using Bare = std::remove_const_t<Held>;
    Variable variable{&typeid(Bare), nullptr, address, target};
    if constexpr (Writable<Bare>) {
        variable.typeName = &Convert<Bare>::Name;
        variable.get = [](const void* held) { return Lend(*static_cast<const Bare*>(held)); };
    }
    if constexpr (Readable<Bare> && !std::is_const_v<Held>)
        variable.set = [](void* held, const Value& value) {
            Bare converted{}; // a value that does not fit leaves the variable as it was
            if (!value.Read(converted)) return false;
            *static_cast<Bare*>(held) = std::move(converted);
            return true;
        };
    if constexpr (IsField) {
        variable.load = [](void* held, const Value& document, DocumentReader& reader) {
            reader.Read(*static_cast<Bare*>(held), document);
        };
        variable.copy = [](void* held, const void* original, const CloneMap& clones) {
            clones.Copy(*static_cast<Bare*>(held), *static_cast<const Bare*>(original));
        };
    }
    return variable;
}

} // namespace Detail

/// Describes a class once, beside its code:
///
///     ENGINE_REGISTER(Door);
///
///     void Door::Describe(Type<Door>& type) {
///         type.Base<Component>()
///             .Field("m_speed", &Door::m_speed)
///             .Property("isOpen", &Door::IsOpen)
///             .Method("Open(seconds, silent = false)", &Door::Open);
///     }
///
/// Wherever a method can be given, so can a function or a lambda without captures that takes the object first.
/// Convert.h says which types can pass. A `Type<Other>()` made anywhere adds members to another class.
template <class T>
class Type {
public:
    /// For a class whose C++ name will not do.
    Type& Named(std::string fullName) {
        m_builder.SetName(std::move(fullName));
        return *this;
    }

    /// The nearest described base.
    template <class Parent>
    Type& Base() {
        m_builder.SetBase(TypeOf<Parent>(),
                          [](void* self) -> void* { return static_cast<Parent*>(static_cast<T*>(self)); });
        return *this;
    }

    /// Set by templates, copied by clones, and open to scripts and to access by name. Those two write through
    /// `setter` if one is given; loading and cloning, which come before the creation hook, never do.
    template <class Held, class Class, class Setter = std::nullptr_t>
    Type& Field(std::string_view name, Held Class::* field, Setter setter = nullptr) {
        m_builder.AddVariable(name, Member::Kind::Field, false, Locate<true>(field), Detail::Bind<T>(setter));
        return *this;
    }

    /// Set by templates and copied by clones, and otherwise out of reach.
    template <class Held, class Class>
    Type& PrivateField(std::string_view name, Held Class::* field) {
        m_builder.AddVariable(name, Member::Kind::PrivateField, false, Locate<true>(field), {});
        return *this;
    }

    /// Run-time state for scripts: a getter (none for write-only) with or without a setter, or a data member.
    /// An `Event` member is described as a property.
    template <class Getter, class Setter = std::nullptr_t>
    Type& Property(std::string_view name, Getter getter, Setter setter = nullptr) {
        if constexpr (std::is_member_object_pointer_v<Getter>)
            m_builder.AddVariable(name, Member::Kind::Property, false, Locate<false>(getter), Detail::Bind<T>(setter));
        else m_builder.AddProperty(name, false, Detail::Bind<T>(getter), Detail::Bind<T>(setter));
        return *this;
    }

    /// The same for the class itself; takes the address of a static variable or constant as well.
    template <class Getter, class Setter = std::nullptr_t>
    Type& StaticProperty(std::string_view name, Getter getter, Setter setter = nullptr) {
        using Held = std::remove_pointer_t<Getter>;
        if constexpr (std::is_pointer_v<Getter> && std::is_object_v<Held>) {
            const auto address = [](ErasedPointer target, void*) { return target.As<void*>(); };
            m_builder.AddVariable(name, Member::Kind::Property, true,
                                  Detail::VariableOf<Held, false>(ErasedPointer(getter), address), {});
        } else {
            m_builder.AddProperty(name, true, Detail::Bind<void>(getter), Detail::Bind<void>(setter));
        }
        return *this;
    }

    /// `signature` names the method and each parameter, with defaults as a script would write them:
    /// "Play(name, loops = 1, tag = 'actor', ease = Linear)". A parameter that can be none may always be left out.
    /// A mutable reference to anything but a class instance is an out argument and becomes a further result.
    /// A last parameter of the type `Arguments`, written "...", takes all that are left.
    /// Describe a name again for an overload, the narrower first.
    ///
    /// Scripts reach "operator+", "-", "*", "/", "==", "<" and "<=" as operators, "operator[]" and "operator[]="
    /// for keys that are no members, "operator#" as the length, and "operator pairs", which lists the keys.
    template <class Code>
    Type& Method(std::string_view signature, Code code) {
        m_builder.AddMethod(signature, Detail::Bind<T>(code));
        return *this;
    }

    template <class Code>
    Type& Static(std::string_view signature, Code code) {
        m_builder.AddMethod(signature, Detail::Bind<void>(code));
        return *this;
    }

    /// What calling the type does. The signature has no name: "(x, y = 0)".
    template <class Code>
    Type& Constructor(std::string_view signature, Code factory) {
        return Static(signature, factory);
    }

    template <class... Parameters>
    Type& Constructor(std::string_view signature) {
        return Static(signature, [](Parameters... parameters) {
            if constexpr (PlainRecord<T>) return T(std::forward<Parameters>(parameters)...);
            else return std::make_shared<T>(std::forward<Parameters>(parameters)...);
        });
    }

    /// A further form in which content and scripts may give a record, such as a colour as "#ff8000".
    /// When `reader` returns false the fields are tried.
    Type& ReadAlso(bool (*reader)(const Value&, T&)) {
        const auto read = [](ErasedPointer target, const Value& value, void* out) {
            return target.As<decltype(reader)>()(value, *static_cast<T*>(out));
        };
        m_builder.SetOtherForm(read, ErasedPointer(reader));
        return *this;
    }

    static bool Register(void (*describe)(Type&)) {
        Type type;
        if constexpr (std::derived_from<T, Object>) {
            Object* (*newObject)() = nullptr;
            if constexpr (requires { new T; }) newObject = []() -> Object* { return new T; };
            type.m_builder.SetObjectClass([](Object& object) -> void* { return dynamic_cast<T*>(&object); }, newObject);
        } else if constexpr (std::is_default_constructible_v<T> && !std::is_empty_v<T>) {
            type.m_builder.SetSharedFactory([] { return Value(std::make_shared<T>()); });
        }
        describe(type);
        type.m_builder.Publish();
        return true;
    }

private:
    template <bool IsField, class Held, class Class>
    static Variable Locate(Held Class::* member) {
        return Detail::VariableOf<Held, IsField>(ErasedPointer(member), [](ErasedPointer target, void* self) {
            const void* address = &(static_cast<T*>(self)->*target.As<Held Class::*>());
            return const_cast<void*>(address);
        });
    }

    TypeBuilder m_builder{typeid(T)};
};

} // namespace Engine

#pragma once

#include "engine/base/types/Invocation.h"

#include <array>

namespace Engine {

/// What a callable refers to: C++ code or a script function.
class FunctionBody : public std::enable_shared_from_this<FunctionBody> {
public:
    using Identity = std::array<std::uintptr_t, 3>;

    virtual ~FunctionBody() = default;

    /// The body must survive being released from inside the call. `result` is none when the caller wants none.
    virtual void Invoke(Arguments arguments, Value* result) = 0;

    virtual bool IsAlive() const { return true; }
    virtual Identity GetIdentity() const { return {reinterpret_cast<std::uintptr_t>(this)}; }

    /// The C++ signature through which the body can be called without conversions, if any.
    const std::type_info* Signature() const { return m_signature; }

protected:
    explicit FunctionBody(const std::type_info* signature = nullptr) : m_signature(signature) {}

private:
    const std::type_info* m_signature;
};

/// Something to call with any arguments; `Callable` adds a signature.
///
/// Callables have identity, so that what was bound can be unbound: copies are equal, and so are two made from
/// one script function, one free function, or one method of one object. A function of a closed script
/// environment, or a method of a destroyed object, is inert: it tests false and calling it does nothing.
/// Calling one that was never set throws.
class Function {
public:
    Function() = default;
    Function(std::nullptr_t) {}
    explicit Function(std::shared_ptr<FunctionBody> body) : m_body(std::move(body)) {}

    explicit operator bool() const { return m_body && m_body->IsAlive(); }
    bool operator==(const Function& other) const;

    /// The first result.
    template <class... Given>
    Value Call(const Given&... given) const {
        Value result;
        Body().Invoke(Detail::ArgumentPack<sizeof...(Given)>(given...), &result);
        return result;
    }

    /// Calls with the items of a list as the arguments.
    Value Apply(std::span<const Value> arguments) const;

    const std::shared_ptr<FunctionBody>& GetBody() const { return m_body; }

protected:
    FunctionBody& Body() const { return m_body ? *m_body : ThrowUnset(); }
    [[noreturn]] static void ThrowUnconvertible();

private:
    [[noreturn]] static FunctionBody& ThrowUnset();

    std::shared_ptr<FunctionBody> m_body;
};

namespace Detail {

[[noreturn]] void ThrowCallbackMisfit(int index, const Value& given);

template <class Result, class... Parameters>
class NativeBody : public FunctionBody {
public:
    NativeBody() : FunctionBody(&typeid(Result(Parameters...))) {}

    virtual Result Run(Parameters... parameters) = 0;

    void Invoke(Arguments arguments, Value* result) final {
        if (!IsAlive()) return;
        int misfit = 0;
        if constexpr (CallableWithValues<Result, Parameters...>) {
            const auto self = shared_from_this();
            const auto run = [this](Parameters... given) -> Result { return Run(std::forward<Parameters>(given)...); };
            FirstResult first;
            misfit = InvokerFor<false, Result, Parameters...>()(run, arguments, first);
            if (result) *result = std::move(first.value);
        }
        if (misfit != AllArgumentsFit) ThrowCallbackMisfit(misfit, arguments[static_cast<std::size_t>(misfit)]);
    }
};

template <class Code, class Result, class... Parameters>
class CodeBody final : public NativeBody<Result, Parameters...> {
public:
    explicit CodeBody(Code code) : m_code(std::move(code)) {}

    Result Run(Parameters... parameters) override {
        return static_cast<Result>(m_code(std::forward<Parameters>(parameters)...));
    }

    FunctionBody::Identity GetIdentity() const override {
        if constexpr (std::is_pointer_v<Code>) return {reinterpret_cast<std::uintptr_t>(m_code)};
        else return FunctionBody::GetIdentity();
    }

private:
    Code m_code;
};

template <class Self, class Method, class Result, class... Parameters>
class MethodBody final : public NativeBody<Result, Parameters...> {
public:
    MethodBody(Self* self, Method method) : m_self(self), m_method(method) {}

    Result Run(Parameters... parameters) override {
        return static_cast<Result>(((*m_self).*m_method)(std::forward<Parameters>(parameters)...));
    }

    bool IsAlive() const override { return static_cast<bool>(m_self); }

    FunctionBody::Identity GetIdentity() const override {
        FunctionBody::Identity identity{m_self.Id()};
        static_assert(sizeof m_method <= 2 * sizeof identity[0]);
        std::memcpy(&identity[1], &m_method, sizeof m_method);
        return identity;
    }

private:
    Handle<Self> m_self;
    Method m_method;
};

} // namespace Detail

template <class Signature>
class Callable;

/// A `Function` with a signature: what every callback that a script may supply is declared as.
/// An inert one, and a script function that returns nothing, give a default result.
template <class Result, class... Parameters>
class Callable<Result(Parameters...)> : public Function {
public:
    Callable() = default;
    Callable(std::nullptr_t) {}
    explicit Callable(Function function) : Function(std::move(function)) {}

    template <class Code>
        requires(!std::derived_from<Code, Function> && std::is_invocable_r_v<Result, Code&, Parameters...>)
    Callable(Code code) : Function(std::make_shared<Detail::CodeBody<Code, Result, Parameters...>>(std::move(code))) {}

    /// A method of an object, held by handle: `{this, &Window::OnClick}`.
    template <std::derived_from<Object> Self, class Method>
    Callable(Self* self, Method method)
        : Function(std::make_shared<Detail::MethodBody<Self, Method, Result, Parameters...>>(self, method)) {}

    Result operator()(Parameters... parameters) const {
        FunctionBody& body = Body();
        if (body.Signature() == &typeid(Result(Parameters...))) {
            if (!body.IsAlive()) return Result();
            const auto keepAlive = GetBody(); // the code may overwrite the callable through which it runs
            return static_cast<Detail::NativeBody<Result, Parameters...>&>(body).Run(
                std::forward<Parameters>(parameters)...);
        }
        if constexpr (!(Detail::Lendable<Parameters> && ...)) {
            ThrowUnconvertible();
        } else if constexpr (std::is_void_v<Result>) {
            body.Invoke(Detail::ArgumentPack<sizeof...(Parameters)>(parameters...), nullptr);
        } else if constexpr (Readable<Result>) {
            const Value result = Call(parameters...);
            return result.IsNone() ? Result() : result.template To<Result>();
        } else {
            ThrowUnconvertible();
        }
    }
};

using Action = Callable<void()>;

template <std::derived_from<Function> T>
struct Convert<T> {
    static std::string Name() { return "function"; }
    static Value Write(const T& function) { return Value::OfFunction(function.GetBody()); }
    static bool Read(const Value& value, T& out) {
        out = T(Function(value.AsFunction()));
        return out.GetBody() || value.IsNone();
    }
};

} // namespace Engine

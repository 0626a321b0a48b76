/*
 * Compares and calls callbacks through their shared body, and raises the errors behind the checks
 * in the header's templates, such as that for an unset callback.
 */
#include "engine/base/types/Callable.h"

#include "engine/base/Error.h"

namespace Engine {

bool Function::operator==(const Function& other) const {
    if (m_body == other.m_body) return true;
    return m_body && other.m_body && m_body->GetIdentity() == other.m_body->GetIdentity();
}

Value Function::Apply(std::span<const Value> arguments) const {
    std::vector<const Value*> items;
    items.reserve(arguments.size());
    // Only addresses are gathered, so the arguments must stay alive until the body returns.
    for (const Value& argument : arguments) items.push_back(&argument);
    Value result;
    Body().Invoke({items.data(), items.size()}, &result);
    return result;
}

FunctionBody& Function::ThrowUnset() {
    throw Error("the callback is not set");
}

void Function::ThrowUnconvertible() {
    throw Error("this callback can only be C++ code of the same signature");
}

void Detail::ThrowCallbackMisfit(int index, const Value& given) {
    // The index counts from zero, so 0 is reported as #1.
    throw Error("the callback cannot take {} as argument #{}", given.Description(), index + 1);
}

} // namespace Engine

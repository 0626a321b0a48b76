#include "engine/base/types/Member.h"

#include "engine/base/Error.h"
#include "engine/base/types/Convert.h"
#include "engine/base/types/TypeInfo.h"

namespace Engine {
namespace {

int TryOverload(const Overload& overload, Arguments arguments, Results& results) {
    if (!overload.hasFallbacks) return overload.invoke(overload.target, arguments, results);
    const Value* filled[Arguments::Capacity];
    for (std::size_t i = 0; i < overload.inputs.size(); ++i)
        filled[i] = arguments[i].IsNone() ? &overload.inputs[i].fallback : &arguments[i];
    return overload.invoke(overload.target, {filled, overload.inputs.size()}, results);
}

} // namespace

std::string Member::FullName() const {
    return fmt::format("{}.{}", m_owner.FullName(), m_name);
}

void Member::Invoke(Arguments arguments, Results& results) const {
    // Nearly every call gives a method's only signature all of its arguments.
    if (m_overloads.size() == 1 && m_overloads[0].inputs.size() == arguments.size()) {
        const int misfit = TryOverload(m_overloads[0], arguments, results);
        if (misfit != Detail::AllArgumentsFit) ThrowMisfit(m_overloads[0], arguments, static_cast<std::size_t>(misfit));
        return;
    }

    std::size_t count = arguments.size();
    while (count > 0 && arguments[count - 1].IsNone()) --count;

    // When none fits, the overload that got furthest is most likely the one that was meant.
    const Overload* closest = nullptr;
    int furthest = -1;
    for (const bool exact : {true, false}) {
        for (const Overload& overload : m_overloads) {
            const std::size_t wanted = overload.inputs.size();
            if ((wanted < count && !overload.takesAnyNumber) || (wanted == arguments.size()) != exact) continue;
            const int misfit = TryOverload(overload, arguments, results);
            if (misfit == Detail::AllArgumentsFit) return;
            if (misfit > furthest) {
                furthest = misfit;
                closest = &overload;
            }
        }
    }
    if (closest) ThrowMisfit(*closest, arguments, static_cast<std::size_t>(furthest));
    if (m_overloads.empty()) throw Error("{} is not a method", FullName());
    throw Error("{}: too many arguments ({})", FullName(), count - (m_isStatic ? 0 : 1));
}

void Member::Get(const Value& self, Results& results) const {
    if (m_getter.invoke) {
        const Value* arguments[] = {&self};
        if (m_getter.invoke(m_getter.target, {arguments, 1}, results) != Detail::AllArgumentsFit) ThrowBadSelf(self);
    } else if (m_variable.get) {
        results.Add(m_variable.get(AddressIn(self)));
    } else {
        throw Error("{} cannot be read", FullName());
    }
}

Value Member::Get(const Value& self) const {
    FirstResult first;
    Get(self, first);
    return std::move(first.value);
}

void Member::Set(const Value& self, const Value& value) const {
    bool fits = false;
    if (m_setter.invoke) {
        const Value* arguments[] = {&self, &value};
        FirstResult ignored;
        const int misfit = m_setter.invoke(m_setter.target,
                                           m_isStatic ? Arguments(arguments + 1, 1) : Arguments(arguments, 2), ignored);
        if (misfit == 0 && !m_isStatic) ThrowBadSelf(self);
        fits = misfit == Detail::AllArgumentsFit;
    } else if (m_variable.set) {
        fits = m_variable.set(AddressIn(self), value);
    } else {
        throw Error("{} is read-only", FullName());
    }
    if (!fits)
        throw Error("{}: expected {}, got {}", FullName(), ValueTypeName(),
                    Detail::DescribeMisfit(ValueTypeName(), value));
}

void* Member::AddressIn(const TypeInfo& type, void* instance) const {
    return m_variable.address(m_variable.target, type.CastUp(instance, m_owner));
}

bool Member::Store(const TypeInfo& type, void* instance, const Value& value) const {
    return m_variable.set && m_variable.set(AddressIn(type, instance), value);
}

std::string Member::ValueTypeName() const {
    if (m_setter.invoke) return m_setter.inputs.back().typeName();
    const TypeNamer namer = m_getter.invoke ? m_getter.resultName : m_variable.typeName;
    return namer ? namer() : "";
}

void* Member::AddressIn(const Value& self) const {
    void* instance = m_isStatic ? nullptr : self.Instance(m_owner);
    if (!instance && !m_isStatic) ThrowBadSelf(self);
    return m_variable.address(m_variable.target, instance);
}

void Member::ThrowMisfit(const Overload& overload, Arguments arguments, std::size_t index) const {
    if (overload.hasSelf && index == 0) ThrowBadSelf(arguments[0]);
    const Overload::Parameter& parameter = overload.inputs[index];
    const std::string expected = parameter.typeName();
    throw Error("{}: argument #{}{}: expected {}, got {}", FullName(), overload.hasSelf ? index : index + 1,
                parameter.name.empty() ? "" : fmt::format(" ({})", parameter.name), expected,
                Detail::DescribeMisfit(expected, arguments[index]));
}

void Member::ThrowBadSelf(const Value& self) const {
    if (self.GetKind() == Value::Kind::Object && !self.AsObject())
        throw MissingObjectError("{}: the object has been destroyed", FullName());
    throw Error("{}: used on {}{}", FullName(), self.Description(), IsMethod() ? "; methods take a colon" : "");
}

} // namespace Engine

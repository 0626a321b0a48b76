/*
 * Builds tweens that move one value from a start to an end through a getter and a setter.
 * Tween::Property reads the property once to choose the value type, and Tween::To wraps the
 * callables in a ValueTween and hands it to Tweens. The start is not taken at that point: the
 * first Show fetches it, and later calls of Show and Undo work from that stored value. A static
 * initializer adds script-style shortcuts for all this to Object and Transform.
 */
#include "engine/animation/PropertyPath.h"
#include "engine/animation/Tweens.h"
#include "engine/base/types/Type.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Engine {
namespace {

template <class T>
T ReadEndpoint(const Value& value) {
    // A bare number is accepted for a vector and goes to its one-number constructor, so an end of
    // 2 for a Vector3 reads as (2, 2, 2).
    if constexpr (MathRecord<T>)
        if (float number = 0; value.Read(number)) return T(number);
    return value.To<T>();
}

template <class T>
class ValueTween final : public Tween {
public:
    ValueTween(Callable<T()> getter, Callable<void(T)> setter, T end, float duration)
        : Tween(duration), m_end(end), m_setter(std::move(setter)), m_getter(std::move(getter)) {}

private:
    void Show(float time) override {
        // Reading late lets a tween that waits begin from the value its target has by then. A
        // start given through StartFrom keeps the getter from being called.
        if (!m_start) m_start = m_getter();
        const float fraction = FractionAt(time);
        // In a relative tween m_end is an offset: with a start of 3 and an m_end of 2 it ends at 5
        // instead of 2.
        const T end = IsRelative() ? *m_start + m_end : m_end;
        // At fraction 1 the end itself is written, because rounding in the sum could miss it
        // slightly. Other fractions are not clamped here: from 0 to 10, a fraction of 1.1 gives
        // 11.
        if (m_setter) m_setter(fraction == 1 ? end : *m_start + (end - *m_start) * fraction);
    }

    void Undo() override {
        if (m_start && m_setter) m_setter(*m_start);
    }

    void StartFrom(const Value& start) override { m_start = ReadEndpoint<T>(start); }

    // Lets go of whatever the callables captured. Show and Undo test the setter, so they write
    // nothing after this.
    void Release() override {
        m_getter = nullptr;
        m_setter = nullptr;
    }

    bool HoldsScriptFunction() const override {
        return Tween::HoldsScriptFunction() || IsScripted(m_getter) || IsScripted(m_setter);
    }

    std::optional<T> m_start;
    T m_end;
    Callable<void(T)> m_setter;
    Callable<T()> m_getter;
};

template <class T>
std::shared_ptr<Tween> TweenPath(Handle<Object> target, const PropertyPath& path, const Value& end, float duration) {
    // The lambdas outlive this call, so they capture the handle and a copy of the path by value.
    auto tween = Tween::To<T>([=] { return path.Get(target).To<T>(); }, [=](T value) { path.Set(target, value); },
                              ReadEndpoint<T>(end), duration);
    tween->SetTarget(target.Get());
    return tween;
}

/// Takes the short way round each axis; a relative tween turns as far as it is told.
std::shared_ptr<Tween> TweenRotation(Transform& transform, Vector3 degrees, float duration) {
    const Handle<Transform> target = transform;
    // At a present angle of 350 with 10 asked for, turn is 340 and rounds to one full circle, so
    // the start becomes -10 and the tween covers 20 degrees instead of 340.
    const auto nearestEquivalent = [=] {
        const Vector3 turn = target->LocalEulerAngles() - degrees;
        return degrees + turn - glm::round(turn / 360.0f) * 360.0f;
    };
    auto tween =
        Tween::To<Vector3>(nearestEquivalent, {&transform, &Transform::SetLocalEulerAngles}, degrees, duration);
    tween->SetTarget(&transform);
    return tween;
}

[[maybe_unused]] const bool s_shortcuts = [] {
    Type<Object>()
        .Method("Tween(property, to, duration)", &Tween::Property)
        .Method("KillTweens(complete = false)", &Tweens::Kill);
    Type<Transform>()
        .Method("TweenPosition(to, duration)",
                [](Transform& self, Vector3 to, float time) { return Tween::Property(self, "position", to, time); })
        .Method(
            "TweenLocalPosition(to, duration)",
            [](Transform& self, Vector3 to, float time) { return Tween::Property(self, "localPosition", to, time); })
        .Method("TweenScale(to, duration)", [](Transform& self, const Value& to,
                                               float time) { return Tween::Property(self, "localScale", to, time); })
        .Method("TweenRotation(degrees, duration)", TweenRotation);
    return true;
}();

} // namespace

template <class T>
std::shared_ptr<Tween> Tween::To(Callable<T()> getter, Callable<void(T)> setter, T end, float duration) {
    // Checked here because Show calls the getter without testing it.
    if (!getter || !setter) throw Error("a tween needs a getter and a setter");
    auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
    Tweens::Get().Add(tween);
    return tween;
}

// The template is defined in this source, so other sources can link only to the types instantiated
// here. A further type needs its own line, and a branch in Property to be chosen by path.
template std::shared_ptr<Tween> Tween::To(Callable<float()>, Callable<void(float)>, float, float);
template std::shared_ptr<Tween> Tween::To(Callable<Vector2()>, Callable<void(Vector2)>, Vector2, float);
template std::shared_ptr<Tween> Tween::To(Callable<Vector3()>, Callable<void(Vector3)>, Vector3, float);
template std::shared_ptr<Tween> Tween::To(Callable<Vector4()>, Callable<void(Vector4)>, Vector4, float);
template std::shared_ptr<Tween> Tween::To(Callable<Color()>, Callable<void(Color)>, Color, float);

std::shared_ptr<Tween> Tween::Property(Object& target, std::string_view path, const Value& end, float duration) {
    const PropertyPath property(target.GetType(), path);
    const Value now = property.Get(target);
    // Only the kind Number counts as a float; a value of kind Integer matches none of these
    // branches and ends at the throw.
    if (now.GetKind() == Value::Kind::Number) return TweenPath<float>(target, property, end, duration);
    if (now.Instance<Vector2>()) return TweenPath<Vector2>(target, property, end, duration);
    if (now.Instance<Vector3>()) return TweenPath<Vector3>(target, property, end, duration);
    if (now.Instance<Vector4>()) return TweenPath<Vector4>(target, property, end, duration);
    if (now.Instance<Color>()) return TweenPath<Color>(target, property, end, duration);
    throw Error("'{}' of {} is no float, vector or colour", path, target.GetType().FullName());
}

} // namespace Engine

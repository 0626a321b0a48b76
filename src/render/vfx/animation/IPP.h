#pragma once

#include "engine/base/types/Callable.h"

#include <algorithm>

namespace VEXA::VFX {

class TweenExtend;
template <class TargetType>
class TInterpolater;

enum class IPPEaseType { Const, Curve };
enum class IPPLoopType { Restart, Yoyo };

/// A 64-bit digest of plain values, by which a change of any of them is noticed.
struct Fingerprint {
    template <class... Values>
    void Add(const Values&... values) {
        (Mix({reinterpret_cast<const char*>(&values), sizeof values}), ...);
    }

    void Mix(std::string_view bytes) { value = value * 31 + std::hash<std::string_view>()(bytes); }
    bool operator==(const Fingerprint&) const = default;

    std::size_t value = 0;
};

/// A property animation record: authored data that says how one property of a target changes while an effect plays.
/// An interpolater turns an array of records into tweens. Records are always held by shared pointer, and one record
/// may play on many targets at once.
class IPP : public std::enable_shared_from_this<IPP> {
public:
    virtual ~IPP() = default;

    /// Of all loops; 0 for an endless record.
    float GetDuration() const;

    /// Enabled, and holding everything that it needs to play.
    bool IsPlayable() const { return enabled && IsWhole(); }

    /// By value, without `debugTag`. What a record keeps of its plays counts too.
    virtual bool Equals(const IPP& other) const;
    virtual std::string ToString() const;

    /// Adds which record this is, and all that a tween copies from it when it is made.
    virtual void AddTo(Fingerprint& print) const;

    /// False for a record that lacks a part that it plays through, or whose kind is out of range.
    virtual bool IsWhole() const { return true; }

    static void Describe(Engine::Type<IPP>& type);

    bool enabled = true;

    /// Of one loop, in seconds.
    float duration = 0;

    /// 0 and 1 play once; every negative count is endless.
    int loops = 0;
    IPPLoopType loopType = IPPLoopType::Restart;

    /// The target gets its original value back on completion.
    bool autoRestore = true;
    bool ignoreTimeScale = false;
    std::string debugTag;

private:
    // Out of the binding's sight, so that it lets a script's table of fields stand in for a record.
    using enable_shared_from_this::weak_from_this;
};

/// What components hold. An entry that is none is passed over.
template <class Record>
using IPPArray = std::vector<std::shared_ptr<Record>>;

/// The same record, equal ones, or both absent.
inline bool AreEqual(const IPP* a, const IPP* b) {
    return a == b || (a && b && a->Equals(*b));
}

/// A record for targets of one class.
template <class TargetType>
class IPPCore : public IPP {
public:
    using Interpolater = TInterpolater<TargetType>;

    static std::unique_ptr<Interpolater> CreateInterpolaterConcrete() { return std::make_unique<Interpolater>(); }

    /// Reads the target's original value and makes a tween that waits for its first restart. The record must be
    /// whole; the target may be none.
    virtual std::shared_ptr<TweenExtend> CreateTweenExtend(TargetType* target, Engine::Action onComplete) = 0;
};

/// A record that only chooses which of its value records plays. Its own timing is what `GetDuration` reports.
template <class TargetType>
class IPPSelector : public IPPCore<TargetType> {
public:
    virtual IPPCore<TargetType>* GetUnderlyingIPP() const = 0;

    bool IsWhole() const final { return GetUnderlyingIPP() && GetUnderlyingIPP()->IsWhole(); }

    void AddTo(Fingerprint& print) const final {
        IPP::AddTo(print);
        if (GetUnderlyingIPP()) GetUnderlyingIPP()->AddTo(print);
    }

    std::shared_ptr<TweenExtend> CreateTweenExtend(TargetType* target, Engine::Action onComplete) final {
        GetUnderlyingIPP()->debugTag = this->debugTag;
        return GetUnderlyingIPP()->CreateTweenExtend(target, std::move(onComplete));
    }
};

struct IPPExtension {
    /// The longest of the records, disabled ones included.
    template <std::derived_from<IPP> Record>
    static float GetDuration(const IPPArray<Record>& records) {
        float longest = 0;
        for (const auto& record : records)
            if (record) longest = std::max(longest, record->GetDuration());
        return longest;
    }
};

} // namespace VEXA::VFX

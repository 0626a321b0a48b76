/*
 * Floats numbers up from an actor and reuses the template copies that show them. Add takes an
 * entry through Acquire, fills in its state and spells the text as sprites; OnLateFrame then ages
 * the entries in mInused, lets Animate move and fade them, and hands those whose curves have ended
 * to Recycle, which moves them to mUnused. Until Init has set a template, Acquire has nothing to
 * copy and Add shows nothing.
 */
#include "fight/hud/HUDText.h"

#include "engine/base/Time.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/RectangleTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/graphics/Camera.h"
#include "fight/hud/ActorUIPool.h"
#include "ui/windows/UIManager.h"
#include "ui/windows/UIUtility.h"

using namespace Engine;
using namespace VEXA::UI;

namespace {

constexpr std::string_view WindowName = "FloatingUI";
constexpr float SmallestScale = 0.5f;
constexpr float CriticalScale = 1.8f;
constexpr float DriftPerSecond = 110;

/// Beyond this, entries are made when they are needed.
constexpr int MostMadeInAdvance = 1000;

// `strType` is matched against the caller's text, and `spriteKind` goes into the sprite's name.
// `followsActor` overrules a request to pin the number to the world.
struct Style {
    std::string_view strType;
    std::string_view spriteKind;
    bool followsActor = false;
};

// "Fire" and "Player" share the "Flame" sprites, but "Player" may be pinned to the world and
// "Fire" may not.
constexpr Style Styles[] = {
    {"Fire", "Flame", true}, {"Poison", "Poison", true}, {"AddHp", "Health", true},
    {"Extra", "Special"},    {"Player", "Flame"},
};

// An unlisted type gets an empty kind and may be pinned, so its digit 7 is the sprite
// "FightNumber_7", or "FightNumberCritr_7" for a critical hit.
Style StyleOf(std::string_view strType) {
    const auto found = std::ranges::find(Styles, strType, &Style::strType);
    return found == std::end(Styles) ? Style() : *found;
}

void Show(Handle<Transform> part, bool shown) {
    if (part) part->GetSceneObject().SetActive(shown);
}

// A pinned entry hangs outside its block, so it goes back under baseParent, where the next use may
// need it to follow the actor.
void PutAway(const HUDText::Entry& entry) {
    Show(entry.root, false);
    if (entry.root && entry.baseParent) entry.root->SetParent(entry.baseParent.Get(), false);
}

} // namespace

ENGINE_REGISTER(HUDText::Entry);
ENGINE_REGISTER(HUDText);

void HUDText::Entry::Describe(Type<Entry>& type) {
    type.Property("root", &Entry::root)
        .Property("time", &Entry::time)
        .Property("beginPos", &Entry::beginPos)
        .Property("offPos", &Entry::offPos)
        .Property("dir", &Entry::dir)
        .Property("crit", &Entry::crit)
        .Property("world", &Entry::world)
        .Property("jump", &Entry::jump);
}

// The scripts' Add takes one value more than the C++ one and ignores it; a missing strType counts
// as an empty one.
void HUDText::Describe(Type<HUDText>& type) {
    type.Base<Component>()
        .Field("m_offsetCurve", &HUDText::m_offsetCurve)
        .Field("m_alphaCurve", &HUDText::m_alphaCurve)
        .Field("m_scaleCurve", &HUDText::m_scaleCurve)
        .Field("mBaseScale", &HUDText::mBaseScale)
        .Property("isVisible", &HUDText::isVisible)
        .Method("Init(maxCount, trans)", &HUDText::Init)
        .Method("Add(pos, dir, num, crit, strType, c, off, world, jump)",
                [](HUDText& self, Vector3 pos, int dir, int num, bool crit, std::optional<std::string_view> strType,
                   const Value& /*unused*/, Vector3 off, bool world,
                   bool jump) { self.Add(pos, dir, num, crit, strType.value_or(""), off, world, jump); })
        .Method("Acquire()", &HUDText::Acquire)
        .Method("Recycle(entry)", &HUDText::Recycle);
}

void HUDText::Init(int maxCount, SceneObject& trans) {
    FindTargetWindow();
    mPrefab = trans;
    // mPrefab is tested at every turn because MakeEntry dereferences it. A maxCount of 0 or less
    // makes no copies.
    for (int left = std::min(maxCount, MostMadeInAdvance); left > 0 && mPrefab; --left) mUnused.push_back(MakeEntry());
}

void HUDText::Add(Vector3 pos, int dir, int num, bool crit, std::string_view strType, Vector3 off, bool world,
                  bool jump) {
    // In a hidden block nothing ages, and a number that is pinned to the world would stand on screen for ever.
    const std::shared_ptr<Entry> entry = IsActiveAndEnabled() ? Acquire() : nullptr;
    if (!entry) return;
    const Style style = StyleOf(strType);
    entry->dir = dir;
    entry->crit = crit;
    entry->offPos = off;
    entry->jump = jump;
    // The kind wins over the argument: "Poison" with `world` set still gives false here, and the
    // number stays in the block.
    entry->world = world && !style.followsActor;
    if (entry->world) PinToWorld(*entry, pos);

    const bool isMiss = strType == "Dodge", isKill = strType == "Kill";
    Show(entry->missImage, isMiss);
    Show(entry->killImage, isKill);
    Show(entry->numRoot, !isMiss && !isKill);
    Spell(*entry, UIUtility::ShortNumber(isMiss || isKill ? 0 : num), style.spriteKind);
}

std::shared_ptr<HUDText::Entry> HUDText::Acquire() {
    // A copy may have been destroyed from outside while idle. Its entry is dropped here, since
    // root is dereferenced below.
    std::erase_if(mUnused, [](const auto& idle) { return !idle->root; });
    if (mUnused.empty() && mPrefab) mUnused.push_back(MakeEntry());
    if (mUnused.empty()) return nullptr;

    // Appending keeps mInused in order of age, on which the rise in OnLateFrame depends. The local
    // pointer keeps the entry alive even if showing it changes the lists.
    const std::shared_ptr<Entry> entry = mInused.emplace_back(std::move(mUnused.back()));
    mUnused.pop_back();
    entry->time = Time::ScaledTime();
    entry->beginPos = {};
    entry->root->SetLocalPosition(Vector3(0));
    Show(entry->root, true);
    return entry;
}

// The pointer is taken by value because OnLateFrame passes an element of mInused itself, which the
// erase would change under a reference. An entry that is not in use is ignored, so recycling twice
// cannot put it into mUnused twice.
void HUDText::Recycle(std::shared_ptr<Entry> entry) {
    if (std::erase(mInused, entry) == 0) return;
    mUnused.push_back(entry);
    PutAway(*entry);
}

void HUDText::OnDisable() {
    // The loop goes by index because hiding a number may run code that changes mInused. The
    // entries stay in the list, and late frames recycle them once they are too old.
    for (std::size_t i = 0; i < mInused.size(); ++i) Show(mInused[i]->root, false);
}

void HUDText::OnDestroy() {
    // Those that are pinned to the world hang elsewhere.
    for (const auto& entry : std::exchange(mInused, {}))
        if (entry->root) entry->root->DestroyNow();
}

void HUDText::OnLateFrame() {
    // The default curves end at 3, 3 and 0.25, so an entry then lives for 3 seconds of scaled
    // time.
    const float lifetime = std::max({m_offsetCurve.EndTime(), m_alphaCurve.EndTime(), m_scaleCurve.EndTime()});
    float highestRise = 0;
    // Runs from the newest entry to the oldest, so highestRise covers the newer ones when an entry
    // is reached. Recycling one shifts only those already handled: with 5 entries, dropping the
    // last leaves 4, and `left` goes on at 4. The minimum keeps the index valid if the list has
    // shrunk further.
    for (std::size_t left = mInused.size(); left > 0; left = std::min(left - 1, mInused.size())) {
        const Entry& entry = *mInused[left - 1];
        const auto age = static_cast<float>(Time::ScaledTime() - entry.time);
        if (!entry.root || age < 0 || age > lifetime) {
            Recycle(mInused[left - 1]);
            continue;
        }
        const float rise = m_offsetCurve.Evaluate(age);
        // Entries without `jump` count here too: a newer one at 12 lifts an older jumping one from
        // 9 to 12.
        highestRise = std::max(highestRise, rise);
        Animate(entry, age, entry.jump ? highestRise : rise);
    }
}

std::shared_ptr<HUDText::Entry> HUDText::MakeEntry() const {
    Transform* parent = mPrefab->GetTransform().Parent();
    SceneObject& copy = mPrefab->Clone(parent);
    const Transform& root = copy.GetTransform();
    const auto entry = std::make_shared<Entry>(Entry{.root = root,
                                                     .baseParent = parent,
                                                     .numRoot = root.Find("NumRoot"),
                                                     .missImage = root.Find("MissImage"),
                                                     .killImage = root.Find("KillImage")});
    // The order of the children matters, as Spell reads numList from left to right.
    if (entry->numRoot) std::ranges::copy(entry->numRoot->Children(), std::back_inserter(entry->numList));
    std::ranges::copy(copy.GetComponentsInChildren<Image>(true), std::back_inserter(entry->images));
    copy.SetActive(false);
    return entry;
}

void HUDText::FindTargetWindow() {
    const UIWindow* window = UIManager::Instance() ? UIManager::Instance()->FindWindow(WindowName) : nullptr;
    if (window) mTargetWindowTransform = RectangleTransform::From(&window->GetTransform());
}

void HUDText::PinToWorld(Entry& entry, Vector3 pos) {
    // A scene opens its windows after it has made the blocks.
    if (!mTargetWindowTransform) FindTargetWindow();
    entry.beginPos = pos;

    // Out of the block, which moves with the actor, and behind all blocks.
    const Transform* block = entry.baseParent ? entry.baseParent->Parent() : nullptr;
    // The chain runs from baseParent to the block and on to the block's parent. If a link is
    // missing, the entry stays where it hangs.
    if (!entry.root || !block || !block->Parent()) return;
    entry.root->SetParent(block->Parent());
    if (entry.root) entry.root->SetAsFirstSibling();
}

void HUDText::Spell(const Entry& entry, std::string_view text, std::string_view kind) {
    // A critical "Fire" gives the prefix "FightNumberCritrFlame_". It is built once, and each slot
    // below cuts num_str back to it before adding its own character.
    num_str.assign("FightNumber").append(entry.crit ? "Critr" : "").append(kind).append("_");
    const std::size_t prefixLength = num_str.size();
    const std::string characters(text); // showing a slot may run a script, and that may clear the cache of texts

    // Slots fill from the right: with four slots, "12" puts 2 in the last and 1 in the third, and
    // the first two are hidden. A text longer than the slots shows its rightmost characters.
    for (std::size_t fromRight = 0; fromRight < entry.numList.size(); ++fromRight) {
        const Handle<Transform> slot = entry.numList[entry.numList.size() - 1 - fromRight];
        Show(slot, fromRight < characters.size());
        auto* image = slot && fromRight < characters.size() ? slot->GetComponent<Image>() : nullptr;
        if (!image) continue;

        const char character = characters[characters.size() - 1 - fromRight];
        num_str.resize(prefixLength);
        // The text "1.5" thus uses the endings "1", "Dot" and "5".
        if (character == '.') num_str += "Dot";
        else num_str += character;
        image->SetSprite(ActorUIPool::Instance() ? ActorUIPool::Instance()->GetNumSprite(num_str) : nullptr);
        image->SetNativeSize();
    }
}

void HUDText::Animate(const Entry& entry, float age, float rise) {
    const float alpha = m_alphaCurve.Evaluate(age);
    for (const Handle<Image> image : entry.images)
        if (image) image->SetAlpha(alpha);

    // The floor applies before the base scale. The default curve starts at 0, so a new number
    // begins at 0.5 and a critical one at 0.5 * 1.8 = 0.9.
    const float scale = std::max(m_scaleCurve.Evaluate(age), SmallestScale) * mBaseScale;
    entry.root->SetLocalScale(Vector3(entry.crit ? scale * CriticalScale : scale));

    Vector3 position = Vector3(0, rise, 0) + entry.offPos;
    if (entry.world) {
        if (!mCamera) mCamera = Camera::Main();
        // The start is projected anew in each frame, so a pinned number keeps to its place in the
        // world while the camera moves.
        const Vector2 hit = mTargetWindowTransform
                                ? UIUtility::WorldToUIPos(mCamera.Get(), entry.beginPos, *mTargetWindowTransform)
                                : Vector2(0);
        // With dir 1 and an age of 0.5 the number is 55 units left of the projected point; with
        // dir -1 it is 55 to the right. The x is assigned, not added, so offPos.x counts only for
        // numbers that follow the actor.
        position.x = hit.x - age * DriftPerSecond * static_cast<float>(entry.dir);
        position.y += hit.y;
    }
    entry.root->SetLocalPosition(position);
}

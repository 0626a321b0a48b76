/*
 * `InitSequence` turns a config into a paused sequence in `m_sequenceMap`, and the playback calls
 * then look it up there by id. `Init` does this for all configs, and has to run before authored
 * ids can play; `Play`, `PlayContinue` and the first frame see to that. Callbacks of a sequence
 * may call back into the group or destroy it, so the loops that play sequences work on copies or
 * check that the group is alive.
 */
#include "ui/widgets/TweenGroup.h"

#include "core/log/LogTool.h"
#include "engine/animation/AuthoredTween.h"
#include "engine/animation/TweenSequence.h"
#include "engine/base/types/Type.h"

using namespace Engine;

ENGINE_REGISTER(TweenGroup);
ENGINE_REGISTER(TweenGroup::TweenConfig);
ENGINE_REGISTER_ENUM(TweenGroup::Operation, Restart, Rewind, TogglePause, Complete, Pause, Play);

void TweenGroup::TweenConfig::Describe(Type<TweenConfig>& type) {
    type.Field("id", &TweenConfig::id)
        .Field("startDelay", &TweenConfig::startDelay)
        .Field("childDelay", &TweenConfig::childDelay)
        .Property("onFinished", &TweenConfig::onFinished);
}

void TweenGroup::Describe(Type<TweenGroup>& type) {
    type.Base<Component>()
        .Field("m_playOnStart", &TweenGroup::m_playOnStart)
        .Field("m_playOnActive", &TweenGroup::m_playOnActive)
        .Field("m_groups", &TweenGroup::m_groups)
        .Method("Init()", &TweenGroup::Init)
        .Method("Play(ids)", &TweenGroup::Play)
        .Method("PlayContinue(ids)", &TweenGroup::PlayContinue)
        .Method("TogglePause(ids)", &TweenGroup::TogglePause)
        .Method("Pause(ids)", &TweenGroup::Pause)
        .Method("Complete(ids)", &TweenGroup::Complete)
        .Method("Rewind(ids)", &TweenGroup::Rewind)
        .Method("SetSequence(id, startDelay, childDelay)", &TweenGroup::SetSequence)
        .Method("PlayNew(id, startDelay, childDelay)", &TweenGroup::PlayNew);
}

void TweenGroup::Init() {
    // A copy, so that the loop stays valid if `m_groups` changes meanwhile.
    for (const auto& config : std::vector(m_groups))
        if (config) InitSequence(config);
    m_isInited = true;
}

void TweenGroup::InitSequence(std::shared_ptr<TweenConfig> config) {
    const auto sequence = TweenSequence::Create();
    // Without auto-kill a finished sequence remains and can be restarted. The callback shares the
    // config, so it calls whatever `onFinished` holds at the end, even if that was set after the
    // build.
    sequence->SetTarget(this).SetAutoKill(false).SetUnscaled().Pause().OnComplete([config] {
        if (config->onFinished) config->onFinished();
    });
    // Of two configs with one id, the later replaces the earlier. The old sequence is killed
    // before the gathering below, which passes over nested tweens.
    if (const auto earlier = std::exchange(m_sequenceMap[config->id], sequence)) earlier->Kill();

    float place = 0;
    for (AuthoredTween* animation : GetSceneObject().GetComponentsInChildren<AuthoredTween>(true)) {
        // One that another group has gathered stays with that group.
        if (animation->id == config->id && !animation->GetTween()->IsNested())
            sequence->Insert(config->childDelay * place, animation->GetTween());
        // Counts tweens that were not inserted too. With a `childDelay` of 0.1 and the ids a, b,
        // a, the sequence for a starts its tweens at 0 and 0.2.
        ++place;
    }
    // Comes last because it shifts what is already inserted: a `startDelay` of 0.5 turns 0 and 0.2
    // into 0.5 and 0.7.
    sequence->PrependInterval(config->startDelay);
}

void TweenGroup::Play(const Ids& ids) {
    if (!m_isInited) Init();
    DoBatch(Operation::Restart, ids);
}

void TweenGroup::PlayContinue(const Ids& ids) {
    if (!m_isInited) Init();
    DoBatch(Operation::Play, ids);
}

void TweenGroup::SetSequence(const std::string& id, float startDelay, float childDelay) {
    const auto found = std::ranges::find_if(m_groups, [&](const auto& config) { return config && config->id == id; });
    // Must be settled before `emplace_back`, which can invalidate `found`.
    const bool isNew = found == m_groups.end();
    const auto config = isNew ? m_groups.emplace_back(std::make_shared<TweenConfig>()) : *found;
    if (!isNew && config->startDelay == startDelay && config->childDelay == childDelay) return;
    config->id = id;
    config->startDelay = startDelay;
    config->childDelay = childDelay;
    InitSequence(config);
}

void TweenGroup::PlayNew(const std::string& id, float startDelay, float childDelay) {
    SetSequence(id, startDelay, childDelay);
    // Restarts the sequence even when `SetSequence` found nothing to change.
    Play({id});
}

void TweenGroup::OnFirstFrame() {
    if (!m_isInited) Init();
    ApplyWhereBuilt(Operation::Play, m_playOnStart);
    ApplyWhereBuilt(Operation::Restart, m_playOnActive);
}

void TweenGroup::OnEnable() {
    // The first enabling usually comes before `Init`, and `OnFirstFrame` then does the playing.
    // Later ones restart `m_playOnActive` but not `m_playOnStart`.
    if (m_isInited) ApplyWhereBuilt(Operation::Restart, m_playOnActive);
}

void TweenGroup::OnDestroy() {
    // The map is emptied first, so whatever runs during a kill finds no sequence here.
    for (const auto& [id, sequence] : std::exchange(m_sequenceMap, {})) sequence->Kill();
    m_groups.clear();
}

void TweenGroup::DoBatch(Operation operation, const Ids& ids) {
    for (const std::string& id : ids)
        if (IsAlive() && !Apply(operation, id))
            VEXA::Debug::LogTool::LogWarning("TweenGroup", "Please do SetSequence() for id: {} before do thhis!", id);
    if (!ids.empty()) return;

    // The ids are gathered beforehand, since a callback may change the map during the loop.
    Ids all;
    for (const auto& [id, sequence] : m_sequenceMap) all.push_back(id);
    ApplyWhereBuilt(operation, std::move(all));
}

// Takes its own copy of the ids and passes silently over those without a sequence. Once
// `OnDestroy` has emptied the map, the remaining ids do nothing.
void TweenGroup::ApplyWhereBuilt(Operation operation, Ids ids) {
    for (const std::string& id : ids) Apply(operation, id);
}

bool TweenGroup::Apply(Operation operation, const std::string& id) {
    const auto* found = m_sequenceMap.Find(id);
    if (!found) return false;
    const std::shared_ptr<Tween> sequence = *found; // its callbacks may replace it
    switch (operation) {
    case Operation::Restart: sequence->Restart(); break;
    case Operation::Rewind: sequence->Rewind(); break;
    case Operation::TogglePause: sequence->TogglePause(); break;
    case Operation::Complete: sequence->Complete(); break;
    case Operation::Pause: sequence->Pause(); break;
    case Operation::Play: sequence->Play(); break;
    }
    return true;
}

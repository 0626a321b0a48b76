#pragma once

#include "engine/base/async/Task.h"

namespace VEXA::Asset {

/// An asynchronous load. Awaiting it gives the asset or none, and never throws. Copies are the same operation.
class IAssetAsyncOperation {
public:
    /// Whether the load has ended with an asset, and that still exists.
    bool IsDone() const { return GetResult() != nullptr; }

    /// Whether the load has ended, with an asset or without.
    bool IsCompleted() const { return m_state->task.IsDone(); }

    Engine::Object* GetResult() const { return m_state->asset.Get(); }

    /// Set when the load has ended without an asset.
    const std::optional<std::string>& GetError() const { return m_state->error; }
    void SetError(std::string error) const { m_state->error = std::move(error); }

    /// Ends the operation. Its waiters resume inside this call, in the order in which they came.
    void SetResult(Engine::Object* asset) const {
        m_state->asset = asset;
        if (m_state->source) m_state->source->Complete(asset);
    }

    /// For a load that will never end, as at shut-down. Its waiters hold the operation and it holds them, so only this
    /// lets go of them. It does nothing to one that has ended.
    void Abandon() const { std::exchange(m_state->source, std::nullopt); }

    /// Runs `handler` when the load ends; at once if it has.
    void OnComplete(std::function<void()> handler) const { m_state->task.OnDone(std::move(handler)); }

    Engine::Task<Engine::Handle<Engine::Object>> operator co_await() const { return m_state->task; }

private:
    struct State {
        std::optional<Engine::TaskSource<Engine::Handle<Engine::Object>>> source{std::in_place};
        Engine::Task<Engine::Handle<Engine::Object>> task = source->GetTask();
        Engine::Handle<Engine::Object> asset;
        std::optional<std::string> error;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace VEXA::Asset

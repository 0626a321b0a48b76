#pragma once

#include "engine/base/types/Table.h"
#include "proto/MessageConvert.h"

namespace VEXA::Network {

/// One registration with the push manager, with one of the two listeners set. The manager holds listeners weakly:
/// keeping this record is what keeps its listener alive.
struct PushListenerContext {
    /// Gets none when the client knows no message of the type's name.
    using MessageListener = Engine::Callable<void(std::shared_ptr<google::protobuf::Message>)>;
    using LuaListener = Engine::Callable<void(const Engine::Table&)>;

    std::string messageType;
    MessageListener messageListener;
    LuaListener luaListener;

    bool operator==(const PushListenerContext&) const = default;

    static void Describe(Engine::Type<PushListenerContext>& type);
};

} // namespace VEXA::Network

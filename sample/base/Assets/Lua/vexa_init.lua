-- The first script to run, at start-up and after every total reset. It gives the client the ten services that it
-- asks of the scripts.

local json = require "json"
local protobuf = require "protobuf"
local Preferences = require "Framework/Preferences"
local Sandbox = require "Framework/Sandbox"
local Store = require "Framework/Store"

return function(containerTypes, bridge)
    -- Maps that keep their keys in order, for what goes over the wire: `local query = TextMap()`.
    ValueMap, TextMap = table.unpack(containerTypes)

    -- Every object compiles its script anew, but need not read it again.
    local sources = {}

    local function run(path, env)
        sources[path] = sources[path] or bridge:ReadModule(path)
        if sources[path] then return assert(load(sources[path], "@" .. path, "t", env or _G))() end
    end

    function bridge.DoChunk(path, env, forceReload)
        if forceReload then sources[path] = nil end
        local ok, result = xpcall(run, debug.traceback, path, env)
        if ok then return result end
        Host.VEXA.Debug.LogTool.LogError("Lua", result)
    end

    function bridge.CollectGarbage()
        sources = {}
        collectgarbage()
    end

    bridge.CreateSandbox = Sandbox.Create
    bridge.DestroySandbox = Sandbox.Destroy
    bridge.CreateDataBindingProxy = Store.NewProxy
    bridge.JsonDecode = json.decode
    bridge.JsonEncode = json.encode
    bridge.ProtobufEncode = protobuf.encode
    bridge.ProtobufDecode = protobuf.decode
    bridge.ProtobufDump = protobuf.dump

    -- Now, as the managers that come next read the language and the volumes.
    Preferences.Load()
end

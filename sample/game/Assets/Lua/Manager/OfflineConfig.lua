-- The sample can be played without ever having met its server: it begins with a configuration in the cache.

Host.VEXA.Lua.LuaManager.Instance:DoAsset("Manager/ConfigDataManager", _ENV)

local assets = Host.VEXA.Asset.AssetManager.Instance
local cache = assets:GetWritablePath("DynamicConfig")

if not assets:ReadBytes(cache, GetSalt()) then
    local server = "http://127.0.0.1:18800"
    local entry = { locale = "en", dirServerUrls = { server .. "/dir" }, updateCheckUrls = { server .. "/update" } }
    local config = require("protobuf").encode("VEXA.Proto.GameDynamicConfig", { entries = { entry } })
    assets:WriteBytes(cache, config, GetSalt())
end

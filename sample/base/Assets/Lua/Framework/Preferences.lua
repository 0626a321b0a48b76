-- The player's settings: a JSON file in the data folder, published at the data path "Config/GamePreferences".

local store = require("Framework/Store").shared

local DataPath = "Config/GamePreferences"

local defaults = {
    language = "en",
    currentLocale = "en",
    vibration = true,
    audioSetting = { bgmVolume = 0.5, sfxVolume = 0.5, voiceVolume = 0.5 },
    runtimeSettings = { roleQuality = 1, shadowQuality = 1 },
}

local Preferences = {}

local function filePath()
    return Host.VEXA.Asset.AssetManager.Instance:GetWritablePath("Preferences.json")
end

-- Gives a default to every setting that is missing or of the wrong type, as in a file of an earlier version.
local function complete(settings, wanted)
    for name, default in pairs(wanted) do
        if type(default) == "table" then
            settings[name] = complete(type(settings[name]) == "table" and settings[name] or {}, default)
        elseif type(settings[name]) ~= type(default) then
            settings[name] = default
        end
    end
    return settings
end

function Preferences.Get()
    return store.GetData(DataPath)
end

function Preferences.Load()
    local lua = Host.VEXA.Lua.LuaManager.Instance
    local ok, saved = pcall(lua.LoadFromFile, lua, filePath())
    if not ok then
        Host.VEXA.Debug.LogTool.LogWarning("Config", ("Cannot read %s: %s"):format(filePath(), saved))
    end
    store.SetData(DataPath, complete(ok and saved or {}, defaults))
end

-- Applies the settings and saves them: `local settings = Preferences.Get(); ...; Preferences.Set(settings)`.
function Preferences.Set(settings)
    store.SetData(DataPath, complete(settings, defaults))
    Host.VEXA.Lua.LuaManager.Instance:SaveToFile(settings, filePath())
end

return Preferences

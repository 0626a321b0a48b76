-- No dynamic configuration is fetched until a test calls `ReloadDynamicConfig`.
Host.GameGlobal.DebugMode = true
Host.VEXA.Lua.LuaManager.Instance:DoAsset("Manager/ConfigDataManager", _ENV)

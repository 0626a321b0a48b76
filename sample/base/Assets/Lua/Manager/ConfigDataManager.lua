-- What the configuration manager asks of the scripts.

local Preferences = require "Framework/Preferences"

LoadPreferences = Preferences.Load
GetPreferences = Preferences.Get
SetPreferences = Preferences.Set

-- The key that scrambles the cached dynamic configuration. A game picks its own.
function GetSalt()
    return Host.VEXA.Utility.RuntimeUtilitly.CalculateHash("DynamicConfig")
end

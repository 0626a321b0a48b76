-- The place for a game's level logic. The client knows one function of it.

local LevelControllerManager = {}

-- Called as the fight scene ends, while its objects still exist.
function LevelControllerManager.SceneUninit() end

return LevelControllerManager

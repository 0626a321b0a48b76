-- Joins a battle to the client: the frames and the player's commands go in, and the result goes to the balance scene.

local Battle = require "Fight/Battle"
local store = require("Framework/Store").shared

local LevelControllerManager = {}

function LevelControllerManager.Begin(controller)
    local battle = Battle.New()
    LevelControllerManager.battle = battle
    Host.InputCommandManager.Instance:SetCommandHandler(function(command, direction)
        battle:Command(command, direction.x)
    end)
    controller.levelUpdate = function(milliseconds)
        local result = battle:Update(milliseconds / 1000)
        if not result then return end
        controller.levelUpdate = nil
        store.SetData("Fight/Result", result)
        Host.VEXA.Scene.SceneManager.LoadScene("SceneBalance")
    end
end

-- Called by the client as the fight scene ends, while its objects still exist.
function LevelControllerManager.SceneUninit()
    LevelControllerManager.battle = nil
    Host.InputCommandManager.Instance:SetCommandHandler(nil)
    Host.PaletteFrameVisual.ClearAllAnimation()
end

return LevelControllerManager

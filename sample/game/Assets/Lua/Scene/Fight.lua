-- Sets the stage, and starts the battle once the scene has been entered and has its overhead bars.

local Async = require "Framework/Async"
local LevelControllerManager = require "Logic/Level/LevelControllerManager"

local Extensions = Host.VEXA.Utility.Extensions

function Awake()
    Extensions.AddChild(sceneObject, "Stage/Ruins")
    Extensions.AddChild(Host.CameraBase.Instance.sceneObject, "Stage/Sky")
    Host.VEXA.SFX.SFXManager.Instance:SetSwitch("Place", "Fight")

    Async.Run(function()
        Async.Until(function() return Host.ActorUIPool.Instance end)
        Host.VEXA.UI.UIManager.Instance:AcquireWindow("FloatingUI")
        Host.VEXA.UI.UIManager.Instance:AcquireWindow("Fight")
        LevelControllerManager.Begin(sceneObject:GetComponent(Host.LevelController))
    end, injector)
end

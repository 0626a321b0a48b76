-- After a fight: back at the village, with the result over it.

function Awake()
    Host.VEXA.Utility.Extensions.AddChild(sceneObject, "Scenery/Backdrop")
    Host.VEXA.SFX.SFXManager.Instance:SetSwitch("Place", "Town")
    store.SetData("SceneContext/SceneBalance", "Balance")
end

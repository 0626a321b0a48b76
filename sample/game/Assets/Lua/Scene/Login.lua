-- The client opens the window "Login" by itself.

function Awake()
    Host.VEXA.Utility.Extensions.AddChild(sceneObject, "Scenery/Backdrop")
end

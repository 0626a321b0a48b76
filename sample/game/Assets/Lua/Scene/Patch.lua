-- The client loads the first scene, and the scripts choose every later one.

require("Framework/Update").Follow(store, function() Host.VEXA.Scene.SceneManager.LoadScene("SceneLogin") end)

function Awake()
    Host.VEXA.Utility.Extensions.AddChild(sceneObject, "Scenery/Backdrop")
end

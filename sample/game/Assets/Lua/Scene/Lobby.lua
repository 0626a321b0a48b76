-- A scene file ships with the application, so the lobby takes its scenery from the content, where a patch reaches it.

function Awake()
    Host.VEXA.Utility.Extensions.AddChild(sceneObject, "Scenery/Backdrop")
    store.SetData("SceneContext/SceneLobby", "Lobby")
end

-- The client loads the first scene, and the scripts choose every later one.

function Start()
    Host.VEXA.Scene.SceneManager.LoadScene("SceneLobby")
end

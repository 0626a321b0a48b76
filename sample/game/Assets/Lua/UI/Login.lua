-- Logs in at the press of its one button. Without a server the player is told so, and goes on as a guest.

local Account = require "Network/Account"
local Async = require "Framework/Async"
local Kit = require "UI/Kit"

local function setBusy(isBusy)
    Play.button.interactable = not isBusy
    Status.label.text = Kit.Text(isBusy and "Login_Busy" or "Login_Play")
end

local function enter(name)
    store.SetData("game/player/name", name)
    Host.VEXA.Scene.SceneManager.LoadScene("SceneLobby")
end

local function logIn()
    local player, failure = Account.LogIn()
    if player then return enter(player.profile.name) end
    store.Emit("ShowMessageOK", Kit.Text("Login_Offline", failure), function() enter(nil) end)
end

function SetupWindow()
    Kit.OnClick(Play, function()
        setBusy(true)
        Async.Run(logIn, injector)
    end)
end

function InitWindow()
    setBusy(false)
end

-- The road through the whole client, played with the mouse and the keys as a player would. `play` sets it up.
--
-- As the file of `--script` it begins anew after every total reset, so it is three legs, each but the last ending
-- in one. It waits for conditions only, and leaves screenshots in the data folder.

local Async = require "Framework/Async"
local protobuf = require "protobuf"
local store = require("Framework/Store").shared

local Engine = Host.Engine
local Input, Key = Engine.Input, Engine.Key
local PushClient = Host.VEXA.Network.PushClient
local assets = Host.VEXA.Asset.AssetManager.Instance
local push = Host.VEXA.Network.PushManager.Instance
local ui = Host.VEXA.UI.UIManager.Instance

-- Waiting and looking -------------------------------------------------------------------------------------------------

-- In seconds of the wall clock: with a fixed step, the game's time runs away from the network's.
local Patience = 200

local function await(what, condition)
    local deadline = os.time() + Patience
    return Async.Until(function()
        if os.time() > deadline then error("waited in vain for " .. what) end
        return condition()
    end)
end

local function awaitReset()
    await("the reset", function() end)
end

-- Goes by the engine's clock, which a kick does not stop.
local function pause(seconds)
    local later = Engine.Time.realTime + seconds
    Async.Until(function() return Engine.Time.realTime >= later end)
end

local function part(windowName, path)
    local window = await("the window " .. windowName, function() return ui:FindWindow(windowName) end)
    return window.transform:Find(path) or error(("%s has no %s"):format(windowName, path))
end

local function awaitText(windowName, path, text)
    local label = part(windowName, path):GetComponent(Engine.TextGraphic)
    await(("'%s' in %s"):format(text, windowName), function() return label.text:find(text, 1, true) end)
end

local function screenshot(name)
    local taken
    local picture = Host.VEXA.Utility.RuntimeUtilitly.TakeScreenShot({ callback = function() taken = true end }, {})
    await("the screenshot", function() return taken end)
    assets:WriteBytes(assets:GetWritablePath(name .. ".png"), picture:EncodePng(), 0)
    picture:GiveBack()
    print("Road: " .. name)
end

-- Waits until the button is at rest, with nothing over it and no lock on the input.
local function click(windowName, path)
    local button, point = part(windowName, path)
    await(("%s of %s to be within reach"):format(path, windowName), function()
        local center, before = button.rect.center, point
        local seen = ui.MainCamera:WorldToScreen(button:ToWorldPoint(Engine.Vector3(center.x, center.y, 0)))
        point = Engine.Vector2(seen.x, seen.y)
        local hit = Engine.EventSystem.Raycast(point)
        return point == before and hit and hit.transform:IsWithin(button)
    end)
    Input.FeedPress(point)
    Async.Frames()
    Input.FeedRelease(point)
    Async.Frames()
end

-- The stations --------------------------------------------------------------------------------------------------------

local function logIn()
    -- Heartbeats go by the game's time, which a slow machine stretches until the server would seem silent.
    push:GetComponent(PushClient).m_streamTimeout = 0
    click("Login", "Play")
    awaitText("Lobby", "StatusBar/Player/Name", "Wanderer")
    pause(0.5)
    screenshot("3-lobby")
end

local function exchangePush()
    local heard
    local function listen(message) heard = message.time_ms end
    -- The manager holds listeners weakly: this one lives as long as the record that registering gives back. The
    -- collection does at once what the frames' collector may do before the echo is in, as on a slow machine.
    local listening = push:RegisterLuaListener("VEXA.Proto.TestPush", listen)
    collectgarbage()
    push:SendLua("VEXA.Proto.TestPush", { time_ms = 1234 })
    await("the push to come back", function() return heard == 1234 end)
    push:UnregisterLuaListener(listening.messageType, listening.luaListener)
end

local function shop()
    click("Lobby", "Content/Shop")
    click("Shop", "Panel/PouchOffer/Pouch")
    awaitText("Shop", "StatusBar/Gems/Amount", "60")
    click("Shop", "Panel/GoldOffer/Gold")
    awaitText("Shop", "StatusBar/Gold/Amount", "1.5K")
    pause(0.5)
    screenshot("4-shop")
    click("Shop", "Panel/Close")
end

-- Goes for the nearest slime, and strikes when it is ahead and within reach.
local function steer(battle)
    local hero, gap = battle.hero, math.huge
    for _, slime in ipairs(battle.slimes) do
        if math.abs(slime.x - hero.x) < math.abs(gap) then gap = slime.x - hero.x end
    end
    local strikes = math.abs(gap) < 1.9 and gap * hero.face > 0
    Input.FeedKey(Key.Left, not strikes and gap < 0)
    Input.FeedKey(Key.Right, not strikes and gap >= 0)
    Input.FeedKey(Key.Space, strikes)
    Input.FeedKey(Key.Up, strikes)
end

local function fight()
    click("Lobby", "Content/Fight")
    local battle = await("the battle", function() return require("Logic/Level/LevelControllerManager").battle end)
    local function fightUntil(what, condition)
        await(what, function() return condition() or steer(battle) end)
    end
    fightUntil("some blows", function() return battle.blows >= 5 end)
    pause(0.1)
    screenshot("5-fight")
    fightUntil("the fight's end", function() return #battle.slimes == 0 or battle.hero.health == 0 end)
    for _, key in ipairs { Key.Left, Key.Right, Key.Space, Key.Up } do Input.FeedKey(key, false) end
end

local function collect()
    awaitText("Balance", "Panel/Title", "Victory")
    pause(0.5)
    screenshot("6-balance")
    click("Balance", "Panel/Continue")
    awaitText("Lobby", "StatusBar/Gold/Amount", "1.66K")
end

-- Another device connects with the player's token, and the server throws this one off.
local function beKicked()
    local account, world = store.GetData("AccountCache"), store.GetData("World")
    local greeting = Host.VEXA.Proto.Message()
    greeting.type = "VEXA.Proto.CsConnect"
    greeting.data = protobuf.encode(greeting.type, {
        open_id = account.openId, access_token = account.accessToken, world_id = world.world_id,
    })
    local otherDevice = Engine.SceneObject("OtherDevice"):AddComponent(PushClient)
    local host, port = world.push_url:match("^tcp://(.+):(%d+)$")
    otherDevice:EnqueueMessage(greeting)
    otherDevice:ConnectAsync(host, tonumber(port))

    awaitText("MessageBox", "Panel/Message", "another device")
    pause(0.5)
    screenshot("7-kick")
    click("MessageBox", "Panel/OK")
end

-- The legs ------------------------------------------------------------------------------------------------------------

local function update()
    awaitText("Patch", "Progress/Status", "The update is ready")
    screenshot("1-patch")
    awaitReset()
end

local function play()
    awaitText("Login", "Logo/Motto", "at dawn") -- what the patch has changed
    screenshot("2-login")
    logIn()
    exchangePush()
    shop()
    fight()
    collect()
    beKicked()
    awaitReset()
end

local function comeBack()
    awaitText("Login", "Logo/Motto", "at dawn")
    assert(not store.GetData("AccountCache"), "the reset has left the player signed in")
    print("Road: the end")
end

-- The root object is all that outlives a reset, so its tag counts the legs.
local root = Host.GameGlobal.Instance.sceneObject
local leg = (tonumber(root.tag) or 0) + 1
root.tag = tostring(leg)
local legs = { update, play, comeBack }
legs[leg]()

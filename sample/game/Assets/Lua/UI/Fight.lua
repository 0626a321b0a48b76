-- The fight's controls. Buttons and keys alike reach the battle through the input relay.

local Input, Key = Host.Engine.Input, Host.Engine.Key
local InputCmd = Host.VEXA.Proto.InputCmd
local KeyAction = Host.ButtonAction.KeyAction

local held = {}

local function isDown(button, ...)
    for _, key in ipairs { ... } do
        if Input.IsKeyHeld(key) or Input.WasKeyPressed(key) then return true end
    end
    return held[button]
end

function SetupWindow()
    for _, button in ipairs { Left, Right, Attack, Whirl } do
        button.sceneObject:GetComponent(Host.ButtonAction).onTrigger:Add(function(action)
            held[button] = action == KeyAction.Press or action == KeyAction.Hold
        end)
    end
end

function InitWindow()
    injector:Bind("Fight/Coins", function(coins) Coins.label.text = tostring(coins or 0) end, true)
end

function UpdateWindow()
    local relay = Host.InputCommandManager.Instance
    if isDown(Left, Key.Left, Key.A) then relay:HandleTapLeft() end
    if isDown(Right, Key.Right, Key.D) then relay:HandleTapRight() end
    if isDown(Whirl, Key.Up, Key.K) then relay:HandleUltimateSkill() end
    if isDown(Attack, Key.Space, Key.J) then relay:TriggerCommand(InputCmd.Tap, { x = 0, y = 0 }) end
    if Input.WasKeyPressed(Key.B) then store.SetData("Fight/ShowBoxes", not store.GetData("Fight/ShowBoxes")) end
end

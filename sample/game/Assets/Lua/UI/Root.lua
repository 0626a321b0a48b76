-- On the UI root: what holds for all windows.

local Kit = require "UI/Kit"

-- Any input lock blocks the stack. Overlays stay within reach, so a message can always be answered.
store.Bind("InputLockFlags", function(flags) Stack.group.blocksRaycasts = flags == 0 end)

local function show(message)
    Kit.Manager():AcquireWindow("MessageBox", function(box)
        box:GetComponent(Host.VEXA.Lua.LuaInjector).Sandbox.Show(message)
    end)
end

store.On("ShowMessageOK", function(text, callback) show { text = text, callback = callback } end)
store.On("ShowMessageYesNo", function(text, callback) show { text = text, callback = callback, isQuestion = true } end)

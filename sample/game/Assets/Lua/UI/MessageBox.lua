-- Shows "ShowMessageOK" and "ShowMessageYesNo"; a question's callback is given "YES" or "NO". A message that comes
-- while another is up acquires the box again, and the earlier one returns when the later has been answered.

local Kit = require "UI/Kit"

local shown, interrupted = nil, {}

function Show(message)
    shown = message
    Message.label.text = message.text
    OK.sceneObject:SetActive(not message.isQuestion)
    Yes.sceneObject:SetActive(message.isQuestion == true)
    No.sceneObject:SetActive(message.isQuestion == true)
end

local function answer(...)
    local callback = shown.callback
    Kit.Manager():RecycleWindow(injector, true)
    if callback then callback(...) end
end

function SetupWindow()
    Kit.OnClick(OK, answer)
    Kit.OnClick(Yes, function() answer("YES") end)
    Kit.OnClick(No, function() answer("NO") end)
end

function SaveContext()
    table.insert(interrupted, shown)
end

function LoadContext()
    Show(table.remove(interrupted))
end

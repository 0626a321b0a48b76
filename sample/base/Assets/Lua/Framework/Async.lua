-- Waiting, for a coroutine that is resumed once a frame: one begun by `Async.Run`, or the file of `--script`.
--
--   Async.Run(function()
--       local icon = Async.Await(injector:LoadAsync("UI/Icon"))
--       Async.Seconds(2)
--   end, injector)

local Timer = Host.VEXA.Utility.Timer

local Async = {}

-- Runs `body` to its first wait, and on from there in every frame. It is dropped when `owner`, if one is given,
-- has been destroyed. A failure is logged.
function Async.Run(body, owner)
    local thread = coroutine.create(body)
    Host.VEXA.Utility.AsyncBehaviour.Until(function()
        if owner and not owner:IsAlive() then return true end
        local ok, failure = coroutine.resume(thread)
        if not ok then Host.VEXA.Debug.LogTool.LogError("Lua", debug.traceback(thread, tostring(failure))) end
        return coroutine.status(thread) == "dead"
    end)
end

function Async.Frames(count)
    for _ = 1, count or 1 do coroutine.yield() end
end

-- By the game clock, so it stands still while the game is paused.
function Async.Seconds(seconds)
    while seconds > 0 do
        coroutine.yield()
        seconds = seconds - Timer.deltaTime
    end
end

-- Gives the first result of `condition` that is neither nil nor false.
function Async.Until(condition)
    while true do
        local result = condition()
        if result then return result end
        coroutine.yield()
    end
end

-- Gives the result of a task of the client, or raises its failure.
function Async.Await(task)
    while not task.isDone do coroutine.yield() end
    return task.result
end

return Async

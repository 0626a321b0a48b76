-- An empty program, which says when its first frame has been shown.
local run = love.run

function love.run()
    local step = run()
    local shown = false
    return function()
        local result = step()
        if not shown then
            shown = true
            io.stdout:write("first frame\n")
            io.stdout:flush()
        end
        return result
    end
end

-- The same picture as the bench's MovingSprites: 2,000 sprites of 16x16 pixels that move each frame, drawn through
-- one sprite batch into a canvas that is then copied to the screen, with a pixel read back before the next frame.
-- Prints how long a frame takes, in seconds.
local width, height, count = 640, 360, 2000
local warmUp, measured = 3, 20

local function positionOf(quad, frame)
    -- The bench's world has its origin at the lower left, and a sprite stands on its lower left corner.
    return (quad * 37 + frame) % 620, height - 16 - (quad * 53 + frame) % 340
end

function love.run()
    local pixels = love.image.newImageData(16, 16)
    pixels:mapPixel(function() return 200 / 255, 120 / 255, 40 / 255, 128 / 255 end)
    local image = love.graphics.newImage(pixels)
    local batch = love.graphics.newSpriteBatch(image, count, "stream")
    for quad = 0, count - 1 do batch:add(positionOf(quad, 0)) end
    local canvas = love.graphics.newCanvas(width, height)

    local function frame(number)
        love.event.pump()
        for quad = 0, count - 1 do batch:set(quad + 1, positionOf(quad, number)) end
        love.graphics.setCanvas(canvas)
        love.graphics.clear(0, 0, 0, 1)
        love.graphics.draw(batch)
        love.graphics.setCanvas()
        love.graphics.draw(canvas)
        love.graphics.present()
        canvas:newImageData(1, 1, 0, 0, 1, 1)
    end

    return function()
        for number = 1, warmUp do frame(number) end
        local begin = love.timer.getTime()
        for number = warmUp + 1, warmUp + measured do frame(number) end
        io.stdout:write(string.format("seconds per frame: %.9f\n", (love.timer.getTime() - begin) / measured))
        io.stdout:flush()
        return 0
    end
end

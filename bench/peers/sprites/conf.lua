function love.conf(t)
    t.window.title = "Sprites"
    t.window.width = 640
    t.window.height = 360
    t.window.vsync = 0
    t.modules.audio = false
    t.modules.sound = false
end

-- The bar that the lobby and the shop share. Its amounts need no script: each has a `ResourcePrinter`.

local Kit = require "UI/Kit"

function Awake()
    store.Bind("game/player/name", function(name) Player.label.text = name or Kit.Text("Player_Guest") end, true)
    Kit.OnClick(More, function() Kit.Manager():AcquireWindow("Shop") end)
end

function SetView(window)
    More.sceneObject:SetActive(window ~= "Shop")
end

-- The coins that slimes drop. Each leaps up, comes to rest, and then flies to the hero.

local store = require("Framework/Store").shared

local RestHeight, RestSeconds, FlightSpeed = 0.35, 1.1, 11

local Coins = {}
Coins.__index = Coins

function Coins.New()
    store.SetData("Fight/Coins", 0)
    return setmetatable({ loose = {}, collected = 0 }, Coins)
end

function Coins:Drop(x, count)
    for index = 1, count do
        table.insert(self.loose, {
            item = Host.DropManager.Instance:CreateDropItem("Coin", true),
            x = x, y = RestHeight, speedX = (index - (count + 1) / 2) * 0.9, speedY = 5.5 + index % 2, age = 0,
        })
    end
end

local function leap(coin, delta)
    coin.speedY = coin.speedY + Host.GameDefine.GRAVITY * delta
    coin.y = math.max(coin.y + coin.speedY * delta, RestHeight)
    if coin.y > RestHeight then coin.x = coin.x + coin.speedX * delta end
end

-- True when it has arrived.
local function fly(coin, delta, goal)
    local distance = math.sqrt((goal.x - coin.x) ^ 2 + (goal.y - coin.y) ^ 2)
    if distance <= FlightSpeed * delta then return true end
    local share = FlightSpeed * delta / distance
    coin.x, coin.y = coin.x + (goal.x - coin.x) * share, coin.y + (goal.y - coin.y) * share
end

function Coins:Update(delta, hero)
    for index = #self.loose, 1, -1 do
        local coin = self.loose[index]
        coin.age = coin.age + delta
        if coin.age < RestSeconds then
            leap(coin, delta)
        elseif fly(coin, delta, hero.visual:GetAbsorbTransform().position) then
            table.remove(self.loose, index)
            Host.DropManager.Instance:RecycleDropItem(coin.item)
            self.collected = self.collected + 1
            store.SetData("Fight/Coins", self.collected)
            hero:PlaySound("Coin")
        end
        coin.item.transform:SetLocalPosition(coin.x, coin.y, 0)
    end
end

return Coins

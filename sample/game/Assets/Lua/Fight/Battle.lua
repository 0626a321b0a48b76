-- The sample's rules: a knight clears the ruins of slimes. There are no more of them than it takes to show the views.

local Actor = require "Fight/Actor"
local Coins = require "Fight/Coins"
local store = require("Framework/Store").shared

local InputCmd = Host.VEXA.Proto.InputCmd
local Vector2 = Host.Engine.Vector2

local Left, Right = -11, 29
local Hero = { kind = "Hero", weapon = "Sword", palette = 0, height = 1.45, health = 120, x = 0, damage = 12 }
local Slimes = {
    { kind = "Slime", palette = 1, height = 1.15, health = 36, x = 5, damage = 5, speed = 1.3, coins = 2 },
    { kind = "Slime", palette = 2, height = 1.15, health = 48, x = -7, damage = 6, speed = 1.0, coins = 2 },
    { kind = "Slime", palette = 3, height = 1.15, health = 48, x = 8, damage = 7, speed = 1.1, coins = 3 },
    { kind = "Slime", palette = 2, height = 1.15, health = 48, x = 18, damage = 6, speed = 1.5, coins = 2 },
    { kind = "Slime", palette = 4, height = 1.15, health = 170, x = 22, damage = 14, speed = 0.9, coins = 7,
      size = 2, name = "Fight_King" },
}
local RunSpeed, WhirlSpeed, WhirlPause, Sight, EndSeconds = 4.5, -1440, 2, 8, 1

-- How far into its animation a blow lands, and what it reaches: so far around a point that far ahead of the actor.
local Blows = {
    Hero = { Attack = { at = 0.28, ahead = 0.9, reach = 0.6 }, Whirl = { at = 0.3, ahead = 0, reach = 1.7 } },
    Slime = { Attack = { at = 0.55, ahead = 0.5, reach = 0.5 } },
}
local HalfWidth = 0.5

local Battle = {}
Battle.__index = Battle

function Battle.New()
    local self = setmetatable({
        hero = Actor.New(Hero, 2 * #Slimes + 2),
        slimes = {},
        coins = Coins.New(),
        camera = Host.CameraBase.Instance,
        seconds = 0, whirlAt = 0, blows = 0, steering = 0,
    }, Battle)
    for index, traits in ipairs(Slimes) do
        self.slimes[index] = Actor.New(traits, 2 * (#Slimes - index))
        self.slimes[index]:Face(traits.x > Hero.x and -1 or 1)
    end
    self.hero.visual:SetIsMainController(true)
    self.hero.visual:PreloadEffects { Attack = { logicData = { hitEffects = { { name = "Hit" }, { name = "Coin" } } } } }
    self.camera:SetSceneRange(Left - 1, Right + 1)
    self.camera:SetTarget(self.hero.visual:GetTransform())
    return self
end

-- A move holds for one frame, so it comes again for as long as its key or button is down.
function Battle:Command(command, direction)
    local hero = self.hero
    if command == InputCmd.Move then
        self.steering = direction
    elseif command == InputCmd.Tap and hero:IsFree() then
        hero:Begin("Attack")
        hero:PlaySound("Swing")
    elseif command == InputCmd.UltimateSkill and hero:IsFree() and self.seconds >= self.whirlAt then
        self.whirlAt = self.seconds + WhirlPause
        hero:Whirl(WhirlSpeed)
        hero:PlaySound("Swing")
    end
end

local function showReach(actor, x, reach)
    local object = Host.VEXA.Asset.AssetManager.Instance:InstantiateTemplate("Actor/HitBox")
    object.name = actor.action
    local box = object:GetComponent(Host.VEXA.GamePlay.DebugHitBox)
    box:Init(actor.traits.weapon and 0x40C0FF70 or 0xFF404070)
    if actor.action == "Whirl" then
        box:UpdateGeometryCircle(x, 0.7, reach)
    else
        box:UpdateGeometry(x, 0.6, reach, 0.6)
    end
    Host.CameraBase.Instance:DelayInvokeInSeconds(0.25, function() object:DestroyNow() end)
end

function Battle:Hit(attacker, victim)
    if attacker == self.hero then self.blows = self.blows + 1 end
    local isCritical = attacker == self.hero and (attacker.action == "Whirl" or self.blows % 3 == 0)
    local push = victim.x >= attacker.x and 1 or -1
    victim:TakeHit((attacker.traits.damage + self.blows % 4) * (isCritical and 2 or 1), isCritical, push)

    local range = isCritical and Vector2(0.3, 0.2) or Vector2(0.15, 0.08)
    self.camera.shaker:Shake(24, range, Vector2(1, 0), 0, 0, 5, push)
    if victim.health == 0 then self.coins:Drop(victim.x, victim.traits.coins or 0) end
end

function Battle:Strike(attacker, victims)
    local blow = Blows[attacker.traits.kind][attacker.action]
    if not blow or attacker.hasStruck or attacker.animation.normalizedTime < blow.at then return end
    attacker.hasStruck = true
    local x, reach = attacker.x + attacker.face * blow.ahead * attacker.size, blow.reach * attacker.size
    if store.GetData("Fight/ShowBoxes") then showReach(attacker, x, reach) end
    for _, victim in ipairs(victims) do
        if victim.health > 0 and math.abs(victim.x - x) <= reach + HalfWidth * victim.size then
            self:Hit(attacker, victim)
        end
    end
end

function Battle:IsBlocked(slime, towards)
    for _, other in ipairs(self.slimes) do
        local ahead = (other.x - slime.x) * towards
        if other.health > 0 and ahead > 0 and ahead < 0.7 * (slime.size + other.size) then return true end
    end
end

function Battle:Think(slime, delta)
    local gap = self.hero.x - slime.x
    local towards = gap < 0 and -1 or 1
    if math.abs(gap) > Sight or self.hero.health == 0 or self:IsBlocked(slime, towards) then
        slime:Walk(0, 0)
    elseif math.abs(gap) > HalfWidth + 0.8 * slime.size then
        slime:Walk(towards, slime.traits.speed * delta)
    else
        slime:Face(towards)
        slime:Begin("Attack")
    end
end

-- A big slime that is near draws the camera a little towards itself.
function Battle:Watch(slime)
    if slime.size > 1 and math.abs(slime.x - self.hero.x) < Sight then
        self.camera:AddTarget(slime.visual:GetTransform(), Host.Engine.Vector3(20, 0, 0), 0.5, 4, 1, 3, 3, 0.5)
    else
        self.camera:RemoveTarget(slime.visual:GetTransform())
    end
end

-- Gives the result once the fight is over.
function Battle:Update(delta)
    local hero = self.hero
    self.seconds = self.seconds + delta
    if hero:IsFree() then hero:Walk(self.steering, RunSpeed * delta) end
    self.steering = 0
    self:Strike(hero, self.slimes)
    hero:Update(delta, Left, Right)

    for index = #self.slimes, 1, -1 do
        local slime = self.slimes[index]
        if slime:IsFree() then self:Think(slime, delta) end
        self:Strike(slime, { hero })
        self:Watch(slime)
        slime:Update(delta, Left, Right)
        if slime.isGone then table.remove(self.slimes, index) end
    end
    self.coins:Update(delta, hero)

    self.camera:SetFightCamera(0, nil, 1, hero.action == "Run", hero.face)
    self.camera:LateUpdateCamera(delta)

    if hero.health > 0 and #self.slimes + #self.coins.loose > 0 then return end
    self.endAt = self.endAt or self.seconds + EndSeconds
    if self.seconds < self.endAt then return end
    return { won = hero.health > 0, coins = self.coins.collected, seconds = self.seconds }
end

return Battle

-- One figure of a fight: its views, its health, and the action that it is in the midst of. An action is named after its
-- animation, and ends with it.

local Kit = require "UI/Kit"
local Preferences = require "Framework/Preferences"

local Vector3 = Host.Engine.Vector3
local ActorLayer = Host.Layers.SortingLayer.MidActor

local Animations = {
    Hero = { "Idle", "Run", "Attack", "Whirl", "Hurt" },
    Slime = { "Idle", "Run", "Attack", "Hurt", "Die" },
}
local SwordId = 1
local WindowUnitsPerUnit = 80
local Friction = 12
local HitSize = 0.65

local Actor = {}
Actor.__index = Actor

local function loadAnimations(view, kind, weapon)
    view:SetClipGroup(kind)
    view.CurWeaponId = weapon and SwordId or 0
    for _, name in ipairs(Animations[kind]) do
        view:AddAnimation(("Actor/Animation/%s.%s"):format(kind, name), name, 0, true)
        if weapon then
            view.m_weaponVisual:AddAnimation(kind, name, SwordId, ("Actor/Animation/%s.%s"):format(weapon, name), 0)
        end
    end
    view:InitAnimation2D(kind)
end

-- `traits` has the kind, palette, height, health and x, and may have a weapon, a size and a name. Of two actors, the
-- one of the higher `order` is in front.
function Actor.New(traits, order)
    local object = Host.VEXA.Asset.AssetManager.Instance:InstantiateTemplate("Actor/Actor")
    local visual = object:GetComponent(Host.ActorVisualController)
    local self = setmetatable({
        traits = traits,
        visual = visual,
        view = visual.m_animationBase,
        order = order,
        size = traits.size or 1,
        health = traits.health,
        x = traits.x,
        slide = 0,
    }, Actor)

    object.transform.localScale = Vector3(self.size, self.size, 1)
    loadAnimations(self.view, traits.kind, traits.weapon)
    self.view:SetPaletteIndex(traits.palette)
    self.view:SetAnimation2DRenderLayer(ActorLayer, order)
    self.view:OnGamePreferencesChanged(Preferences.Get())
    self.view:SetAnimEndCallback(function(name) self:OnActionEnd(name) end)

    visual.ActorUIBridge:InitInstance()
    self.overhead = visual.ActorUIBridge:GetInstanceComponent(Host.ActorUI)
    self:ShowHealth()
    self:Face(1)
    self:Begin("Idle")
    return self
end

function Actor:IsFree()
    return self.health > 0 and (self.action == "Idle" or self.action == "Run")
end

function Actor:Begin(action)
    if self.action == "Whirl" then
        -- Upright first: the view reads its facing from its rotation, and warns about any other.
        self.view.transform.localEulerAngles = Vector3.zero
        self.view:RotateRender(0, true, 0, 0)
    end
    self.action, self.hasStruck = action, false
    self.animation = self.view:SyncAnimation(action, 1)
end

function Actor:OnActionEnd(action)
    if self.health > 0 then
        self:Begin(action == "Run" and "Run" or "Idle")
    elseif action == "Die" then
        self.isGone = true
        self.visual.sceneObject:DestroyAtEndOfFrame()
    end
end

function Actor:Face(face)
    self.face = face
    self.visual:SetDirection(face)
end

-- `direction` is -1, 1, or 0 to stand.
function Actor:Walk(direction, distance)
    local action = direction == 0 and "Idle" or "Run"
    if action ~= self.action then self:Begin(action) end
    if direction ~= 0 then self:Face(direction) end
    self.x = self.x + direction * distance
end

function Actor:Whirl(degreesPerSecond)
    self:Begin("Whirl")
    self.view:RotateRender(0, true, 0, self.traits.height / 2)
    self.view:RotateRender(degreesPerSecond, false, 0, 0)
end

function Actor:PlaySound(name)
    Host.VEXA.SFX.SFXManager.Instance:PlaySound(name, self.visual:GetAudioGameObject())
end

function Actor:ShowHealth()
    local top = self.traits.height * self.size * WindowUnitsPerUnit
    self.overhead:SetHpVisible(true, top + 24, self.health / self.traits.health)
    local name = self.traits.name and Kit.Text(self.traits.name)
    self.overhead:SetTextVal(name ~= nil and self.health > 0, top + 52, name)
end

-- `push` is the way that the blow goes, -1 or 1.
function Actor:TakeHit(damage, isCritical, push)
    local point = Vector3(self.x - push * 0.3 * self.size, 0.6 * self.size, 0)
    self.health = math.max(self.health - damage, 0)
    self.slide = push * 7 / self.size
    self.visual:CreateHitEffect("Hit", false, false, 0, 0, 0, HitSize, HitSize, point, nil, push, false,
        ActorLayer, self.order)
    self.overhead:ShowDamageNumber(point, -push, damage, isCritical, self.traits.weapon and "Player" or "")
    self:ShowHealth()
    self:PlaySound("Hit")

    if self.health == 0 and self.traits.kind == "Slime" then
        self:Begin("Die")
    elseif self.size == 1 then -- a big one does not flinch
        self:Begin("Hurt")
    end
end

function Actor:Update(delta, left, right)
    self.x = math.min(math.max(self.x + self.slide * delta, left), right)
    self.slide = self.slide * math.max(1 - Friction * delta, 0)
    self.visual:SetPosition(self.x, 0, 0)
    self.visual:UpdateVisual(delta)
    if self.action == "Die" then self.view.Alpha = math.min(3 * (1 - self.animation.normalizedTime), 1) end
    self.view:UpdateAnimation(delta, true)
end

return Actor

-- The table in which an object's script runs. What the script defines stays in it; what it lacks is looked for
-- among the globals. A script finds these in place:
--
--   injector, sceneObject, transform   its own
--   store                              a proxy of the data store, cleared when the sandbox is destroyed
--   a gasket for each injection        `Title.label` for the gasket name "Title" and the component name "label"

local Store = require "Framework/Store"

local Sandbox = {}

-- A gasket stands for one object of the template, and holds those of its components that were injected.
local Gasket = {}
Gasket.__index = Gasket

function Gasket:setCache(componentName, target)
    self[componentName] = target
end

local function createGasket(sandbox, transform, gasketName)
    local gasket = setmetatable({ transform = transform, sceneObject = transform.sceneObject }, Gasket)
    sandbox[gasketName] = gasket
    return gasket
end

local seesGlobals = { __index = _G }

function Sandbox.Create(injector)
    local sandbox = setmetatable({
        injector = injector,
        sceneObject = injector.sceneObject,
        transform = injector.transform,
        store = Store.NewProxy(),
        createGasket = createGasket,
    }, seesGlobals)
    injector:InitCache(sandbox)
    return sandbox
end

function Sandbox.Destroy(sandbox)
    sandbox.store.Clear()
end

return Sandbox

-- Uses every member of a type in every wrong way. Any outcome will do but a crash or a hang.
-- The test gives `membersOf(class, inherited)`, `newOther(class)` for what is no component, and `announce(text)`.
local Engine = Host.Engine
local NIL = {}

local function newObject()
    return Engine.SceneObject("Abused", Engine.SceneObject("Parent").transform)
end

local function destroyed(object)
    object:DestroyNow()
    return object
end

local function oddValues(subject)
    local object = newObject()
    return {
        NIL, 0, -1, 3, 0 / 0, "", "x", true, {}, {1, "x"}, function() end, function() error("refused") end,
        object, object.transform, newObject():AddComponent(Engine.RectangleTransform), subject or NIL,
        destroyed(newObject()), destroyed(newObject().transform), Engine.Vector3(1, 2, 3), Engine.Transform,
    }
end

--- Calls with `values[first]` everywhere, and then tries the next value wherever an argument is refused, so that
--- the call gets past the binding and into the code.
local function press(code, leading, count, values, first, stride)
    local picks = {}
    for i = 1, count do picks[i] = first + (i - 1) * stride end
    for _ = 0, count * #values do
        local arguments = {table.unpack(leading)}
        for i, pick in ipairs(picks) do
            local value = values[pick % #values + 1]
            if value ~= NIL then arguments[#leading + i] = value end
        end
        local passed, result = pcall(code, table.unpack(arguments, 1, #leading + count))
        local refused = not passed and tonumber(tostring(result):match("^[^\n]-argument #(%d+)"))
        if not picks[refused] then return passed and result end
        picks[refused] = picks[refused] + 1
    end
end

local function abuseMember(class, member, subject, found)
    local target = member.isStatic and class or subject
    local values = oddValues(subject)
    local function keep(result)
        if type(result) == "userdata" then found[getmetatable(result)] = result end
    end

    if not member.counts then
        keep(select(2, pcall(function() return target[member.name] end)))
        for _, value in ipairs(values) do
            pcall(function() target[member.name] = value ~= NIL and value or nil end)
        end
        return
    end
    for _, count in ipairs(member.counts) do
        for first = 1, count == 0 and 2 or #values do
            values = oddValues(subject) -- anew, or cloning one into the other would double them each time
            for stride = 0, count > 1 and 7 or 0, 7 do
                keep(press(class[member.name], member.isStatic and {} or {subject or false}, count, values, first, stride))
            end
        end
    end
end

local function classNamed(name)
    local class = Host
    for part in name:gmatch("[^.]+") do class = class and class[part] end
    return class
end

local function subjectOf(class)
    for _, make in ipairs {
        function() return class.Instance end,
        function() return newObject():AddComponent(class) end,
        function() return class() end,
        function() return newOther(class) end,
    } do
        local made, subject = pcall(make)
        if made and subject then return subject end
    end
end

local abusedResults = {}

--- `concrete` is the class itself, or a subclass that can be made.
return function(class, concrete, index)
    local member, found = membersOf(class, false)[index], {}
    announce(("%s.%s"):format(class, member.name))
    abuseMember(class, member, subjectOf(concrete), found)
    if not member.isStatic then abuseMember(class, member, destroyed(newObject()), {}) end

    -- Tweens, tasks and requests can only be had from a call.
    for name, result in pairs(found) do
        local resultClass = not abusedResults[name] and classNamed(name)
        abusedResults[name] = true
        for _, inner in ipairs(resultClass and membersOf(resultClass, true) or {}) do
            announce(("    %s.%s"):format(name, inner.name))
            abuseMember(resultClass, inner, result, {})
        end
    end
end

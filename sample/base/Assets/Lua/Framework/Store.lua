-- The data and the events that components and scripts share. Everyone reaches them through a proxy, which
-- remembers what it has registered, so that all of it can be dropped at once.

local Store = {}

-- Other names for data paths and REST resources: `Store.aliases["me"] = "game/player/42"`.
Store.aliases = {}

local values = {}

-- For each key, the entries in the order of their registration. A list is replaced and never changed, so a
-- callback may register and unregister whatever it likes while the list is being walked.
local bindings, listeners = {}, {}

local function withTraceback(failure)
    return debug.traceback(tostring(failure), 2)
end

-- A script's callback that fails is logged with its traceback, as the client logs the failures of scripts, and the
-- others are called all the same. A callback of the client's own is called as it is: the client's wrappers decide
-- where their failures go, and some hand them on to whoever raised the event.
local function call(callback, payload)
    if debug.getinfo(callback, "S").what == "C" then return callback(payload) end
    local ok, failure = xpcall(callback, withTraceback, payload)
    if not ok then Host.VEXA.Debug.LogTool.LogError("DataBinding", failure) end
end

local function notify(channel, key, payload)
    local entries = channel[key]
    if not entries then return end
    for _, entry in ipairs(entries) do
        if not entry.isDropped then call(entry.callback, payload) end
    end
end

local function prune(channel, key)
    local kept = {}
    for _, entry in ipairs(channel[key]) do
        if not entry.isDropped then kept[#kept + 1] = entry end
    end
    channel[key] = kept[1] and kept
end

local function spread(callback, arguments)
    local count = 0
    for index in pairs(arguments) do count = math.max(count, index) end
    return callback(table.unpack(arguments, 1, count))
end

function Store.NewProxy()
    local proxy, own = {}, {}

    -- Gives the number of registrations that the key now has. A proxy registers a callback once at most.
    local function add(channel, key, callback, isVolatile)
        assert(type(callback) == "function", "the callback must be a function")
        local entries = channel[key] or {}
        for _, entry in ipairs(entries) do
            if own[entry] and entry.callback == callback then
                entry.isVolatile = entry.isVolatile and isVolatile
                return #entries
            end
        end
        local entry = { channel = channel, key = key, callback = callback, isVolatile = isVolatile }
        own[entry] = true
        channel[key] = table.move(entries, 1, #entries, 1, { [#entries + 1] = entry })
        return #entries + 1
    end

    local function drop(matches)
        for entry in pairs(own) do
            if matches(entry) then
                own[entry], entry.isDropped = nil, true
                prune(entry.channel, entry.key)
            end
        end
    end

    local function remove(channel, key, callback)
        drop(function(entry) return entry.channel == channel and entry.key == key and entry.callback == callback end)
    end

    local function bind(key, callback, autoTrigger, isVolatile)
        local count = add(bindings, key, callback, isVolatile)
        if autoTrigger then call(callback, values[key]) end
        return count
    end

    -- The thirteen functions that the client calls.
    function proxy.Resolve(path) return Store.aliases[path] end
    function proxy.GetData(key) return values[key] end
    function proxy.TriggerData(key) notify(bindings, key, values[key]) end
    function proxy.SetData(key, value)
        values[key] = value
        notify(bindings, key, value)
    end
    function proxy.Bind(key, callback, autoTrigger) return bind(key, callback, autoTrigger, false) end
    function proxy.BindVolatile(key, callback, autoTrigger) return bind(key, callback, autoTrigger, true) end
    function proxy.Unbind(key, callback) remove(bindings, key, callback) end
    function proxy.RegisterEvent(key, callback) return add(listeners, key, callback, false) end
    function proxy.RegisterEventVolatile(key, callback) return add(listeners, key, callback, true) end
    function proxy.UnregisterEvent(key, callback) remove(listeners, key, callback) end
    function proxy.TriggerEvent(key, arguments) notify(listeners, key, arguments or {}) end
    function proxy.Clear() drop(function() return true end) end
    function proxy.ClearVolatile() drop(function(entry) return entry.isVolatile end) end

    -- An event's arguments travel as one array; these two spare a script the packing.
    -- `On` gives the function by which to unregister.
    function proxy.Emit(key, ...) notify(listeners, key, { ... }) end
    function proxy.On(key, callback)
        local function listener(arguments) spread(callback, arguments) end
        add(listeners, key, listener, false)
        return listener
    end

    return proxy
end

-- For modules, whose registrations last as long as the scripts do.
Store.shared = Store.NewProxy()

return Store

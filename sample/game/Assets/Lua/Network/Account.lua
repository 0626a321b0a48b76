-- Logging in: the directory names a world, the account service a guest, the game server the player, and then the
-- push channel connects.
--
--   Async.Run(function()
--       local player, failure = Account.LogIn()
--   end)

local Async = require "Framework/Async"
local store = require("Framework/Store").shared

local RestManager = Host.VEXA.Network.Rest.RestManager
local PushManager = Host.VEXA.Network.PushManager

-- Where `make run` starts the sample's server.
local LoopbackDirectory = "http://127.0.0.1:18800/dir"

local Account = {}

-- The sample's server forgets its guests when it ends, so there is nothing worth saving.
local guest

-- Waits for the reply, and raises a failure. The player is waiting too, and would rather hear of it than of retries.
local function post(serverUrl, endpoint, prototype, fields, withToken)
    local rest, outcome = RestManager.Instance, nil
    local function fail(reason)
        outcome = { failure = reason }
        return true
    end

    rest:AddServer(serverUrl)
    fields.__prototype = prototype
    rest:ResourceAt(serverUrl:match("([^/]+)/*$") .. "/" .. endpoint, withToken):MaxRetry(0):Post(fields,
        function(reply) outcome = { reply = reply } end,
        function(body) return fail(body and body.error and body.error.msg or "the server refused") end,
        function() return fail("the server cannot be reached") end)

    Async.Until(function() return outcome end)
    return outcome.reply or error(outcome.failure or "the server's reply is empty", 0)
end

local function findWorld(directoryUrl)
    local asked = { player_type = "PlayerType_Guest" }
    return post(directoryUrl, "world", "kelvanor.dir.ReqDir", asked).dir_world.world_info
end

local function signIn(world)
    local entryType = "ENTRY_TYPE_GUEST"
    guest = guest or post(world.passport_url, "signup", "kelvanor.passport.ApiEntrySignup.post.req", {
        entry_type = entryType,
    })
    return post(world.passport_url, "auth", "kelvanor.passport.ApiEntryAuth.post.req", {
        entry_type = entryType,
        entry_id = guest.entry_id,
        password_type = guest.password_type,
        password = guest.password,
    }).token
end

local function logIn(directoryUrl)
    local world = findWorld(directoryUrl)
    local token = signIn(world)
    RestManager.Instance:ConfigBearerAuth(token.token):ConfigOpenId(token.open_id):ConfigWorldId(world.world_id)
    local login = post(world.game_url, "login", "ApiPlayerLogin", { request = { last_sync_seq = 0 } }, true)
    store.SetData("World", world)

    -- The push manager introduces the player by these two.
    store.SetData("AccountCache", { openId = token.open_id, accessToken = token.token })
    store.SetData("WorldId", world.world_id)
    local push = PushManager.Instance
    push:Disconnect()
    push.PushServerUrl = world.push_url
    push:Connect()
    return login.player_info
end

-- Gives the player's record, or nil and the reason. Call it from a coroutine that is resumed once a frame.
-- The directory is the dynamic configuration's unless one is given.
function Account.LogIn(directoryUrl)
    local configured = (store.GetData("DynamicConfig") or {}).dirServerUrls or {}
    local ok, result = pcall(logIn, directoryUrl or configured[1] or LoopbackDirectory)
    if ok then return result end
    return nil, result
end

return Account

-- The player's currencies, kept at the data paths where a `ResourceMonitor` looks for them.

local store = require("Framework/Store").shared

local Wallet = { Gold = Host.ResCurrencyId.Gold, Gems = Host.ResCurrencyId.DiamondPay }

local function pathOf(id)
    return "game/player/Currency/" .. id
end

local function set(id, count)
    store.SetData(pathOf(id), { id = id, count = count })
end

function Wallet.Count(id)
    local record = store.GetData(pathOf(id))
    return record and record.count or 0
end

function Wallet.Earn(id, amount)
    set(id, Wallet.Count(id) + amount)
    Host.VEXA.SFX.SFXManager.Instance:PlaySound("Coin")
end

-- False, and nothing spent, when there is not enough.
function Wallet.Spend(id, amount)
    if Wallet.Count(id) < amount then return false end
    set(id, Wallet.Count(id) - amount)
    return true
end

return Wallet

-- Buying gems from the store. The answer may come when the shop has closed, or in a later run, so it is handled
-- here. A real game has its server check the receipt before it hands anything out.

local json = require "json"
local Kit = require "UI/Kit"
local Wallet = require "Player/Wallet"
local store = require("Framework/Store").shared

local GemsOf = { gems_pouch = 60, gems_chest = 330 }

local Purchases = {}

local function iap()
    return store.GetData("IAPInterface")
end

local function lockInput(lock)
    Kit.Manager():SetInputLock(Host.InputLockFlag.Purchase, lock)
end

function Purchases.Buy(product)
    lockInput(true)
    iap():Purchase(json.encode { product = product })
end

store.On("IAPPurchase", function(receipt)
    lockInput(false)
    Wallet.Earn(Wallet.Gems, GemsOf[json.decode(json.decode(receipt).request).product])
    iap():Finish(receipt)
end)

store.On("IAPPurchaseFailed", function()
    lockInput(false)
    store.Emit("ShowMessageOK", Kit.Text("Shop_Refused"))
end)

-- On a desktop the store is a stand-in, which charges nothing and refuses everything unless told otherwise.
Host.Engine.StandIns.store.grantsPurchases = true
iap():Init()

return Purchases

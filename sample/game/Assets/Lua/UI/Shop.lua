-- Gems from the store, and gold for gems.

local Kit = require "UI/Kit"
local Purchases = require "Player/Purchases"
local Wallet = require "Player/Wallet"

local GoldAmount, GoldPrice = 1500, 50

local function buyGold()
    if not Wallet.Spend(Wallet.Gems, GoldPrice) then return store.Emit("ShowMessageOK", Kit.Text("Shop_TooFewGems")) end
    Wallet.Earn(Wallet.Gold, GoldAmount)
end

function SetupWindow()
    Kit.OnClick(Close, function() Kit.Manager():RecycleWindow(injector) end)
    Kit.OnClick(Pouch, function() Purchases.Buy("gems_pouch") end)
    Kit.OnClick(Chest, function() Purchases.Buy("gems_chest") end)
    Kit.OnClick(Gold, buyGold)
end

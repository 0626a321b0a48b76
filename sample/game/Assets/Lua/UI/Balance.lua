-- Shows how the fight went, and pays out its coins.

local Kit = require "UI/Kit"
local Wallet = require "Player/Wallet"

local GoldPerCoin = 10

function SetupWindow()
    Kit.OnClick(Continue, function() Host.VEXA.Scene.SceneManager.LoadScene("SceneLobby") end)
end

function InitWindow()
    -- A script may open the window before any fight has ended: then nothing was won.
    local result = store.GetData("Fight/Result")
    if not result then
        Title.label.text, Time.label.text, Gold.label.text = "", "", "+0"
        return
    end
    local gold = result.coins * GoldPerCoin
    Title.label.text = Kit.Text(result.won and "Balance_Won" or "Balance_Lost")
    Time.label.text = Kit.Text("Balance_Time", math.floor(result.seconds))
    Gold.label.text = "+" .. gold
    Wallet.Earn(Wallet.Gold, gold)
end

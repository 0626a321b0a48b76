-- Where the player is between fights.

local Kit = require "UI/Kit"
local NewsPages = require "UI/NewsPages"
local RankingList = require "UI/RankingList"

local function signOut(answer)
    if answer ~= "YES" then return end
    Host.VEXA.Network.PushManager.Instance:Disconnect()
    Host.VEXA.Scene.SceneManager.LoadScene("SceneLogin")
end

function SetupWindow()
    RankingList.Show(Ranking.list)
    NewsPages.Show(News.pages, Dots.sceneObject.transform)
    Kit.OnClick(Fight, function() Host.VEXA.Scene.SceneManager.LoadScene("SceneFight") end)
    Kit.OnClick(Shop, function() Kit.Manager():AcquireWindow("Shop") end)
    Kit.OnClick(SignOut, function() store.Emit("ShowMessageYesNo", Kit.Text("Lobby_AskSignOut"), signOut) end)
end

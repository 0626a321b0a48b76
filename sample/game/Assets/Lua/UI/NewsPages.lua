-- A few stories to swipe through, with a dot for each.

local Kit = require "UI/Kit"

local Stories = {"News_Ruins", "News_Season", "News_Market"}
local DimAlpha = 0.3

local NewsPages = {}

local function fill(cell, index)
    Kit.Label(cell, "Title").text = Kit.Text(Stories[index + 1] .. "_Title")
    Kit.Label(cell, "Story").text = Kit.Text(Stories[index + 1] .. "_Story")
end

function NewsPages.Show(pages, dots)
    while dots.childCount < #Stories do dots:GetChild(0).sceneObject:Clone(dots) end
    pages.OnPageCall = function(page)
        for index = 0, #Stories - 1 do
            dots:GetChild(index):GetComponent(Host.Engine.Image).alpha = index == page and 1 or DimAlpha
        end
    end
    pages.CallUpdateCellDataFun = fill
    pages.ChildLen = #Stories
end

return NewsPages

-- Ten thousand made-up players, on about a dozen cells.

local Kit = require "UI/Kit"

local Players = 10000
local Names = {"Ash", "Briar", "Cinder", "Dusk", "Ember", "Fern", "Gale", "Holly", "Iron", "Juniper", "Lark"}
local Endings = {"blade", "foot", "heart", "song", "ward", "wick", "wing"}
local Medals, NoMedal = {"#ffd24d", "#dfe6f2", "#e8a06a"}, "#a9a3e6"

local RankingList = {}

-- A cell comes with whatever it showed last, so this sets all that differs between rows.
local function fill(cell, index)
    local place = Kit.Label(cell, "Place")
    place.text, place.color = tostring(index + 1), Medals[index + 1] or NoMedal
    Kit.Label(cell, "Player").text = Names[index * 4 % #Names + 1] .. Endings[index * 3 % #Endings + 1]
    Kit.Label(cell, "Score").text = tostring((Players - index) * 9 + 48000 // (index + 6))
end

function RankingList.Show(list)
    list.CallUpdateCellDataFun = fill
    list.ChildLen = Players
end

return RankingList

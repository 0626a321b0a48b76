-- Shows how far the update has come; the scene's script does the deciding.

local Kit = require "UI/Kit"

local ToHumanreadable = Host.VEXA.Utility.RuntimeUtilitly.ToHumanreadable

local function showStatus(key, ...)
    Status.label.text = Kit.Text(key, ...)
end

local function showDownload(done, total)
    showStatus("Patch_Downloading", ToHumanreadable(done), ToHumanreadable(total))
    Bar.image.fill = done / math.max(total, 1)
end

-- What is registered through the injector ends when the window closes.
function InitWindow()
    showStatus("Patch_Checking")
    Bar.image.fill = 0
    injector:RegisterEventAuto("Patch/DownloadStatus", showStatus)
    injector:RegisterEventAuto("Patch/DownloadProgress", showDownload)
    injector:RegisterEventAuto("Patch/UnzipProgress", function(fraction) Bar.image.fill = fraction end)
end

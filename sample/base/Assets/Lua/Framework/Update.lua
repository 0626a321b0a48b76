-- Answers the update manager's events: downloads what is pending, and resets the game so that it takes effect.
-- The "Patch" window only shows what is going on.

local Result = Host.VEXA.Patch.PatchManager.DownloadResult

local Update = {}

local function reset()
    Host.GameGlobal.Instance:ResetGame()
end

-- Listens through the proxy `store`, and calls `onReady` when there is nothing more to be had.
function Update.Follow(store, onReady)
    -- Even a failed run has to end in a reset: its lock hides the patches from which these scripts may have come.
    local function fail()
        store.Emit("ShowMessageOK", Host.VEXA.Locale.LocaleManager.Instance:GetString("Patch_Failed"), reset)
    end

    -- A game that insists on its newest application opens `offer.app_url` here and does not go on.
    store.On("Patch/BaseAppVersionUpdated", function(offer, goOn)
        print(("Version %s is available at %s"):format(offer.version, offer.app_url))
        goOn()
    end)
    store.On("Patch/PatchAvaiable", function() Host.VEXA.Patch.PatchManager.Instance:StartPatchDownload() end)
    store.On("Patch/ErrorOnFirstExtensionResource", fail)
    store.On("Patch/DownloadResult", function(result)
        if result == Result.NoUpdates then
            onReady()
        elseif result == Result.Updated then
            reset()
        else
            fail()
        end
    end)
end

return Update

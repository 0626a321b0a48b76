/*
 * Looks up by name what scripts use of logging, the native bridge, utilities, pools, assets,
 * spreadsheets and locale. The C++ side only provides an environment; the list and the check are
 * written in Lua, so names are resolved just as a script would resolve them. Members are looked up
 * but not called, which means a binding with a wrong signature still passes. Only the scope timer
 * at the end is really used.
 */
#include "engine/script/LuaEnvironment.h"
#include "support/EngineTest.h"

namespace Test {
namespace {

using namespace Engine;

// No client is booted, so the names must resolve while no manager stands, including each
// "Instance".
class ScriptSurface : public EngineTest {};

/// Scripts are written against these names, so a binding that loses one breaks content that no C++ test runs.
TEST_F(ScriptSurface, ScriptsReachEveryOperationOfLoggingUtilitiesPoolsAndContent) {
    // A fresh environment of its own, so what other scripts define cannot hide a lost name.
    LuaEnvironment lua;
    // Each key is a path from Host that is walked part by part; "class and class[part]" gives nil
    // instead of an error when a part is lost, and then all members of that class count as
    // missing. Members are separated by spaces, so a string that is continued on the next line
    // must keep the space before its closing quote, or two names merge into one. A member that
    // reads as nil without an error counts as bound. The missing names are collected and sorted,
    // because pairs has no fixed order, and one run reports them all.
    lua.DoString(R"(
        local surface = {
            ["VEXA.Debug.LogTool"] = "Instance Tags Log LogDebug LogInfo LogWarning LogError LogIf Assert ShouldLog DoLog "
                .. "LogLevelCompare",
            ["VEXA.Debug.LogTags"] = "alwaysShow Tags Enabled Build ToString",
            ["VEXA.Debug.LogLevel"] = "Debug Info Warning Error",
            ["ScopeTimer"] = "Dispose",
            ["VEXA.Native.NativeInterface"] = "External_ExternalAssetPath External_SecureDataPath "
                .. "External_DoesAssetExist External_ReadBytes External_GetAssetHash External_GetAppVersion "
                .. "External_GetPerformanceScore External_GetDeviceMemory External_GetModel "
                .. "External_GetLocaleCountryCode External_GetNotch External_SaveToAlbum External_ForceTouchVibrate "
                .. "External_IsInSimulator External_AddLocalNotification External_ClearCurrentShownNotification "
                .. "External_ClearNotification External_ClearLocalNotifications External_CheckVolume "
                .. "External_ReportGameEvent OnSinglePayload",
            ["VEXA.Utility.Extensions"] = "SafeInvoke GetOrAddComponent RemoveComponent GetFirstComponentInParent "
                .. "IsActiveAndEnabled IsNull AddChild AddPoolChild ClearChildren StopRoutineRecursive IsArrayOrList "
                .. "GetArrayOrListElementType GetListType IsEmptyOrNull GetOrDefault Multiple Divide SetX SetY SetZ "
                .. "SetXY SetLocalX SetLocalY SetLocalZ SetLocalXY SetLocalScale SetColor SetRGBKeepA SetAlpha "
                .. "SetChildrenColor SetSizeDeltaX SetSizeDeltaY SetSizeDelta SetAnchoredPosX SetAnchoredPosY "
                .. "SetAnchoredPos SetWidth SetHeight SetBottom SetTop SetAnchorMaxX SetAnchorMinX SetPivot SetPivotX "
                .. "SetPivotY SetPivotSmart GetRectReferenceCorner SetAnchorSmart SetAnchorMinSmart SetAnchorMaxSmart "
                .. "ShouldDoIntSnapping Round CalculateHashHelper1 CalculateHashHelper",
            ["VEXA.Utility.RuntimeUtilitly"] = "CalculateHash MakePersistentObject SetParent PixelToUnit "
                .. "CombineSpriteMesh TakeScreenShot ToHumanreadable ArrayCompare SreenShotParam",
            ["Extensions"] = "TryGetValue GetState",
            ["VEXA.SceneObjectPool"] = "Instance Get Release IsFromPool InitSingleton UninitSingleton ReleaseCache",
            ["VEXA.Asset.AssetManager"] = "Instance LoadAsset LoadSubAsset LoadAssetAsync LoadSubAssetAsync "
                .. "ReleaseAsset CollectAssets Dump InstantiateTemplate InstantiateTemplateAsync InstantiatePrefab "
                .. "InstantiatePrefabAsync LoadResource GetBytes GetText ReadBytes WriteBytes EncodeBytes DecodeBytes "
                .. "ObfuscateBytes GetWritablePath GetTempWritablePath SharePath ResolveStreamingAssetPath FullVersion "
                .. "SaveVersionInfo CleanPatch CleanPatchCache PatchRoot PatchCachePath PatchInfoPath PatchLocked "
                .. "ConvertPatchEntryToString ContainPatchInfoMeta UpdatePatchInfoMeta CleanPatchInfoMeta "
                .. "SavePatchInfoMeta FindShader SetupScriv LoadAssetForScriv VersionInfo ConstConfig LocalPatchInfo "
                .. "EnableOnAssetLoadFailedWarning ResolutionLevel",
            ["VEXA.Asset.AssetImageAdapter"] = "m_refPath m_autoResize Sanitize Bind Unbind",
            ["VEXA.Asset.AssetRawImageAdapter"] = "m_refPath m_autoResize Sanitize Bind Unbind",
            ["VEXA.VFX.ShaderIndex"] = "GetShaderPath Warmup",
            ["VEXA.Xlsx.XlsxManager"] = "Instance Get All",
            ["VEXA.Xlsx.XlsxUtility"] = "MakeKey",
            ["VEXA.Locale.LocaleManager"] = "Instance Language LoadData IsExist GetString GetStringFormat "
                .. "FormatString GetSubstitutePath",
            ["VEXA.UI.UILocale"] = "m_localeKey",
        }
        local missing = {}
        for name, members in pairs(surface) do
            local class = Host
            for part in name:gmatch("[^.]+") do class = class and class[part] end
            for member in members:gmatch("%S+") do
                -- A property of instances cannot be read from the class, but it is there when the error says so.
                local found, failure = pcall(function() return class[member] end)
                if not class or not found and tostring(failure):find("has no member") then
                    missing[#missing + 1] = name .. "." .. member
                end
            end
        end
        table.sort(missing)
        assert(#missing == 0, "not bound: " .. table.concat(missing, ", "))

        local timer = Host.ScopeTimer("Counted")
        timer:Dispose()
        timer:Dispose())");
    // The timer is disposed of twice but reports once, so a script may dispose of it early without
    // a second line in the log.
    EXPECT_EQ(log.Take("|Info|Debug]\nCounted in "), 1);
}

} // namespace
} // namespace Test

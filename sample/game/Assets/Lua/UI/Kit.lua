-- What every window's script needs.

local Kit = {}

function Kit.Manager()
    return Host.VEXA.UI.UIManager.Instance
end

-- The localised text, with `{0}`, `{1}` and so on filled in.
function Kit.Text(key, ...)
    return Host.VEXA.Locale.LocaleManager.Instance:GetStringFormat(key, ...)
end

function Kit.OnClick(gasket, callback)
    Host.VEXA.UI.UIExtensions.BindButtonEvent(gasket.sceneObject, callback)
end

return Kit

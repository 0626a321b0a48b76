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

-- The label on the child of that name: for the cells of a list, which are too many to inject.
function Kit.Label(cell, name)
    return cell.transform:Find(name):GetComponent(Host.Engine.Label)
end

return Kit

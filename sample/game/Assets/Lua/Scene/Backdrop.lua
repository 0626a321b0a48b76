-- Lets the clouds drift, each a little faster than the one before. `Clouds` is injected by the template.

local Extensions = Host.VEXA.Utility.Extensions

local Edge = 14

function Update(delta)
    for index = 0, Clouds.transform.childCount - 1 do
        local cloud = Clouds.transform:GetChild(index)
        local x = cloud.localPosition.x + (0.15 + 0.05 * index) * delta
        Extensions.SetLocalX(cloud, x > Edge and -Edge or x)
    end
end

-- Publishes the purchase interface: `store.GetData("IAPInterface"):Purchase(json)`.
-- A game calls its `Init` once it listens for "IAPPurchase", as unfinished purchases may be reported from then on.

function SetIAPInterface(iap)
    store.SetData("IAPInterface", iap)
end

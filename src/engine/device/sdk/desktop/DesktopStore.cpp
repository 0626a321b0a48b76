/*
 * Plays the purchase class: calls by name reach the store, and its answers go back as messages to
 * one scene object. A granted purchase stays in `m_unfinished` from `Purchase` until `Finish`, and
 * `Refresh` sends what is still there.
 */
#include "engine/device/sdk/desktop/DesktopStore.h"

#include "engine/base/io/Documents.h"
#include "engine/base/types/Type.h"
#include "engine/device/android/DesktopAndroid.h"
#include "engine/device/sdk/desktop/StandIns.h"

namespace Engine {
namespace {

constexpr std::string_view ClassName = "com.quorvix.vexa.IAPHelper";

void Answer(std::string method, std::string text) {
    DesktopAndroid::Get().SendMessage("(Singleton)_IAPManager", std::move(method), std::move(text));
}

std::string Refusal(std::string_view reason, const std::string& request) {
    return Documents::ToJson(Value::Map({{"error", reason}, {"request", request}}));
}

void DefineStore(DesktopAndroid& side) {
    // The store is looked up at each call, not while the methods are being defined. Being static,
    // the lambda can be used by the others without a capture.
    static constexpr auto store = [] { return StandIns::Get().store; };
    side.Define(ClassName, "IAP_RequestRemoteProduct", [](const std::string& json) { store()->RequestProducts(json); });
    side.Define(ClassName, "IAP_GetInfo", [](const std::string&) { store()->RequestActivityInfo(); });
    side.Define(ClassName, "IAP_Purchase", [](const std::string& json) { store()->Purchase(json); });
    side.Define(ClassName, "IAP_Refresh", [] { store()->Refresh(); });
    side.Define(ClassName, "IAP_Finish", [](const std::string& json) { store()->Finish(json); });
}

const DesktopAndroid::StandIn s_store(DefineStore);

} // namespace

ENGINE_REGISTER(DesktopStore);

void DesktopStore::Describe(Type<DesktopStore>& type) {
    type.Property("grantsPurchases", &DesktopStore::grantsPurchases)
        .Property("products", &DesktopStore::products)
        .Property("activityInfo", &DesktopStore::activityInfo);
}

void DesktopStore::RequestProducts(const std::string& request) const {
    if (products) Answer("OnRemoteProduct", *products);
    else Answer("OnRemoteProductFailed", Refusal("the store has no products", request));
}

void DesktopStore::RequestActivityInfo() const {
    Answer("OnGetInfo", activityInfo);
}

void DesktopStore::Purchase(const std::string& request) {
    // A refused purchase uses up no transaction number and leaves nothing to finish.
    if (!grantsPurchases) return Answer("OnPurchaseFailed", Refusal("the store grants no purchases", request));
    // Numbers begin at 1, which leaves 0 free to mean no transaction in `Finish`.
    const int id = ++m_lastTransaction;
    m_unfinished[id] = Documents::ToJson(Value::Map({{"transactionId", id}, {"request", request}}));
    Answer("OnPurchase", m_unfinished[id]);
}

void DesktopStore::Refresh() const {
    // The map is sorted by number, so receipts go out in the order of purchase. They stay in it,
    // and the next refresh repeats them.
    for (const auto& [id, receipt] : m_unfinished) Answer("OnPurchase", receipt);
}

void DesktopStore::Finish(std::string_view receipt) {
    // Without a "transactionId" the number is 0, which erases nothing. After purchases 1 and 2,
    // finishing 1 leaves only 2 to be refreshed, and finishing 1 again changes nothing.
    m_unfinished.erase(Documents::FromJson(receipt)["transactionId"].Or(0));
}

} // namespace Engine

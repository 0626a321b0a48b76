/*
 * Turns the store's operations into static Java calls that return nothing here. The Java names are
 * the C++ ones with "IAP_" in front, except that GetActivityInfo calls "IAP_GetInfo". They are
 * looked up as text, so a renamed Java method is not noticed when this code is compiled.
 */
#pragma once

#include "core/android/iap/IAPInterface.h"
#include "engine/device/android/Android.h"

/// Relays each call to a static method of the Android side's purchase class.
class IAPAndroid final : public IAPInterface {
public:
    static constexpr std::string_view JAVA_CLASS = "com.quorvix.vexa.IAPHelper";

    void Init() override { CallJava(JAVA_CLASS, "IAP_Init"); }
    void Uninit() override { CallJava(JAVA_CLASS, "IAP_Uninit"); }
    void SetUserInfo(std::string_view json) override { CallJava(JAVA_CLASS, "IAP_SetUserInfo", json); }
    void Refresh() override { CallJava(JAVA_CLASS, "IAP_Refresh"); }
    void RequestRemoteProduct(std::string_view json) override {
        CallJava(JAVA_CLASS, "IAP_RequestRemoteProduct", json);
    }
    void Purchase(std::string_view json) override { CallJava(JAVA_CLASS, "IAP_Purchase", json); }
    void Finish(std::string_view json) override { CallJava(JAVA_CLASS, "IAP_Finish", json); }
    void GetActivityInfo(std::string_view json) override { CallJava(JAVA_CLASS, "IAP_GetInfo", json); }

    static void Describe(Engine::Type<IAPAndroid>& type);

private:
    // The pack is either empty or the one JSON text, so the same helper serves both shapes of
    // call.
    template <class... Args>
    static void CallJava(std::string_view classname, std::string_view method, const Args&... args) {
        Engine::Android::Call(classname, method, args...);
    }
};

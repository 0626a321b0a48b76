/*
 * Registers the Android store under its interface, with its Java class name.
 */
#include "core/android/iap/IAPAndroid.h"

#include "engine/base/types/Type.h"

ENGINE_REGISTER(IAPAndroid);

void IAPAndroid::Describe(Engine::Type<IAPAndroid>& type) {
    type.Base<IAPInterface>().StaticProperty("JAVA_CLASS", &JAVA_CLASS);
}

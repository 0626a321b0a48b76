/*
 * Connects a behaviour to REST resources, push messages and external textures, and remembers what
 * it started so that this can be stopped again. Request makes the behaviour the holder of a REST
 * request, whose transfers then enter and leave m_httpContext through AttachRequest and
 * DetachRequest. m_pushContext keeps one record for each push registration. ClearHttpContext and
 * ClearPushContext empty these lists and end what was in them. The managers may be absent: Request
 * then gives null, and the push calls register and send nothing.
 */
#include "core/component/DelegatedBehaviour.h"
#include "core/log/LogTool.h"
#include "engine/base/io/Files.h"
#include "engine/base/types/Type.h"
#include "engine/graphics/Texture.h"
#include "net/http/RemoteFetcher.h"
#include "net/http/Uri.h"
#include "net/http/curl/CurlEasy.h"
#include "net/push/PushManager.h"
#include "net/rest/DataManager.h"
#include "net/rest/RestManager.h"
#include "net/rest/RestRequest.h"

#include <google/protobuf/message.h>

namespace VEXA::Utility {
namespace {

using namespace Engine;
using namespace Network;
using CurlQuarn::CurlEasy;
using Rest::RestManager;
using Rest::RestRequest;

// Removes at most one item and keeps the order of the rest; without a match the list stays as it
// is.
template <class Item, class Predicate>
void EraseFirst(std::vector<Item>& items, Predicate matches) {
    if (const auto found = std::ranges::find_if(items, matches); found != items.end()) items.erase(found);
}

// Compares whole records, so type and both listeners must be equal. A listener registered twice
// has two equal records, and one call drops only the first of them.
void Forget(std::vector<PushListenerContext>& contexts, const PushListenerContext& context) {
    EraseFirst(contexts, std::bind_front(std::equal_to(), context));
}

// Takes a function instead of the bytes so that reading runs inside the try block too. An Error
// from reading or from decoding thus ends as a warning and a null texture.
Texture* TextureOf(const std::function<Bytes()>& read) {
    try {
        return &Create<Texture>(Bitmap::Decode(read()));
    } catch (const Error& failure) {
        Debug::LogTool::LogWarning("Asset", "Failed to load an external texture: {}", failure.what());
        return nullptr;
    }
}

} // namespace

void DelegatedBehaviour::DescribeNetwork(Type<DelegatedBehaviour>& type) {
    using Self = DelegatedBehaviour;
    using ByName = void (Self::*)(std::string, const MessageListener&);
    // The ByName casts pick the overload that takes the message type as a string; the bare member
    // name would not tell the compiler which one is meant.
    type.Method("Request(resourceName, bearerAuth = false)", &Self::Request)
        .Method("ClearHttpContext()", &Self::ClearHttpContext)
        .Method("BindRemote(request, callback, autoTrigger = false)", &Self::BindRemote)
        .Method("BindRemoteVolatile(request, callback, autoTrigger = false)", &Self::BindRemoteVolatile)
        .Method("RegisterPushMessageListener(messageType, listener)", ByName(&Self::RegisterPushMessageListener))
        .Method("UnregisterPushMessageListener(messageType, listener)", ByName(&Self::UnregisterPushMessageListener))
        .Method("RegisterPushLuaListener(messageType, listener)", &Self::RegisterPushLuaListener)
        .Method("UnregisterPushLuaListener(messageType, listener)", &Self::UnregisterPushLuaListener)
        .Method("SendPushMessage(message)", &Self::SendPushMessage)
        .Method("SendPushLua(messageType, table)", &Self::SendPushLua)
        .Method("ClearPushContext()", &Self::ClearPushContext)
        .Method("AcquireRemoteFetcher()", &Self::AcquireRemoteFetcher)
        .Method("LoadExternalTexture(url, callback)", &Self::LoadExternalTexture);
}

// The result is null without a manager or when ResourceAt gives none, so callers have to check it.
std::shared_ptr<RestRequest> DelegatedBehaviour::Request(std::string_view resourceName, bool bearerAuth) {
    const auto manager = RestManager::Instance();
    auto request = manager ? manager->ResourceAt(resourceName, bearerAuth) : nullptr;
    if (request) request->SetHolder(this);
    return request;
}

void DelegatedBehaviour::AttachRequest(std::shared_ptr<CurlEasy> request) {
    m_httpContext.push_back(std::move(request));
}

// Finds the transfer by address, not by content. The list may have held its last owner, so the
// reference must not be used after this call. An unknown transfer is ignored.
void DelegatedBehaviour::DetachRequest(const CurlEasy& request) {
    EraseFirst(m_httpContext, [&](const auto& held) { return held.get() == &request; });
}

void DelegatedBehaviour::ClearHttpContext() {
    // The list is emptied before the first Abort. If an abort leads back to DetachRequest, that
    // call finds an empty list instead of erasing from the one being walked. The exchanged copy
    // also keeps each transfer alive until the loop is done.
    for (const auto& request : std::exchange(m_httpContext, {})) request->Abort();
}

int DelegatedBehaviour::BindRemote(RestRequest& request, const DataBindingCallback& callback, bool autoTrigger) {
    // The binding is in place before the sync starts, so data that the sync brings finds the
    // callback already there.
    const int result = Bind(std::string(request.ResourceName()), callback, autoTrigger);
    SyncUnlessKnown(request);
    return result;
}

int DelegatedBehaviour::BindRemoteVolatile(RestRequest& request, const DataBindingCallback& callback,
                                           bool autoTrigger) {
    const int result = BindVolatile(std::string(request.ResourceName()), callback, autoTrigger);
    SyncUnlessKnown(request);
    return result;
}

// Asks the server only when it has to. A name not yet requested is synced; one requested whose
// data is still none is synced again; one requested with data present is left alone, and the
// binding uses what is there.
void DelegatedBehaviour::SyncUnlessKnown(RestRequest& request) {
    const auto manager = Data::DataManager::Instance();
    // This runs after the bind, and the behaviour may no longer be alive by then.
    if (!manager || !IsAlive()) return;
    const std::string name = request.ResourceName();
    if (!manager->IsRequested(name) || GetData(name).IsNone()) manager->SyncRemote(request);
}

void DelegatedBehaviour::RegisterPushMessageListener(std::string messageType, const MessageListener& listener) {
    if (const auto push = PushManager::Instance())
        m_pushContext.push_back(push->RegisterMessageListener(std::move(messageType), listener));
}

// The manager returns the record of what it unregistered, and the equal one in m_pushContext is
// dropped. Without a manager the record stays until ClearPushContext.
void DelegatedBehaviour::UnregisterPushMessageListener(std::string messageType, const MessageListener& listener) {
    if (const auto push = PushManager::Instance())
        Forget(m_pushContext, push->UnregisterMessageListener(std::move(messageType), listener));
}

void DelegatedBehaviour::RegisterPushLuaListener(std::string messageType, const LuaListener& listener) {
    if (const auto push = PushManager::Instance())
        m_pushContext.push_back(push->RegisterLuaListener(std::move(messageType), listener));
}

void DelegatedBehaviour::UnregisterPushLuaListener(std::string messageType, const LuaListener& listener) {
    if (const auto push = PushManager::Instance())
        Forget(m_pushContext, push->UnregisterLuaListener(std::move(messageType), listener));
}

void DelegatedBehaviour::SendPushMessage(const google::protobuf::Message& message) {
    if (const auto push = PushManager::Instance()) push->SendMessage(message);
}

void DelegatedBehaviour::SendPushLua(std::string messageType, const Table& table) {
    if (const auto push = PushManager::Instance()) push->SendLua(std::move(messageType), table);
}

void DelegatedBehaviour::ClearPushContext() {
    // Taken out first, so that the member list is already empty while the manager is called. The
    // local copy keeps the listeners alive until they are unregistered, and without a manager the
    // records are still let go.
    const auto contexts = std::exchange(m_pushContext, {});
    const auto push = PushManager::Instance();
    if (!push) return;
    for (const auto& [messageType, messageListener, luaListener] : contexts) {
        // A record has one listener set, and the test for a body skips the other one.
        if (messageListener.GetBody()) push->UnregisterMessageListener(messageType, messageListener);
        if (luaListener.GetBody()) push->UnregisterLuaListener(messageType, luaListener);
    }
}

// Reuses the first idle fetcher on the scene object. The fetcher is not reserved: start it before
// the next call, or that call may return the same one. Data of a finished fetcher has to be read
// before then as well, because of the Reset.
RemoteFetcher& DelegatedBehaviour::AcquireRemoteFetcher() {
    for (RemoteFetcher* fetcher : GetSceneObject().GetComponents<RemoteFetcher>()) {
        if (fetcher->IsWorking()) continue;
        fetcher->Reset();
        return *fetcher;
    }
    // Reached when every fetcher is busy: with two at work, a third is added, and later calls can
    // reuse it.
    return GetSceneObject().AddComponent<RemoteFetcher>();
}

// Both parameters are taken by value because they must outlive the suspension below. Any other
// scheme, a file that does not exist and a failed fetch leave the texture null, and the callback
// is still called with that null.
Task<Handle<Texture>> DelegatedBehaviour::LoadExternalTexture(std::string url, Callable<void(Texture*)> callback) {
    const Uri uri = Uri::Parse(url);
    Handle<Texture> texture;
    if (uri.scheme == "file" && Files::Exists(uri.path)) {
        texture = TextureOf([&] { return Files::Read(uri.path); });
    } else if (uri.IsHttp()) {
        const Handle<RemoteFetcher> fetcher = AcquireRemoteFetcher();
        // The fetcher may be destroyed while the coroutine waits, so the handle is tested again
        // before its data is read. From here on the code uses only locals and parameters, not the
        // behaviour itself.
        if (co_await fetcher->StartFetch(url) == FetchResult::Succeed && fetcher)
            texture = TextureOf([&] { return fetcher->Data().value_or(""); });
    }
    if (callback) callback(texture.Get());
    co_return texture;
}

} // namespace VEXA::Utility

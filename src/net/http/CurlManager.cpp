/*
 * Ties the HTTP worker to the life of this singleton: start-up sends the worker's three log
 * functions to the log under "Http" and then starts it, and tear-down waits for its shutdown.
 */
#include "net/http/CurlManager.h"

#include "core/log/LogTool.h"
#include "engine/base/types/Type.h"
#include "net/http/curl/CurlLog.h"
#include "net/http/curl/CurlMultiUpdater.h"

namespace VEXA::Network {

using namespace Engine;
using CurlQuarn::CurlLog;
using Debug::LogTool;

ENGINE_REGISTER(CurlManager);

void CurlManager::Describe(Type<CurlManager>& type) {
    DescribeManager(type).Field("m_curlMultiUpdater", &CurlManager::m_curlMultiUpdater);
}

Task<> CurlManager::InitSingleton() {
    co_await SingletonBehaviour::InitSingleton();
    // Set ahead of ManualStart, so that what the worker logs as it starts already reaches the log.
    CurlLog::LogFunction = [](std::string_view text) { LogTool::LogInfo("Http", text); };
    CurlLog::LogWarningFunction = [](std::string_view text) { LogTool::LogWarning("Http", text); };
    CurlLog::LogErrorFunction = [](std::string_view text) { LogTool::LogError("Http", text); };
    m_curlMultiUpdater->ManualStart();
}

Task<> CurlManager::UninitSingleton() {
    co_await m_curlMultiUpdater->Shutdown();
    co_await SingletonBehaviour::UninitSingleton();
}

} // namespace VEXA::Network

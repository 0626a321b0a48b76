#include "core/pools/ObjectPool.h"

#include "core/log/LogTool.h"

void VEXA::Utility::Detail::ReportDoubleRelease() {
    Debug::LogTool::LogError("Internal", "Trying to destroy object that is already released to pool.");
}

#pragma once

#include "support/LogCapture.h"
#include "support/common/EngineRig.h"

#include <gmock/gmock.h>

namespace Test {

/// A test with a running engine that has no content. One that needs some authors it and calls `Start` again.
class EngineTest : public testing::Test, public EngineRig {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Stop(); }

    LogCapture log;
};

/// What `work` throws, or "no failure": `EXPECT_THAT(FailureOf([&] { ... }), HasSubstr("..."))`.
template <class Work>
std::string FailureOf(Work&& work) {
    try {
        work();
    } catch (const std::exception& failure) {
        return failure.what();
    }
    return "no failure";
}

} // namespace Test

#pragma once

#include "Main/NetworkFramework/NetworkScriptManagerInitializer.h"
#include "tests/Support/BaseFramework/ScriptContext.h"

#include <gmock/gmock.h>

namespace zarn {

/// A context whose scripts have the network functions.
class CNetworkTest : public testing::Test, public CScriptContext<> {
protected:
    CNetworkTest() { CNetworkScriptManagerInitializer().InitializeScriptManager(&Script()); }
};

} // namespace zarn

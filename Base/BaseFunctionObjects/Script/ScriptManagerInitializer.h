#pragma once

namespace zarn {

class CScriptManager;

/// Registers engine functions. The context owns one, and runs it whenever it or the script manager is replaced.
/// Each layer derives from the one below, calls it first, and then hands its own table to AddGlueFunctions.
class CScriptManagerInitializer {
public:
    virtual ~CScriptManagerInitializer() = default;

    virtual void InitializeScriptManager(CScriptManager* /*manager*/) {}
};

} // namespace zarn

#pragma once

namespace zarn {

class CGlueCall;

/// An engine function that scripts call. It answers the number of its results: what CGlueCall::Return gave, or 0.
using GlueFunction = int (*)(CGlueCall& call);

/// What an engine function needs of the context. Looking it up costs one call into the script.
enum class GlueContext {
    Required, ///< Without one the call ends in a failed check, before the function runs.
    Optional, ///< Looked up, but the function runs either way.
    Unused,   ///< Not looked up.
};

/// One row of a layer's table of engine functions: `{"Sleep", GlueSleep, GlueContext::Unused}` is ZARNGLUE.Sleep.
struct SGlueFunction {
    const char* name;
    GlueFunction function;
    GlueContext context = GlueContext::Required;
};

/// Serves a name that scripts know and this edition does not: logs "Glue<name> - not supported for qe.".
int GlueNotSupported(CGlueCall& call);

/// The row for such a name.
constexpr SGlueFunction NotSupported(const char* name)
{
    return {name, GlueNotSupported, GlueContext::Unused};
}

} // namespace zarn

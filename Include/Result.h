#pragma once

#include <cstdint>

namespace zarn {

/// What an operation that can fail answers: the outcome in the low 16 bits, an optional qualifier in the high 16.
using Result = uint32_t;

constexpr Result MakeResult(int16_t high, int16_t low)
{
    return Result{static_cast<uint16_t>(high)} << 16 | static_cast<uint16_t>(low);
}

constexpr Result RESULT_OK = 1;
constexpr Result RESULT_FAIL = 10000;
constexpr Result RESULT_NOT_HANDLED = 10001;  ///< No handler, target or entry was found.
constexpr Result RESULT_EXISTS = 10002;       ///< The thing to be added is there already.
constexpr Result RESULT_BAD_DATA = 10003;     ///< Message data of the wrong type, a malformed argument, a bad index.
constexpr Result RESULT_INVALID_CALL = 10004; ///< An argument is missing, or the object's state forbids the call.
constexpr Result RESULT_NO_DATA = 10005;      ///< A property section exists but holds no values.

constexpr Result RESULT_HANDLED_STOP = MakeResult(1, 1);       ///< Success, and no later handler may run.
constexpr Result RESULT_NOT_REACHED = MakeResult(1, 10001);    ///< No receiver or bounding volume took part.
constexpr Result RESULT_STOP_TRAVERSAL = MakeResult(1, 10002); ///< Ends a node traversal that asks to be stopped.
constexpr Result RESULT_LIST_FULL = MakeResult(2, 10001);
constexpr Result RESULT_ALREADY_INITIALIZED = MakeResult(5, 10007);
constexpr Result RESULT_NO_DEVICE = MakeResult(6, 10001);    ///< The resource device that a load needs is missing.
constexpr Result RESULT_RESUME_LATER = MakeResult(6, 10002); ///< Loading is not finished: call again.

constexpr bool IsSucceeded(Result result)
{
    return static_cast<uint16_t>(result) < RESULT_FAIL;
}

constexpr bool IsFailed(Result result)
{
    return !IsSucceeded(result);
}

} // namespace zarn

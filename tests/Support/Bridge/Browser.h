#pragma once

#include "tests/Support/BaseLibrary/JavaHost.h"

#include <cstdint>
#include <functional>
#include <string>

namespace zarn {

/// A Java host and its seven native calls, each made through the JVM. For the thread that creates it.
/// Creating one binds the calls to the engine that is linked into the test program. A null text is Java's null.
class CBrowser : public CJavaHost {
public:
    using Listener = std::function<int(const std::string& name, const std::string& value)>;

    /// The listener is the host's notifyToAndroid. It may call the engine.
    explicit CBrowser(Listener listener);

    /// Has the JVM load the library, which binds the calls to its own engine. Once in a process.
    void LoadLibrary(const std::string& path);

    int64_t Init(const char* path, const char* externalPath, int width, int height, const char* startPage = "",
                 const char* argument = "");
    void SetSize(int64_t handle, int width, int height);
    void Run(int64_t handle);
    void TouchMessage(int64_t handle, int message, int64_t wparam, int64_t lparam);
    int Notify(int64_t handle, const char* name, const char* value);
    void Uninit(int64_t handle);
    int GetVersion();

private:
    Listener m_listener;
};

} // namespace zarn

#pragma once

#include "Base/BaseFramework/Objects/GlobalData.h"
#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseFramework/Objects/TimeManager.h"
#include "Base/BaseLibrary/Files/WorkingDirectoryGuard.h"
#include "tests/Support/BaseLibrary/FakeClock.h"
#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/BaseLibrary/TemporaryFolder.h"
#include "tests/Support/BaseLibrary/TestPaths.h"
#include "tests/Support/BaseLibrary/WholeFile.h"

#include <cstdint>
#include <memory>

namespace zarn {

/// A context on a fake clock, in a fresh working directory that holds the startup script, with the log captured.
/// A member or a base of a test; `Context` is the global data of the layer under test.
template <class Context = CGlobalData>
class CTestContext {
public:
    static constexpr uint32_t kStartTime = 1000;
    static constexpr uint32_t kFrameTime = 16;

    explicit CTestContext(CDataStorage* configuration = nullptr)
    {
        folder.Write("_ZarnStartup.lua", ReadWholeFile(SourcePath("content/_ZarnStartup.lua")));
        CFile::SetCurrentDirectory(folder.Path());
        m_context = std::make_unique<Context>(configuration);
    }

    Context* GetContext() const { return m_context.get(); }
    CMainManager& Objects() const { return *m_context->GetMainManager(); }
    CTimeManager& Time() const { return *m_context->GetTimeManager(); }

    /// Advances the clock by `frameTime` before each frame.
    void RunFrames(int count = 1, uint32_t frameTime = kFrameTime)
    {
        for (int frame = 0; frame < count; ++frame) {
            clock.Advance(frameTime);
            m_context->Run();
        }
    }

    /// For tests of what the end of a context does.
    void DestroyContext() { m_context.reset(); }

    CFakeClock clock{kStartTime};
    CLogCapture log;
    CTemporaryFolder folder;

private:
    CWorkingDirectoryGuard m_workingDirectory;
    std::unique_ptr<Context> m_context;
};

} // namespace zarn

#pragma once

#include "Base/BaseFramework/Messages/MessageHandler.h"
#include "Main/GraphicFramework/Scene/Host/BrowserNotifier.h"

#include <memory>

namespace zarn {

/// The shell around one context: it owns the context, runs its frames and gives it windows. GL thread only.
class CApplication : public CBrowserNotifier {
public:
    /// No host has such a player, so nothing sets this.
    static inline bool useFlashPlayer = false;

    CApplication() = default;
    CApplication(const CApplication&) = delete;
    CApplication& operator=(const CApplication&) = delete;
    ~CApplication() override;

    /// Builds the context. `configuration` may be null.
    virtual void Initialize(CDataStorage* configuration);

    /// Null until it is initialised.
    CGlobalData* GetGlobalData() const { return m_context.get(); }
    /// Deletes the context that it had, and puts itself in the new one's GLOBAL_APPLICATION.
    void SetGlobalData(std::unique_ptr<CGlobalData> context);

    /// Registers a native window with the window manager.
    bool SetWindow(void* window);
    /// The handler is called after each frame, with a `CApplication*` payload. Null is none.
    void SetIdleHandler(HandlerRef handler) { m_idleHandler = std::move(handler); }

    /// One frame or, with `loop`, frames until FinishProcess.
    void Run(bool loop);
    void RunBody();
    void FinishProcess() { m_finished = true; }

    /// The shell alone has no host to tell.
    int NotifyToBrowser(const STRING& /*name*/, const char* /*value*/) override { return 0; }

private:
    std::unique_ptr<CGlobalData> m_context;
    HandlerRef m_idleHandler;
    bool m_finished = false;
};

} // namespace zarn

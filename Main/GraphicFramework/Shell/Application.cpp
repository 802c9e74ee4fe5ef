/*
 * Drives one context from its making to its end. Initialize builds the context and hands it to
 * SetGlobalData, then starts it; Run repeats RunBody, which runs the context and then the idle
 * handler.
 */
#include "Main/GraphicFramework/Shell/Application.h"

#include "Base/BaseLibrary/Core/Clock.h"
#include "Main/GraphicFramework/GUI/Window/WindowManager.h"
#include "Main/GraphicFramework/Shell/GraphicGlobalData.h"

namespace zarn {

// The context stays in m_context during both calls, so GetGlobalData still answers, and it is
// deleted before the idle handler.
CApplication::~CApplication()
{
    if (!m_context)
        return;
    m_context->Uninitialize();
    m_context->MainUninitialize();
    m_context.reset();
}

void CApplication::Initialize(CDataStorage* configuration)
{
    SetGlobalData(std::make_unique<CGraphicGlobalData>(configuration));
    m_context->MainInitialize();
}

void CApplication::SetGlobalData(std::unique_ptr<CGlobalData> context)
{
    // The new context already exists here, so for a moment there are two.
    m_context.reset();
    m_context = std::move(context);
    if (Verify(m_context))
        m_context->SetData(GLOBAL_APPLICATION, static_cast<CBrowserNotifier*>(this));
}

bool CApplication::SetWindow(void* window)
{
    CWindowManager* windows = FindWindowManager(m_context.get());
    return Verify(window && windows) && Verify(windows->RegisterWindow(window));
}

void CApplication::Run(bool loop)
{
    if (!loop)
        return RunBody();
    // Nothing sets m_finished back: after FinishProcess, a looping Run returns at once, while
    // Run(false) still does a frame.
    while (!m_finished) {
        RunBody();
        CClock::Current().Sleep(0);
    }
}

void CApplication::RunBody()
{
    if (m_context)
        m_context->Run();

    // A copy, since the handler may set another.
    if (const HandlerRef handler = m_idleHandler) {
        CTemplateMessageData<CApplication*> application(this);
        (*handler)({}, 0, &application);
    }
}

} // namespace zarn

#pragma once

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Host/AndroidInterface.h"
#include "Main/GraphicFramework/GUI/Input/InputManager.h"
#include "Main/GraphicFramework/GUI/Window/Window.h"
#include "Main/GraphicFramework/GUI/Window/WindowManager.h"
#include "Main/ResourceFramework/Glue/ResourceGlobalData.h"
#include "tests/Support/BaseFramework/CallTrace.h"
#include "tests/Support/GraphicAPI/GLContext.h"
#include "tests/Support/GraphicAPI/Picture.h"
#include "tests/Support/Loading/LoadingContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zarn {

/// Global data with the scene's factory and the real window manager.
class CGUIGlobalData : public CResourceGlobalData {
public:
    explicit CGUIGlobalData(CDataStorage* configuration);
    ~CGUIGlobalData() override;

    void* GetData(int slot) override;

private:
    std::unique_ptr<CWindowManager> m_windowManager;
};

/// A main window on a real GL surface, which takes the host's messages. A test fails when it leaves a failed check in
/// `m_engine.log`. With ZARN_PICTURES set to a folder, the last picture that a test drew is saved there.
class CGUITest : public testing::Test {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;

    void SetUp() override;
    void TearDown() override;

    CWindowManager& Manager() const { return *FindWindowManager(m_engine.GetContext()); }
    CInputManager& Input() const { return *Manager().GetInputManager(); }
    CWindow* Window() const { return Manager().GetMainWindow(); }

    /// A GUI object without a background that covers `rect` of its parent, and fills it with `color` unless that is 0.
    template <class T = CGUIObject>
    T* Make(CBase* parent, const CRect4& rect, uint32_t color = 0, CDataStorage properties = CDataStorage())
    {
        properties.WriteSection("CGraphicObject", "1") << FOID_BOUNDING_INTERFACE << 0;
        auto* object = new T(m_engine.GetContext(), FOID_GRAPHIC_OBJECT, &properties);
        Place(*object, parent, rect, color);
        return object;
    }

    /// Runs a frame, and reads the surface.
    CPicture Draw();

    Result Send(unsigned message, uintptr_t wparam = 0, uintptr_t lparam = 0);
    Result SendAt(unsigned message, const CPoint2& point, uintptr_t wparam = 0);
    void Click(const CPoint2& point);
    void Drag(const CPoint2& from, const CPoint2& to);

    /// Adds `word` to m_trace whenever the object is sent the message.
    void Trace(CBase* object, int message, const std::string& word, Result answer = RESULT_OK);

    CGLContext m_gl{kWidth, kHeight};
    CAndroidInterface m_host;
    CCallTrace m_trace;
    CLoadingContext<CGUIGlobalData> m_engine;

private:
    static void Place(CGUIObject& object, CBase* parent, const CRect4& rect, uint32_t color);
};

} // namespace zarn

/*
 * Builds the scene objects that tests work with, and the global data and host behind them. Every
 * maker ends up in MakeGraphic, which asks the factory that the CSceneGlobalData constructor
 * installs. AddBox and MakeGUIObject create their object without a parent, set it up, and attach
 * it as the last step. The global data answers two slots from its own members and leaves the
 * others to its base class.
 */
#include "tests/Support/Scene/SceneContext.h"

#include "Main/GraphicFramework/Scene/Object/Render3D.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockManager.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingBox.h"
#include "Main/GraphicFramework/Scene/World/SceneFunctionObjectFactory.h"

#include <gtest/gtest.h>

namespace zarn {

namespace {

// A null parent leaves the child a root. A refused attachment fails the test but does not stop it,
// so the caller still gets its object back.
void HangBelow(CBase* parent, CBase* child)
{
    if (parent) {
        EXPECT_TRUE(NodeOf(parent)->Attach(child));
    }
}

} // namespace

bool CSceneHost::SetFocus(const CGeneralID<1000>& object)
{
    m_focus = object;
    return true;
}

bool CSceneHost::ResetFocus(const CGeneralID<1000>& object)
{
    // An object that has already lost the focus to another must not clear the new holder's.
    if (IsFocused(object))
        m_focus = {};
    return true;
}

CSceneGlobalData::CSceneGlobalData(CDataStorage* configuration)
    : CLoadingGlobalData(configuration), m_host(std::make_unique<CSceneHost>(this))
{
    SetFactory(std::make_unique<CSceneFunctionObjectFactory>(this));
}

CSceneGlobalData::~CSceneGlobalData()
{
    // The host was built with a pointer to this object, so it goes first, while virtual calls
    // still reach this class.
    m_host.reset();
}

void* CSceneGlobalData::GetData(int slot)
{
    switch (slot) {
    case GLOBAL_WINDOW_MANAGER:
        // The slot hands out a void pointer, so readers must cast it back to exactly this base
        // type.
        return static_cast<CWindowManagerBase*>(m_host.get());
    case GLOBAL_APPLICATION:
        return m_application;
    default:
        return CLoadingGlobalData::GetData(slot);
    }
}

void CSceneGlobalData::SetData(int slot, void* value)
{
    if (slot == GLOBAL_APPLICATION)
        m_application = value;
    else
        CLoadingGlobalData::SetData(slot, value);
}

CGraphicObject* CSceneContext::MakeGraphic(int kind, CBase* parent, CDataStorage* properties)
{
    CFunctionObject* component = GetContext()->GetFactory()->Create(FOID_GRAPHIC_OBJECT, kind, properties).Detach();
    // The cast is unchecked: `kind` must name a kind of CGraphicObject.
    auto* object = static_cast<CGraphicObject*>(component);
    HangBelow(parent, object);
    return object;
}

C3DObject* CSceneContext::MakeWorld(int blockSize)
{
    C3DObject* world = Make();
    world->GetNodeObject()->SetFlag(NODE_NO_CULLING | NODE_NO_COLLISION);
    const CBlockManager::Index size(blockSize, blockSize, blockSize);
    world->GetBlockObject()->SetBlockManager(MakeReference<CBlockManager>(GetContext(), world->GetID(), size).Get());
    return world;
}

C3DObject* CSceneContext::AddBox(CBase* parent, const CVector3& position, uint32_t color, float halfSize)
{
    C3DObject* object = Make();
    const auto bounding = MakeReference<CBoundingBox>();
    bounding->SetBoundingBox({kOneVector * -halfSize, kOneVector * halfSize});
    object->SetBoundingInterface(bounding.Get());

    auto* render = object->GetFO<CRender3D>(FOID_RENDER_3D);
    render->SetBoxColor(color);
    render->SetFilled(true);
    render->SetFlag(RENDER_NO_FADE_IN);

    object->GetPositionObject()->SetMotionData(MotionType::Position, position);
    HangBelow(parent, object);
    return object;
}

CGraphicObject* CSceneContext::MakeGUIObject(const CRect4& rect, CBase* parent, uint32_t color)
{
    auto* object = Make<CGraphicObject>(FOID_GRAPHIC_OBJECT);
    object->UnregisterFunctionObject(FOID_RENDER_OBJECT);
    const auto bounding = MakeReference<CBoundingInterface>();
    object->SetBoundingInterface(bounding.Get());
    // Size and place are kept apart: a rect at (10, 20), 100 wide and 50 high, gives the view rect
    // {0, 0, 100, 50} and the position (10, 20).
    bounding->SetViewRect({0, 0, rect.GetWidth(), rect.GetHeight()});
    bounding->SetRenderColor(color);
    bounding->SetRenderFill(true);
    bounding->SetFlag(BOUNDING_DRAW);

    object->GetPositionObject()->SetMatViewCoord(true);
    object->GetPositionObject()->SetMotionData(MotionType::Position, CPoint2(rect.left, rect.top));
    HangBelow(parent, object);
    return object;
}

} // namespace zarn

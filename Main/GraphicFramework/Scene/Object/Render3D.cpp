/*
 * Draws the bounds of the owner as a box in one colour, and keeps the box's settings in a property
 * section of its own. The section is read and written in one fixed order, and the base class then
 * handles its own section. RenderBody is reached through the base's Render, so the flags and the
 * fade-in already apply when it runs.
 */
#include "Main/GraphicFramework/Scene/Object/Render3D.h"

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Geometry/Box.h"
#include "Base/BaseLibrary/Math/ClientColor.h"
#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"

namespace zarn {

namespace {

constexpr const char* kSection = "CRender3D";
constexpr const char* kVersion = "CRender3D-2";

} // namespace

CRender3D::CRender3D(int foid, CDataStorage* properties) : CRenderObject(foid, properties)
{
    CRender3D::LoadProperty(properties);
}

CRender3D::CRender3D(const CRender3D* source) : CRenderObject(source) {}

CRender3D::~CRender3D() = default;

CReferenceGuard<CFunctionObject> CRender3D::CloneBody() const
{
    return MakeReference<CRender3D>(this);
}

Result CRender3D::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    STRING version;
    if (CParamSet* section = storage->ReadSection(kSection, &version)) {
        *section >> AsULong(m_boxColor) >> m_filled;
        if (section->Read<bool>())
            Set2DRenderMatrix(section->Read(kIdentityMatrix));
        // Only a section of the current version is read for this value; otherwise the member keeps
        // what it had.
        if (version == kVersion)
            *section >> m_depthTest;
    }
    return CRenderObject::LoadProperty(storage);
}

Result CRender3D::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;
    CParamSet& section = storage->WriteSection(kSection, kVersion);
    // The last of these tells LoadProperty whether a matrix follows, so both methods must keep the
    // same order.
    section << ULong(m_boxColor) << m_filled << (m_2DRenderMatrix != nullptr);
    if (m_2DRenderMatrix)
        section << *m_2DRenderMatrix;
    section << m_depthTest;
    return CRenderObject::SaveProperty(storage);
}

void CRender3D::Set2DRenderMatrix(const CMatrix4& matrix)
{
    m_2DRenderMatrix = std::make_unique<CMatrix4>(matrix);
}

Result CRender3D::RenderBody(CWindowManagerBase* manager, bool /*partlyVisible*/)
{
    CGraphicAPI* device = DeviceOf(manager);
    if (!Verify(device && GetOwner()))
        return RESULT_FAIL;
    if (m_2DRenderMatrix)
        device->SetWorldMatrix(device->GetWorldMatrix() * *m_2DRenderMatrix);

    const CBoundingInterface* bounding = BoundingOf(GetOwner());
    CBox box;
    // Without bounds the answer is not RESULT_OK, so the base does not count this as drawn and
    // starts the fade-in afresh.
    if (!bounding || !bounding->GetRealBox(box, true))
        return RESULT_NOT_HANDLED;

    const CDepthTestGuard depthTest(device, COMPARE_ALWAYS, false, !m_depthTest);
    // With alpha 0 the answer is still RESULT_OK, so an invisible box counts as drawn.
    if (AlphaOf(m_boxColor) != 0)
        device->DrawBox(box, m_boxColor, m_filled);
    return RESULT_OK;
}

} // namespace zarn

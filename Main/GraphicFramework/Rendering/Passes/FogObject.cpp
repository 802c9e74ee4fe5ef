/*
 * Turns the device's fog on ahead of a view and off again after it, through two message handlers
 * that AttachTo registers with the owner. Both take the device from the window manager in the
 * message, so the object holds only its mode, colour and density.
 */
#include "Main/GraphicFramework/Rendering/Passes/FogObject.h"

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"

namespace zarn {

namespace {

constexpr const char* kSection = "CFogObject";
constexpr const char* kVersion = "1";

} // namespace

CFogObject::CFogObject(int foid, CDataStorage* properties) : CFunctionObject(foid)
{
    // The qualified name makes plain that no override runs: a derived class is not yet built at
    // this point.
    CFogObject::LoadProperty(properties);
}

CReferenceGuard<CFunctionObject> CFogObject::CloneBody() const
{
    return MakeReference<CFogObject>(this);
}

Result CFogObject::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    // Values are read in the order in which SaveProperty writes them. Without a section the
    // defaults stay, and the result is still a success.
    if (CParamSet* section = storage->ReadSection(kSection))
        *section >> m_mode >> AsULong(m_color) >> m_density;
    return RESULT_OK;
}

Result CFogObject::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;
    storage->WriteSection(kSection, kVersion) << m_mode << ULong(m_color) << m_density;
    return RESULT_OK;
}

Result CFogObject::AttachTo(CBase* owner)
{
    if (!Verify(owner))
        return RESULT_FAIL;
    owner->RegisterMessageProc(MSG_BEFORE_VIEW, this, &CFogObject::SetFogHandler, GetComponentKey());
    owner->RegisterMessageProc(MSG_AFTER_VIEW, this, &CFogObject::ResetFogHandler, GetComponentKey());
    return CFunctionObject::AttachTo(owner);
}

Result CFogObject::SetFogHandler(CMessageData* data)
{
    CGraphicAPI* device = DeviceOf(PointerPayloadOf<CWindowManagerBase>(data));
    if (!Verify(device))
        return RESULT_INVALID_CALL;
    device->SetFogData(FogMode(static_cast<uint32_t>(m_mode)), m_color, m_density);
    // Mode 0 switches fog off explicitly, even if it was on before.
    device->SetFog(m_mode != 0);
    return RESULT_OK;
}

Result CFogObject::ResetFogHandler(CMessageData* data)
{
    CGraphicAPI* device = DeviceOf(PointerPayloadOf<CWindowManagerBase>(data));
    if (!Verify(device))
        return RESULT_INVALID_CALL;
    device->SetFog(false);
    return RESULT_OK;
}

} // namespace zarn

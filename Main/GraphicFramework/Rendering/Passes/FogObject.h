#pragma once

#include "Base/BaseFramework/Objects/FunctionObject.h"

#include <cstdint>

namespace zarn {

/// Asks the device for fog during each view of the space that owns it. The GL device accepts that, and draws none.
class CFogObject : public CFunctionObject {
public:
    explicit CFogObject(int foid = FOID_FOG_OBJECT, CDataStorage* properties = nullptr);
    /// Starts from the defaults: Clone loads the rest.
    explicit CFogObject(const CFogObject* source) : CFunctionObject(source) {}

    int GetFOID() const override { return FOID_FOG_OBJECT; }
    bool IsFOMember(int kind) const override { return kind == FOID_FOG_OBJECT; }
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;
    Result AttachTo(CBase* owner) override;

protected:
    CReferenceGuard<CFunctionObject> CloneBody() const override;

    virtual Result SetFogHandler(CMessageData* data);
    virtual Result ResetFogHandler(CMessageData* data);

private:
    int32_t m_mode = 0; ///< 0 leaves the fog off.
    uint32_t m_color = 0xFFFFFFFF;
    float m_density = 0.001f;
};

} // namespace zarn

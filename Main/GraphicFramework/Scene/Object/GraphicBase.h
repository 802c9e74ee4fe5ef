#pragma once

#include "Base/BaseFramework/Objects/Base.h"

namespace zarn {

class CPositionObject;

/// An engine object with a place in space: it has a position component from its construction on.
class CGraphicBase : public CBase {
public:
    explicit CGraphicBase(CGlobalData* context = nullptr);
    CGraphicBase(CGlobalData* context, const STRING& name, bool local);
    /// Takes what the source's position component saves.
    explicit CGraphicBase(const CGraphicBase* source);
    ~CGraphicBase() override;

    /// Null only after somebody has unregistered it.
    CPositionObject* GetPositionObject() const { return m_position.Get(); }

    Result MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data) override;
    /// The idle loop, then the motion.
    void Run(const SRunTimeData& time) override;

    /// Answers MSG_CALC_WORLD_MATRIX.
    virtual Result CalcWorldMatrix(const CGeneralID<1000>& sender, int message, CMessageData* data);

protected:
    CBase* CloneBaseBody() const override;
    CFunctionObject* ManageMemberFunctionObject(ManageFOMode mode, int foid, CFunctionObject* component) override;

private:
    void ConstructorCall();

    CReferenceGuard<CPositionObject> m_position;
};

} // namespace zarn

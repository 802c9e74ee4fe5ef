#pragma once

#include "Main/LogicFramework/LogicObject.h"

namespace zarn {

class CBlockObject;

/// A logic object that searches can find: a block component of its own keeps it in the index of the space above it.
class CClientObject : public CLogicObject {
public:
    explicit CClientObject(CGlobalData* context = nullptr);
    CClientObject(CGlobalData* context, const STRING& name, bool local);
    explicit CClientObject(const CClientObject* source);
    ~CClientObject() override;

    LogicObjectType GetObjectType() const override { return LogicObjectType::Client; }
    bool IsInObjectType(LogicObjectType type) const override
    {
        return type == LogicObjectType::Client || CLogicObject::IsInObjectType(type);
    }

    /// Its own, not that of its graphic object. Null until it is initialised.
    CBlockObject* GetBlockObject() const { return m_block.Get(); }

    Result MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data) override;
    /// Its block component follows each move of its graphic object.
    void PrefetchForRun(int depth) const override;

protected:
    void Initialize() override;
    CBase* CloneBaseBody() const override { return new CClientObject(this); }
    CFunctionObject* ManageMemberFunctionObject(ManageFOMode mode, int foid, CFunctionObject* component) override;

    /// Answers MSG_CALC_WORLD_MATRIX, by which the graphic object tells that it has moved.
    virtual Result CalcWorldMatrix();

private:
    CReferenceGuard<CBlockObject> m_block;
};

} // namespace zarn

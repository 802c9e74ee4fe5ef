#pragma once

#include "Main/LogicFramework/ClientObject.h"

namespace zarn {

/// The client object that stands for a viewer. Spaces do not move their origin after it, however far it goes.
class CCameraObject : public CClientObject {
public:
    using CClientObject::CClientObject;

    LogicObjectType GetObjectType() const override { return LogicObjectType::Camera; }
    bool IsInObjectType(LogicObjectType type) const override
    {
        return type == LogicObjectType::Camera || CClientObject::IsInObjectType(type);
    }

protected:
    CBase* CloneBaseBody() const override { return new CCameraObject(this); }
    Result CalcWorldMatrix() override { return GetBlockObject() ? CClientObject::CalcWorldMatrix() : RESULT_FAIL; }
};

} // namespace zarn

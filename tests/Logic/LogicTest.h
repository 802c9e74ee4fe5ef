#pragma once

#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "Base/BaseFramework/Objects/FunctionObjectFactory.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Object/GraphicObject.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/LogicFramework/LogicGlobalData.h"
#include "Main/LogicFramework/LogicInfo.h"
#include "Main/LogicFramework/LogicNodeObject.h"
#include "Main/LogicFramework/Space.h"
#include "tests/Support/BaseFramework/ScriptContext.h"

#include <gtest/gtest.h>

namespace zarn {

class CLogicTest : public testing::Test, protected CScriptContext<CLogicGlobalData> {
protected:
    /// An initialised object with a small box as its graphic object, unless it is a space.
    template <class T = CClientObject>
    T* Make(CLogicObject* parent = nullptr, const CVector3& position = {})
    {
        auto* object = new T(GetContext());
        object->Init();
        if (!object->GetGraphicObject()) {
            CDataStorage box;
            box.WriteSection("CGraphicObject", "1") << FOID_BOUNDING_BOX << FOID_RENDER_3D;
            box.WriteSection("CBoundingBox", "1") << -1.0f << -1.0f << -1.0f << 1.0f << 1.0f << 1.0f;
            GetContext()->GetFactory()->CreateFunctionObject(object, FOID_GRAPHIC_OBJECT, FOID_3D_OBJECT, &box);
        }
        if (parent) {
            EXPECT_TRUE(parent->GetLogicNode()->LayObject(object, {}, false));
        }
        PositionOf(object)->SetMotionData(MotionType::Position, position);
        return object;
    }

    static void Answer(CBase* object, int message, Result answer)
    {
        object->RegisterMessageProc(message, MakeHandler([answer] { return answer; }));
    }

    /// Whether it hangs right below `parent`, or below nothing, in both trees.
    static bool HangsUnder(CLogicObject* child, CLogicObject* parent)
    {
        return child->GetLogicNode()->GetParent() == LogicNodeOf(parent) && ParentOf(child) == GraphicOf(parent);
    }
};

} // namespace zarn

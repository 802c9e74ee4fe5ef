/*
 * Asks the factory for every number in the range of graphic kinds, and checks that each one gives
 * an object that reports this same number, or nothing when the kind is on the refused list.
 */
#include "Base/BaseFramework/Objects/FunctionObjectFactory.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/GraphicFramework/Scene/Object/GraphicObject.h"
#include "Main/GraphicFramework/Shell/GraphicGlobalData.h"
#include "tests/Support/BaseFramework/TestContext.h"

#include <gtest/gtest.h>

#include <set>

namespace zarn {
namespace {

class GraphicFactory : public testing::Test, public CTestContext<CGraphicGlobalData> {};

TEST_F(GraphicFactory, MakesEachKindAsItself)
{
    // Windows come from the host alone, and the other numbers name no class.
    const std::set<int> refused = {FOID_WINDOW, FOID_SUB_WINDOW, 0x10003, 0x1000E, 0x1001E,
                                   0x10024,     0x10025,         0x10027, 0x10028, 0x10029};
    for (int kind = FOID_POSITION_OBJECT; kind <= FOID_ANIMATION_PLAYER; ++kind) {
        SCOPED_TRACE(testing::Message() << std::hex << kind);
        CDataStorage properties(GetContext());
        const auto component = GetContext()->GetFactory()->Create(FOID_GRAPHIC_OBJECT, kind, &properties);
        // No component counts as 0, so one comparison covers both the refused kinds and the ones
        // that are made.
        EXPECT_EQ(component ? component->GetFOID() : 0, refused.contains(kind) ? 0 : kind);
        const auto* graphic = dynamic_cast<CGraphicObject*>(component.Get());
        // A component that is not a CGraphicObject, or is missing, gives a null pointer from the
        // cast and passes.
        EXPECT_TRUE(!graphic || graphic->IsInitialized());
    }
}

} // namespace
} // namespace zarn

/*
 * Gives spatial tests a world with an almost empty block index, boxes of known size to put into
 * it, and a way to listen to an object's messages.
 */
#pragma once

#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockManager.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingBox.h"
#include "tests/Support/BaseLibrary/MathMatchers.h"
#include "tests/Support/Scene/SceneContext.h"

namespace zarn {

/// A world whose root lies in no block, so that its index holds only what a test adds.
class CSpatialTest : public ::testing::Test, public CSceneContext {
protected:
    CSpatialTest()
    {
        // m_index was read from the root's block before this swap of the bounds, so the same
        // manager can be set again after it.
        m_root->SetBoundingInterface(MakeReference<CBoundingInterface>().Get());
        BlockOf(m_root)->SetBlockManager(m_index);
    }

    // The bounds are centred on the position, so the default size reaches 1 to each side.
    C3DObject* PutBox(const CVector3& position, const CVector3& halfSize = kOneVector)
    {
        C3DObject* object = AddBox(m_root, position);
        object->GetFO<CBoundingBox>(FOID_BOUNDING_INTERFACE)->SetBoundingBox({-halfSize, halfSize});
        return object;
    }

    /// Calls `closure` beside the object's own handlers.
    static void On(CBase* object, int message, auto closure)
    {
        // The handler holds its own copy of the closure, and a new key for each call keeps two
        // closures for one message apart.
        object->RegisterMessageProc(message, MakeHandler([closure](CMessageData* data) {
                                        closure(data);
                                        return RESULT_OK;
                                    }),
                                    NewHandlerKey());
    }

    C3DObject* m_root = MakeWorld();
    // Must stay below m_root, which its initializer reads.
    CBlockManager* m_index = BlockOf(m_root)->GetBlockManager();
};

} // namespace zarn

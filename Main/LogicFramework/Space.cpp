/*
 * Sets up the root of a 3D world and the two block indexes that belong to it. The indexes are made
 * during construction, and Initialize then marks the logic node as a container, enters the space
 * in the client index and provides a graphic object. Each graphic object registered with the space
 * is tied to the object index. Messages can later change the block size of that index or shift the
 * space when the origin moves.
 */
#include "Main/LogicFramework/Space.h"

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Object/GraphicObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockObject.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/LogicFramework/LogicFunctionObjectFactory.h"
#include "Main/LogicFramework/LogicNodeObject.h"

namespace zarn {

namespace {

using Index = CBlockManager::Index;

constexpr int32_t kUnseenNodeFlags = NODE_HIDDEN | NODE_IGNORE_INPUT | NODE_NO_COLLISION | NODE_NO_CULLING;

} // namespace

CReferenceGuard<CBlockManager> CSpace::MakeIndex(int blockEdge) const
{
    // Runs from the member initializers, when the base class is already built, so the context and
    // the id can be used.
    if (!GetGlobalData())
        return nullptr;
    return MakeReference<CBlockManager>(GetGlobalData(), GetID(), Index(blockEdge, blockEdge, blockEdge));
}

void CSpace::Initialize()
{
    // Must come first, because the logic node marked below is made by the base classes.
    CClientObject::Initialize();
    if (Verify(GetLogicNode()))
        GetLogicNode()->SetFlag(LOGIC_NODE_CONTAINER);
    if (Verify(GetBlockObject()) && m_clientIndex)
        GetBlockObject()->SetBlockManager(m_clientIndex.Get());
    CreateDefaultGraphicObject();
    RegisterMessageProc(MSG_BLOCK_ORIGIN_CHANGED, this, &CSpace::ChangeOrigin);
    RegisterMessageProc(MSG_SET_BLOCK_SIZE, this, &CSpace::SetBlockSize);
}

void CSpace::CreateDefaultGraphicObject()
{
    if (GetGraphicObject())
        return;
    CDataStorage properties(GetGlobalData());
    properties.WriteSection("CGraphicObject", "1") << FOID_BOUNDING_BOX << FOID_RENDER_3D;
    properties.WriteSection("CRender3D", "1") << ULong(0) << false << false;
    properties.WriteSection("CNodeObject", "1") << kUnseenNodeFlags;
    CLogicFunctionObjectFactory(GetGlobalData())
        .CreateFunctionObject(this, FOID_GRAPHIC_OBJECT, FOID_3D_OBJECT, &properties);
}

CFunctionObject* CSpace::ManageMemberFunctionObject(ManageFOMode mode, int foid, CFunctionObject* component)
{
    // The index is set before the base class registers the graphic object. If the test fails, the
    // object is registered all the same, without the index.
    if (mode == ManageFOMode::Register && foid == FOID_GRAPHIC_OBJECT) {
        // A graphic object without a block component would answer with the space's own.
        CBlockObject* block = BlockOf(dynamic_cast<CGraphicObject*>(component));
        if (Verify(m_objectIndex && block && block != GetBlockObject()))
            block->SetBlockManager(m_objectIndex.Get());
    }
    return CClientObject::ManageMemberFunctionObject(mode, foid, component);
}

Result CSpace::SetBlockSize(CMessageData* data)
{
    const Index* size = PayloadOf<Index>(data);
    if (!Verify(size))
        return RESULT_BAD_DATA;
    if (!Verify(m_objectIndex))
        return RESULT_NOT_HANDLED;
    // A size that the index turns down is reported as bad data.
    return m_objectIndex->ChangeBlockSize(*size) ? RESULT_OK : RESULT_BAD_DATA;
}

Result CSpace::ChangeOrigin(CMessageData* data)
{
    const auto* origins = PayloadOf<Index, Index>(data);
    if (!Verify(origins))
        return RESULT_BAD_DATA;
    CPositionObject* position = PositionOf(GetGraphicObject());
    if (!GetGraphicObject() || !Verify(position))
        return RESULT_FAIL;

    CVector3 place = position->GetMotionData(MotionType::Position);
    // Each axis moves by the first origin minus the second, times 100. With origins 2 and 5 the
    // shift is -300. The subtraction is done in 64 bits, so origins far apart do not overflow an
    // int.
    for (size_t axis = 0; axis < 3; ++axis)
        place[axis] += static_cast<float>((int64_t{origins->first[axis]} - origins->second[axis]) * kObjectBlockEdge);
    position->SetMotionData(MotionType::Position, place);
    return RESULT_OK;
}

} // namespace zarn

/*
 * Takes a moving-box query into an object's space and its normal back out, and clears an earlier
 * answer.
 */
#include "Main/ResourceFramework/Assets/Collision/CheckCollisionWithOBB.h"

#include "Base/BaseLibrary/Math/ClientMatrix.h"

namespace zarn {

void SCheckCollisionWithOBB::Reset()
{
    SCheckCollisionWithOBB fresh(box, move, 0);
    fresh.localBox = localBox;
    fresh.localMove = localMove;
    fresh.normal = normal;
    *this = fresh;
}

void SCheckCollisionWithOBB::SetLocalData(const CMatrix4& toLocal)
{
    localBox = box * toLocal;
    // As a direction, the move takes no translation.
    localMove = toLocal.TransformDirection(move);
}

void SCheckCollisionWithOBB::ConvertResultToWorldData(const CMatrix4& toWorld)
{
    // Scale in the matrix would otherwise change the normal's length.
    normal = toWorld.TransformDirection(normal).Normalized();
}

} // namespace zarn

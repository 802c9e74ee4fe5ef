/*
 * Fills in a segment query and returns a used one to its defaults. The local points start as
 * copies of the world points, so they form a valid segment before an object sets its own.
 */
#include "Main/ResourceFramework/Assets/Collision/CheckCollisionWithLine.h"

namespace zarn {

SCheckCollisionWithLine::SCheckCollisionWithLine(const CVector3& worldStart, const CVector3& worldEnd,
                                                 uint32_t queryFlags, const CFrustum* queryFrustum,
                                                 const CGeneralID<2>& model, int32_t filterA, int32_t filterB)
    : start(worldStart),
      end(worldEnd),
      localStart(worldStart),
      localEnd(worldEnd),
      flags(queryFlags),
      frustum(queryFrustum),
      filterModel(model),
      filterValues{filterA, filterB}
{}

void SCheckCollisionWithLine::Reset()
{
    // Assigning a fresh query resets whatever is not copied over by name. That includes
    // `screenTolerance`, so the thin line tests are off until it is set again.
    SCheckCollisionWithLine fresh(start, end, 0);
    fresh.localStart = localStart;
    fresh.localEnd = localEnd;
    fresh.screenMatrix = screenMatrix;
    fresh.screenPoint = screenPoint;
    *this = fresh;
}

} // namespace zarn

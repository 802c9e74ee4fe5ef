/*
 * Goes through the planes in order: one that no group has taken yet leads a new group, and later
 * planes that nearly coincide with it join.
 */
#include "Main/GraphicFramework/Rendering/Passes/MirrorGroups.h"

namespace zarn {

std::vector<MirrorGroup> GroupMirrors(std::span<const CPlane> planes, float tolerance)
{
    constexpr float kLeastCosine = 0.95f;

    std::vector<MirrorGroup> groups;
    std::vector<bool> grouped(planes.size());
    for (size_t leader = 0; leader < planes.size(); ++leader) {
        if (grouped[leader])
            continue;
        const CPlane& plane = planes[leader];
        MirrorGroup& group = groups.emplace_back(1, leader);
        for (size_t other = leader + 1; other < planes.size(); ++other) {
            // Planes are compared with the leader, not with other members. For unit normals, 0.95
            // allows about 18 degrees between them.
            if (plane.GetNormal().DotProduct(planes[other].GetNormal()) > kLeastCosine &&
                plane.GetDistance(planes[other].GetPoint()) < tolerance) {
                group.push_back(other);
                grouped[other] = true;
            }
        }
    }
    return groups;
}

} // namespace zarn

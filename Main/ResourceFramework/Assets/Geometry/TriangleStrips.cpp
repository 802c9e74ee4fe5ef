#include "Main/ResourceFramework/Assets/Geometry/TriangleStrips.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace zarn {
namespace {

constexpr unsigned kCorners = 3;
constexpr uint16_t kNoFace = UINT16_MAX;
/// A strip of this length is taken without looking for a longer one.
constexpr size_t kLongEnough = 9999;
/// Up to this length, joining a strip costs more than listing its triangles.
constexpr size_t kLongestListed = 6;

/// Edge e of a face runs from its corner e to the next.
struct SEdge {
    uint16_t face = kNoFace;
    uint8_t edge = 0;
};

/// Takes the longest strip of the faces that are left, again and again.
class CStripBuilder {
public:
    explicit CStripBuilder(std::span<const uint32_t> indices) : m_indices(indices), m_faces(indices.size() / kCorners)
    {
        FindNeighbours();
    }

    STriangleStrips Build();

private:
    struct SFace {
        std::array<SEdge, kCorners> neighbours;
        size_t longest = SIZE_MAX; ///< When last examined. Its strips can only get shorter.
        uint64_t lastWalk = 0;
        bool used = false;
    };

    uint16_t Corner(size_t face, unsigned corner) const
    {
        return static_cast<uint16_t>(m_indices[face * kCorners + corner % kCorners]);
    }

    void FindNeighbours();
    const std::vector<uint16_t>& Walk(SEdge start, bool use);
    SEdge FindLongest(size_t firstFace);

    std::span<const uint32_t> m_indices;
    std::vector<SFace> m_faces;
    std::vector<uint16_t> m_walked;
    uint64_t m_walk = 0;
};

void CStripBuilder::FindNeighbours()
{
    // The edges that wait for one which runs the other way, the earliest first.
    std::multimap<std::pair<uint16_t, uint16_t>, SEdge> open;
    for (size_t index = 0; index < m_faces.size(); ++index) {
        const auto face = static_cast<uint16_t>(index);
        for (uint8_t edge = 0; edge < kCorners; ++edge) {
            const std::pair reversed(Corner(face, edge + 1), Corner(face, edge));
            const auto match = open.lower_bound(reversed);
            if (match == open.end() || match->first != reversed || match->second.face == face) {
                open.insert({{reversed.second, reversed.first}, {face, edge}});
                continue;
            }
            m_faces[face].neighbours[edge] = match->second;
            m_faces[match->second.face].neighbours[match->second.edge] = {face, edge};
            open.erase(match);
        }
    }
}

const std::vector<uint16_t>& CStripBuilder::Walk(SEdge start, bool use)
{
    ++m_walk;
    m_walked = {Corner(start.face, start.edge), Corner(start.face, start.edge + 1)};
    for (SEdge entry = start; entry.face != kNoFace;) {
        SFace& face = m_faces[entry.face];
        if (face.used || face.lastWalk == m_walk)
            break;
        face.lastWalk = m_walk;
        face.used = use;
        m_walked.push_back(Corner(entry.face, entry.edge + 2));
        // A strip leaves its faces to the left and to the right in turn.
        entry = face.neighbours[(entry.edge + (m_walked.size() % 2 == 1 ? 1 : 2)) % kCorners];
    }
    return m_walked;
}

SEdge CStripBuilder::FindLongest(size_t firstFace)
{
    SEdge best;
    size_t bestLength = 0;
    for (size_t number = firstFace; number < m_faces.size() && bestLength != kLongEnough; ++number) {
        SFace& face = m_faces[number];
        if (face.used || face.longest <= bestLength)
            continue;
        face.longest = 0;
        for (uint8_t edge = 0; edge < kCorners; ++edge) {
            const SEdge start{static_cast<uint16_t>(number), edge};
            face.longest = std::max(face.longest, Walk(start, false).size());
            if (face.longest > bestLength) {
                bestLength = face.longest;
                best = start;
            }
        }
    }
    return best;
}

void JoinStrip(std::vector<uint16_t>& strip, const std::vector<uint16_t>& part)
{
    if (!strip.empty()) {
        // A part that started at an odd position would be wound the other way.
        const uint16_t last = strip.back();
        strip.insert(strip.end(), strip.size() % 2 == 1 ? 2 : 1, last);
        strip.push_back(part.front());
    }
    strip.insert(strip.end(), part.begin(), part.end());
}

void ListTriangles(std::vector<uint16_t>& list, const std::vector<uint16_t>& part)
{
    for (size_t i = 2; i < part.size(); ++i) {
        const size_t odd = i % 2;
        list.insert(list.end(), {part[i - 2 + odd], part[i - 1 - odd], part[i]});
    }
}

STriangleStrips CStripBuilder::Build()
{
    STriangleStrips strips;
    for (size_t first = 0; first < m_faces.size(); ++first) {
        while (!m_faces[first].used) {
            const std::vector<uint16_t>& part = Walk(FindLongest(first), true);
            if (part.size() > kLongestListed)
                JoinStrip(strips.strip, part);
            else
                ListTriangles(strips.list, part);
        }
    }
    return strips;
}

} // namespace

STriangleStrips MakeTriangleStrips(std::span<const uint32_t> indices)
{
    return CStripBuilder(indices).Build();
}

// Short columns, so that the vertices of one are still in the cache when the next needs them.
STriangleStrips MakeGridStrip(unsigned quads)
{
    constexpr unsigned kBandRows = 4;
    const unsigned width = quads + 1;

    STriangleStrips strips;
    std::vector<uint16_t> column;
    for (unsigned top = 0; top < quads; top += kBandRows) {
        for (unsigned left = 0; left < quads; ++left) {
            column.clear();
            for (unsigned row = top; row <= top + kBandRows; ++row) {
                column.push_back(static_cast<uint16_t>(row * width + left));
                column.push_back(static_cast<uint16_t>(row * width + left + 1));
            }
            JoinStrip(strips.strip, column);
        }
    }
    return strips;
}

} // namespace zarn

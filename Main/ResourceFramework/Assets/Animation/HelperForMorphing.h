#pragma once

#include "Base/BaseLibrary/Core/Verify.h"

#include <span>

namespace zarn {

class CVertexData;

/// What a morph is played into: for each mesh of a model the vertex data to write and the model's own.
/// It lives on the stack and borrows both lists.
class CHelperForMorphing {
public:
    CHelperForMorphing(std::span<CVertexData* const> results, std::span<const CVertexData* const> bases)
        : m_results(results), m_bases(bases)
    {}

    size_t GetTotalMesh() const { return m_bases.size(); }

    /// Null outside the lists.
    CVertexData* GetResultVertexData(size_t mesh) const
    {
        return Verify(mesh < m_results.size()) ? m_results[mesh] : nullptr;
    }
    const CVertexData* GetBaseVertexData(size_t mesh) const { return mesh < m_bases.size() ? m_bases[mesh] : nullptr; }

private:
    std::span<CVertexData* const> m_results;
    std::span<const CVertexData* const> m_bases;
};

} // namespace zarn

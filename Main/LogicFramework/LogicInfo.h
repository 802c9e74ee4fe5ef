#pragma once

#include "Base/BaseFramework/Objects/FunctionObject.h"
#include "Include/WordFlag.h"

#include <cstdint>
#include <memory>

namespace zarn {

/// What a search can ask of a logic object: a type number, and words that it is tagged with.
class CLogicInfo final : public CFunctionObject {
public:
    static constexpr int32_t kNoType = -1;

    explicit CLogicInfo(int foid = FOID_LOGIC_INFO, CDataStorage* properties = nullptr);
    /// Takes no values: Clone loads them.
    explicit CLogicInfo(const CLogicInfo* source) : CFunctionObject(source) {}

    int GetFOID() const override { return FOID_LOGIC_INFO; }
    bool IsFOMember(int kind) const override { return kind == FOID_LOGIC_INFO; }
    /// Replaces the type, and adds to the words.
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;

    int32_t GetType() const { return m_type; }
    void SetType(int32_t type) { m_type = type; }
    /// Makes the words on first use.
    CFlag<STRING>& GetContextFlags();
    const CFlag<STRING>& GetContextFlags() const;

private:
    CReferenceGuard<CFunctionObject> CloneBody() const override;

    int32_t m_type = kNoType;
    std::unique_ptr<CFlag<STRING>> m_contextFlags; ///< Null until the first word: most objects are never tagged.
};

} // namespace zarn

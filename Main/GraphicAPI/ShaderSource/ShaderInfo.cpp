/*
 * Keeps the parts of a shader key in step while it is copied, edited, merged and compared. The
 * code mask says which slots hold code, and storing a code updates the mask and the mode flags
 * that depend on it. Replacing the variables also drops the temporary data, which match them by
 * index. Comparison looks at the numbers first and at the code texts only when those are equal.
 */
#include "Main/GraphicAPI/ShaderSource/ShaderInfo.h"

#include "Base/BaseLibrary/Core/Verify.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace zarn {

SShaderInfo& SShaderInfo::operator=(const SShaderInfo& source)
{
    m_fields = source.m_fields;
    m_simple = source.m_simple;
    // Without the self-assignment test, SetVariables would throw away this key's own temporary
    // data.
    if (source.m_simple || this == &source)
        return *this;

    m_specPower = source.m_specPower;
    SetVariables(source.m_variables);
    m_customMode = source.m_customMode;
    m_codeMask = source.m_codeMask;
    m_codes = source.m_codes;
    return *this;
}

void SShaderInfo::SetSpecPowerConstant(float power)
{
    m_specPower = std::isfinite(power) ? power : kDefaultSpecPower;
}

const STRING& SShaderInfo::GetCustomShaderCode(CustomCode slot) const
{
    static const STRING kNoCode;
    // As size_t a negative slot becomes a huge number, so one comparison covers both ends and a
    // key without codes.
    return size_t(slot) < m_codes.size() ? m_codes[slot] : kNoCode;
}

void SShaderInfo::SetCustomShaderCode(CustomCode slot, const STRING& code)
{
    if (!Verify(slot >= 0 && slot < kCustomCodeCount))
        return;
    m_codes.resize(kCustomCodeCount);
    m_codes[slot] = code;
    m_codeMask = code.empty() ? m_codeMask & ~CodeBit(slot) : m_codeMask | CodeBit(slot);

    // kLightPerPixel is worked out anew from the codes on each call, which overrides what
    // SetCustomMode gave it.
    m_customMode &= ~CustomMode::kLightPerPixel;
    if (HasCustomShaderCode(kAmbientColor) || HasCustomShaderCode(kDiffuseColor))
        m_customMode |= CustomMode::kLightPerPixel;
    if (HasCustomShaderCode(kOpacity))
        m_customMode |= CustomMode::kOwnOpacity;
}

void SShaderInfo::SetVariables(std::vector<SShaderVariable> variables)
{
    DeleteTempData();
    m_variables = std::move(variables);
}

void SShaderInfo::Reset()
{
    SetVariables({});
}

void SShaderInfo::Merge(const SShaderInfo* other)
{
    if (!other)
        return;
    m_fields.materialBits |= other->m_fields.materialBits;
    m_fields.textureUsedBits |= other->m_fields.textureUsedBits;
    m_fields.calcMode |= other->m_fields.calcMode;
    if (other->HasSpecPowerConstant())
        m_specPower = other->m_specPower;
    m_customMode |= other->m_customMode;

    // Code already here wins. With slots 0 and 1 filled here and 1 and 2 there, 0b110 & ~0b011 =
    // 0b100, so only slot 2 is copied.
    const uint32_t missing = other->m_codeMask & ~m_codeMask;
    for (int slot = 0; slot < kCustomCodeCount; ++slot) {
        if (missing & CodeBit(CustomCode(slot))) {
            m_codes.resize(kCustomCodeCount);
            m_codes[slot] = other->m_codes[slot];
        }
    }
    m_codeMask |= missing;
}

bool SShaderInfo::operator==(const SShaderInfo& other) const
{
    return m_fields == other.m_fields && CompareDescriptions(other) == 0;
}

std::partial_ordering SShaderInfo::CompareDescriptions(const SShaderInfo& other) const
{
    const auto numbers = [](const SShaderInfo& key) {
        return std::tuple(key.m_specPower, key.m_variables.size(), key.m_customMode, key.m_codeMask);
    };
    const std::partial_ordering order = numbers(*this) <=> numbers(other);
    if (order != 0 || m_codeMask == 0)
        return order;
    // The masks are equal, so a slot is empty in both keys or in neither.
    const auto [ours, theirs] = std::ranges::mismatch(m_codes, other.m_codes);
    // No slot differs. A mask other than 0 means that both keys have all their slots allocated, so
    // the sizes are equal too.
    if (ours == m_codes.end() || theirs == other.m_codes.end())
        return m_codes.size() <=> other.m_codes.size();
    return *ours <=> *theirs;
}

} // namespace zarn

/*
 * Names, compares and streams image settings, so that variants of one file can be told apart; the
 * ratio is compared with a tolerance but enters the name as four bytes.
 */
#include "Main/ResourceFramework/Loading/Image/ImageProp.h"

#include "Base/BaseLibrary/Core/Numbers.h"
#include "Base/BaseLibrary/Math/ClientColor.h"
#include "Include/ParamSet.h"

namespace zarn {
namespace {

uint8_t ToChannel(float ratio)
{
    // Adding 0.5 rounds to the nearest: 0.5 gives 128, 1.0 gives 255.
    return WrapToInteger<uint8_t>(ratio * 255.0f + 0.5f);
}

} // namespace

bool SImageProp::HasRatio() const
{
    return !ratio.Equal({1.0f, 1.0f, 1.0f, 1.0f});
}

STRING SImageProp::GetName() const
{
    if (alphaMapName.empty() && !HasRatio() && width == 0 && height == 0)
        return {};
    // With the default ratio, no alpha map, width 64 and height 32, the name is "-1_64_32".
    const uint32_t color = PackColor(ToChannel(ratio.w), ToChannel(ratio.x), ToChannel(ratio.y), ToChannel(ratio.z));
    return alphaMapName + STRING::Formatted("%d_%d_%d", static_cast<int32_t>(color), width, height);
}

bool SImageProp::operator==(const SImageProp& other) const
{
    return props == other.props && alphaMapName == other.alphaMapName && ratio.Equal(other.ratio) &&
           width == other.width && height == other.height;
}

CParamSet& operator<<(CParamSet& set, const SImageProp& prop)
{
    return set << prop.props << prop.alphaMapName << prop.ratio;
}

CParamSet& operator>>(CParamSet& set, SImageProp& prop)
{
    // Must read in the order in which operator<< writes.
    return set >> prop.props >> prop.alphaMapName >> prop.ratio;
}

} // namespace zarn

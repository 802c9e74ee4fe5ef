#include "Base/BaseLibrary/Core/Numbers.h"

#include "Base/BaseLibrary/Core/ClassicLocaleGuard.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace zarn {

uint64_t WrapToUInt64(double value)
{
    if (!std::isfinite(value))
        return 0;
    const auto magnitude = static_cast<uint64_t>(std::fmod(std::fabs(value), 0x1p64));
    return value < 0 ? 0 - magnitude : magnitude;
}

int64_t ParseInteger(std::string_view text)
{
    const CClassicLocaleGuard classic;
    return std::strtoll(std::string(text).c_str(), nullptr, 10);
}

double ParseDouble(std::string_view text)
{
    const CClassicLocaleGuard classic;
    return std::strtod(std::string(text).c_str(), nullptr);
}

} // namespace zarn

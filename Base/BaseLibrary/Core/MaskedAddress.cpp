#include "Base/BaseLibrary/Core/MaskedAddress.h"

#include <string>

namespace zarn {

STRING MaskAddress(std::string_view address)
{
    constexpr std::string_view kMask = "***";
    constexpr std::string_view kEndOfScheme = "://";
    constexpr size_t kNone = std::string_view::npos;

    const size_t query = address.find_first_of("?#");
    std::string masked(address.substr(0, query));
    if (const size_t scheme = masked.find(kEndOfScheme); scheme != kNone) {
        const size_t authority = scheme + kEndOfScheme.size();
        const size_t at = masked.rfind('@', masked.find('/', authority));
        if (at != kNone && at >= authority)
            masked.replace(authority, at - authority, kMask);
    }
    if (query != kNone)
        masked.append(1, address[query]).append(kMask);
    return masked;
}

} // namespace zarn

/*
 * Checks on a small table that an address loses its user information, query and fragment to three
 * stars each.
 */
#include "Base/BaseLibrary/Core/MaskedAddress.h"

#include <gtest/gtest.h>

namespace zarn {

TEST(MaskAddress, HidesUserInformationAndQuery)
{
    const std::pair<const char*, const char*> cases[] = {
        {"http://h:81/a/b.lua", "http://h:81/a/b.lua"}, {"https://me:p@ss@h/a?token=1", "https://***@h/a?***"},
        {"http://me:pass@h", "http://***@h"},           {"http://h/icon@2x.png", "http://h/icon@2x.png"},
        {"http://h?mail=a@b", "http://h?***"},          {"page.lua#token", "page.lua#***"},
    };
    for (const auto& [address, masked] : cases)
        EXPECT_EQ(MaskAddress(address), masked);
}

} // namespace zarn

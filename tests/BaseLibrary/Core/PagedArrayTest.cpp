/*
 * Fills a paged array one element at a time and checks that growth neither changes nor moves the
 * elements already there.
 */
#include "Include/PagedArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace zarn {
namespace {

TEST(PagedArray, ElementsKeepTheirValuesAndAddressesAsItGrowsAcrossPages)
{
    CPagedArray<int, 2> array;
    std::vector<const int*> addresses;
    for (int value = 0; value < 11; ++value) {
        const size_t index = array.Append();
        EXPECT_EQ(index, size_t(value));
        EXPECT_EQ(array[index], 0) << "a new element is value-initialised";
        array[index] = value * 10;
        // The addresses are compared only after the last append, so a growth that moved earlier
        // elements would show.
        addresses.push_back(&array[index]);
    }
    ASSERT_EQ(array.size(), 11u);
    const auto& constant = array;
    for (size_t index = 0; index < array.size(); ++index) {
        EXPECT_EQ(constant[index], int(index) * 10) << index;
        EXPECT_EQ(&constant[index], addresses[index]) << index;
    }
}

} // namespace
} // namespace zarn

#include "Base/BaseFramework/Objects/ObjectPool.h"
#include "Base/BaseFunctionObjects/Components/NodeObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace zarn {
namespace {

// A size that nothing else in these tests has, so that the slabs that they count are their own.
constexpr size_t kOddSize = 1000;
constexpr size_t kBlocksInASlab = CObjectPool::kSlabBytes / 1008;

struct SBlocks {
    SBlocks(size_t count, size_t blockSize) : size(blockSize)
    {
        for (size_t index = 0; index < count; ++index) {
            blocks.push_back(CObjectPool::Allocate(size));
            std::memset(blocks.back(), int(index & 0xFF), size);
        }
    }
    ~SBlocks()
    {
        for (void* block : blocks)
            CObjectPool::Free(block, size);
    }

    size_t size;
    std::vector<void*> blocks;
};

TEST(ObjectPool, HandsOutDistinctAlignedBlocksThatKeepTheirContent)
{
    for (const size_t size :
         {size_t(1), size_t(16), size_t(17), size_t(328), CObjectPool::kLargestBlock, CObjectPool::kLargestBlock + 1}) {
        const SBlocks held(3 * CObjectPool::kSlabBytes / size + 2, size);
        std::set<uintptr_t> starts;
        for (size_t index = 0; index < held.blocks.size(); ++index) {
            const auto* bytes = static_cast<const unsigned char*>(held.blocks[index]);
            const auto start = reinterpret_cast<uintptr_t>(bytes);
            EXPECT_EQ(start % CObjectPool::kGranule, 0u) << size;
            EXPECT_TRUE(starts.insert(start).second) << size;
            EXPECT_TRUE(std::all_of(bytes, bytes + size, [&](unsigned char byte) { return byte == (index & 0xFF); }))
                << size << " " << index;
        }
        // No two overlap.
        uintptr_t last = 0;
        for (const uintptr_t start : starts) {
            EXPECT_GE(start, last) << size;
            last = start + size;
        }
    }
}

TEST(ObjectPool, GivesEmptySlabsBackButOneOfEachSize)
{
    // Under the address sanitizer every block is a plain allocation, and there are no slabs.
    const size_t slab = CObjectPool::IsPooling() ? 1 : 0;

    // Whatever ran before, this leaves one empty slab of the size.
    SBlocks(1, kOddSize);
    const size_t kept = CObjectPool::CountSlabs();
    {
        const SBlocks held(3 * kBlocksInASlab, kOddSize);
        EXPECT_EQ(CObjectPool::CountSlabs(), kept + 2 * slab);
        const SBlocks large(10, CObjectPool::kLargestBlock + 1);
        EXPECT_EQ(CObjectPool::CountSlabs(), kept + 2 * slab);
    }
    EXPECT_EQ(CObjectPool::CountSlabs(), kept);

    // Made and deleted in turn, an object finds the slab that was kept.
    for (int turn = 0; turn < 3; ++turn) {
        const SBlocks one(1, kOddSize);
        EXPECT_EQ(CObjectPool::CountSlabs(), kept);
    }
}

/// Components of two sizes, deleted through their base: each goes back to the slabs of its own size.
class CSmallPart : public CNodeObject {
public:
    using CNodeObject::CNodeObject;
    std::array<uint8_t, 8> mark{};
};

class CLargePart : public CNodeObject {
public:
    using CNodeObject::CNodeObject;
    std::array<uint8_t, 600> mark{};
};

TEST(ObjectPool, AComponentDeletedThroughItsBaseGoesBackWhole)
{
    const size_t before = CObjectPool::CountSlabs();
    for (int round = 0; round < 2; ++round) {
        std::vector<std::unique_ptr<CFunctionObject>> parts;
        for (int index = 0; index < 200; ++index) {
            if (index % 2) {
                auto part = std::make_unique<CLargePart>();
                part->mark.fill(uint8_t(index));
                parts.push_back(std::move(part));
            } else {
                auto part = std::make_unique<CSmallPart>();
                part->mark.fill(uint8_t(index));
                parts.push_back(std::move(part));
            }
        }
        for (size_t index = 0; index < parts.size(); ++index) {
            const auto marked = [&](const auto& mark) {
                return std::ranges::all_of(mark, [&](uint8_t byte) { return byte == uint8_t(index); });
            };
            if (index % 2)
                EXPECT_TRUE(marked(static_cast<CLargePart&>(*parts[index]).mark)) << index;
            else
                EXPECT_TRUE(marked(static_cast<CSmallPart&>(*parts[index]).mark)) << index;
        }
    }
    EXPECT_LE(CObjectPool::CountSlabs(), before + 2);
}

/// Aligned beyond the pool's blocks, which keep a cache line at most: one of them would show in its address.
class CAlignedPart : public CNodeObject {
public:
    static constexpr size_t kAlignment = 8 * CObjectPool::kGranule;

    using CNodeObject::CNodeObject;
    alignas(kAlignment) std::array<uint8_t, 8> mark{};
};

TEST(ObjectPool, AnOverAlignedComponentKeepsItsAlignmentAndGoesBackWhole)
{
    const size_t before = CObjectPool::CountSlabs();
    std::vector<std::unique_ptr<CFunctionObject>> parts;
    for (int index = 0; index < 50; ++index) {
        auto part = std::make_unique<CAlignedPart>();
        EXPECT_EQ(reinterpret_cast<uintptr_t>(part.get()) % CAlignedPart::kAlignment, 0u) << index;
        part->mark.fill(uint8_t(index));
        parts.push_back(std::move(part));
    }
    for (size_t index = 0; index < parts.size(); ++index) {
        const auto& mark = static_cast<CAlignedPart&>(*parts[index]).mark;
        EXPECT_TRUE(std::ranges::all_of(mark, [&](uint8_t byte) { return byte == uint8_t(index); })) << index;
    }
    parts.clear();
    EXPECT_EQ(CObjectPool::CountSlabs(), before);
}

} // namespace
} // namespace zarn

/*
 * Checks when a counted object is deleted and how guards hand its count around. SCounted only
 * records deletions, so a test can inspect an object, even one on the stack, after its last
 * release.
 */
#include "Include/Reference.h"
#include "tests/Support/BaseLibrary/LogCapture.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

/// Counts its deletions instead of carrying them out.
struct SCounted : CReference<SCounted> {
    int deletions = 0;
    void DeleteThisFromReference() override { ++deletions; }
};

TEST(Reference, OnlyTheLastReleaseDeletes)
{
    CLogCapture log;
    SCounted object;
    // A new object already holds one reference, so this makes two and the second release deletes.
    object.AddReference();
    object.ReleaseReference();
    EXPECT_EQ(object.deletions, 0);
    object.ReleaseReference();
    EXPECT_EQ(object.deletions, 1);
    EXPECT_EQ(log.FailedChecks(), 0);

    object.ReleaseReference();
    EXPECT_EQ(object.deletions, 1);
    EXPECT_EQ(log.FailedChecks(), 1);
}

TEST(ReferenceGuard, CopiesShareAndMovesHandOver)
{
    SCounted object;
    {
        // The guard takes over the object's first reference instead of adding one.
        CReferenceGuard<SCounted> first(&object);
        CReferenceGuard<SCounted> second = first;
        EXPECT_EQ(object.GetReferenceCount(), 2);
        const CReferenceGuard<SCounted> third = std::move(second);
        // The new share is taken before the old one is dropped, so the count stays at 2.
        first = ShareReference(first.Get());
        EXPECT_EQ(object.GetReferenceCount(), 2);
        EXPECT_EQ(SCounted(object).GetReferenceCount(), 1);
        first = nullptr;
        EXPECT_EQ(object.deletions, 0);
    }
    EXPECT_EQ(object.deletions, 1);
}

TEST(ReferenceGuard, DestroysTheWholeObjectThroughALaterBase)
{
    struct SFirstBase {
        virtual ~SFirstBase() = default;
        bool* destroyed = nullptr;
    };
    // CReference is the second base, so its part of the object lies behind SFirstBase; deleting
    // from there must still run ~SNode.
    struct SNode : SFirstBase, CReference<SNode> {
        ~SNode() override { *destroyed = true; }
    };
    bool destroyed = false;
    MakeReference<SNode>()->destroyed = &destroyed;
    EXPECT_TRUE(destroyed);
}

} // namespace
} // namespace zarn

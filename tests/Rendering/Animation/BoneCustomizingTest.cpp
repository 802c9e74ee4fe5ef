#include "Main/GraphicFramework/Rendering/Animation/AnimationPlayer.h"

#include "tests/Support/BaseFramework/TestContext.h"

#include <gtest/gtest.h>
#include <tuple>

namespace zarn {
namespace {

constexpr int kScale = 0;
constexpr int kTranslate = 1;
constexpr int kBillboard = 2;
constexpr int kRotate = 3;

/// A player with no skeleton yet: every bone it is given waits for its name to appear.
class BoneCustomizing : public testing::Test {
protected:
    struct SRead {
        Result result;
        CVector3 translation;
        CVector3 rotation;
        CVector3 scale;
        bool beforeHierarchy = false;
        bool adjustmentAfterBone = false;
    };

    SRead Read(const char* key, const char* bone)
    {
        // Filled with what no answer gives, so that an output left unwritten shows.
        SRead read{0, {9, 9, 9}, {9, 9, 9}, {9, 9, 9}};
        read.result = m_player.GetBoneCustomizing(key, bone, read.translation, read.rotation, read.scale,
                                                  read.beforeHierarchy, read.adjustmentAfterBone);
        return read;
    }

    Result Set(int mode, const char* key, const char* bone, const CVector3& first, bool before = true,
               bool after = true)
    {
        return m_player.SetBoneCustomizing(mode, key, bone, first, before, after, {0, 1, 0});
    }

    CTestContext<> m_context;
    CAnimationPlayer m_player{m_context.GetContext()};
};

TEST_F(BoneCustomizing, AKeyWithoutEntriesReadsAsNoChange)
{
    const SRead read = Read("k", "arm");
    EXPECT_EQ(read.result, RESULT_NOT_HANDLED);
    EXPECT_TRUE(read.translation.Equal({0, 0, 0}));
    EXPECT_TRUE(read.rotation.Equal({0, 0, 0}));
    EXPECT_TRUE(read.scale.Equal({1, 1, 1}));
    EXPECT_TRUE(read.beforeHierarchy);
    EXPECT_TRUE(read.adjustmentAfterBone);
}

TEST_F(BoneCustomizing, EachModeFillsItsOwnVectorAndTheHighestModeGivesTheFlags)
{
    ASSERT_EQ(Set(kScale, "k", "arm", {2, 2, 2}), RESULT_OK);
    ASSERT_EQ(Set(kTranslate, "k", "arm", {0, 3, 0}), RESULT_OK);
    ASSERT_EQ(Set(kRotate, "k", "arm", {0, 0, 45}, false, false), RESULT_OK);
    ASSERT_EQ(Set(kBillboard, "k", "arm", {0, 0, 1}), RESULT_OK);
    ASSERT_EQ(Set(kTranslate, "other", "arm", {7, 7, 7}), RESULT_OK);
    EXPECT_TRUE(m_context.log.Contains("CAnimationPlayer::SetBoneCustomizing - can not find bone."));

    SRead read = Read("k", "arm");
    EXPECT_EQ(read.result, RESULT_OK);
    EXPECT_TRUE(read.scale.Equal({2, 2, 2}));
    EXPECT_TRUE(read.translation.Equal({0, 3, 0}));
    EXPECT_TRUE(read.rotation.Equal({0, 0, 45}));
    // Modes are read in their numbers' order, not in the order they were set: the rotation's flags come last.
    EXPECT_FALSE(read.beforeHierarchy);
    EXPECT_FALSE(read.adjustmentAfterBone);
    EXPECT_TRUE(m_player.HasBillboard());

    // A value within a thousandth of no change takes its entry away; other keys keep theirs.
    ASSERT_EQ(Set(kTranslate, "k", "arm", {0, 0, 0.0005f}), RESULT_OK);
    m_player.ResetBoneCustomizing("other");
    read = Read("k", "arm");
    EXPECT_TRUE(read.translation.Equal({0, 0, 0}));
    EXPECT_TRUE(read.scale.Equal({2, 2, 2}));
    EXPECT_EQ(Read("other", "arm").result, RESULT_NOT_HANDLED);

    m_player.ResetBoneCustomizing("k");
    EXPECT_EQ(Read("k", "arm").result, RESULT_NOT_HANDLED);
    EXPECT_FALSE(m_player.HasBillboard());
}

TEST_F(BoneCustomizing, RefusesAnUnknownModeAndAMissingBoneName)
{
    // A name that is merely missing is the script's affair, not a broken precondition.
    const std::tuple<int, const char*, const char*, int> cases[] = {
        {4, "arm", "customMode is out of range.", 1},
        {kRotate, "", "boneName is null.", 0},
        {kBillboard | 0x20000, "", "billboard type is out of range.", 1},
    };
    for (const auto& [mode, bone, reason, failedChecks] : cases) {
        EXPECT_EQ(Set(mode, "k", bone, {0, 0, 1}), RESULT_FAIL) << reason;
        EXPECT_TRUE(m_context.log.Contains(std::string("CAnimationPlayer::SetBoneCustomizing - ") + reason)) << reason;
        EXPECT_EQ(m_context.log.FailedChecks(), failedChecks) << reason;
        m_context.log.Clear();
    }
    EXPECT_FALSE(m_player.HasBillboard());
    EXPECT_EQ(Set(kBillboard | 0x10000, "k", "", {0, 0, 1}), RESULT_OK) << "the whole object turns about an axis";
    EXPECT_TRUE(m_player.HasBillboard());
}

} // namespace
} // namespace zarn

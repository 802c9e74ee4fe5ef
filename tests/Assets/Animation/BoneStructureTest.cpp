/*
 * Tests the list of bones that animations and models share, and the helper through which
 * animations write poses into it. Skeletons are written as short strings, turned into bones by
 * Skeleton and back into text by Words, so that whole structures can be compared at a glance. The
 * tests follow merging, renaming and moving of bones, then posing, which goes through
 * InitializeBoneMatrix, the writes, FillEmptyBoneMatrix and CalcBoneMatrix in that order.
 */
#include "Main/ResourceFramework/Assets/Animation/BoneStructure.h"

#include "Main/ResourceFramework/Assets/Animation/HelperForAnimation.h"
#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/BaseLibrary/MathMatchers.h"

namespace zarn {
namespace {

CMatrix4 Moved(const CVector3& offset)
{
    CMatrix4 matrix = kIdentityMatrix;
    matrix.Translate(offset);
    return matrix;
}

/// From words such as "hip hip>leg". Each bone lies one unit along x from its parent.
CBoneStructure Skeleton(std::string_view words)
{
    CBoneStructure skeleton;
    for (const std::string_view word : SplitText(words, ' ')) {
        const auto names = SplitText(word, '>');
        // A word without '>' splits into one name and becomes a root. A parent has to stand
        // earlier in the string, since AddBone looks it up by name and adds nothing when it is
        // unknown.
        skeleton.AddBone(names.size() > 1 ? names.front() : "", names.back(), Moved(kAxisX), kIdentityMatrix);
    }
    return skeleton;
}

STRING Words(const CBoneStructure& skeleton)
{
    STRING words;
    for (const CBone& bone : skeleton.GetBones()) {
        words += words.empty() ? "" : " ";
        words += bone.parent == kNoBone ? bone.name : skeleton.GetBoneName(bone.parent) + '>' + bone.name;
    }
    return words;
}

// Merging adds the bones of the other skeleton by name. The map gives, for each bone of the other
// one, its place in the merged list.
TEST(BoneStructure, MergeKeepsParentsInFrontAndRefusesWhatContradictsIt)
{
    // In the fourth case hand gains the parent arm, so hip and arm are put in front of it and the
    // map is 1, 2, 3. A root in the other skeleton does not contradict a parent here. A second
    // parent, a cycle or a bone that is its own parent does.
    const struct {
        const char *here, *other, *merged;
        std::vector<BoneIndex> map; ///< Empty for a refusal.
    } cases[] = {
        {"a a>b", "a a>c c>d", "a a>b a>c c>d", {0, 2, 3}},
        {"a a>b", "b", "a a>b", {1}},
        {"a b", "a a>b", "a a>b", {0, 1}},
        {"x hand hand>thumb", "hip hip>arm arm>hand", "x hip hip>arm arm>hand hand>thumb", {1, 2, 3}},
        {"hand hip hip>leg hip>arm", "arm arm>hand", "hip hip>arm arm>hand hip>leg", {1, 2}},
        {"a a>b", "c c>b", "a a>b c", {}},
        {"a a>b b>c", "c c>a", "a a>b b>c", {}},
        {"a", "a a>a", "a", {}},
    };
    for (const auto& [here, other, merged, expectedMap] : cases) {
        SCOPED_TRACE(testing::Message() << here << " + " << other);
        CBoneStructure skeleton = Skeleton(here);
        const CBoneStructure added = Skeleton(other);
        std::vector<BoneIndex> map(added.GetTotalBone());
        EXPECT_EQ(skeleton.Merge(added, map, 0, false), expectedMap.empty() ? RESULT_FAIL : RESULT_OK);
        // The list is compared after a refusal too: c was added before c>b was found to contradict
        // a>b, and it stays.
        EXPECT_EQ(Words(skeleton), merged);
        EXPECT_TRUE(expectedMap.empty() || map == expectedMap);
    }
}

TEST(BoneStructure, VersionAndNamesFollowTheList)
{
    CBoneStructure skeleton = Skeleton("a a>twin a>twin b");
    const int version = skeleton.GetStructureVersion();
    std::vector<BoneIndex> map(2);
    // An unknown parent, a move to the same place and a merge that brings nothing new must all
    // leave the version as it was.
    EXPECT_EQ(skeleton.AddBone("nobody", "c", kIdentityMatrix, kIdentityMatrix), kNoBone);
    EXPECT_EQ(skeleton.EraseAndInsertForward(1, 1), RESULT_FAIL);
    EXPECT_EQ(skeleton.Merge(Skeleton("a a>twin"), map, 0, false), RESULT_OK);
    EXPECT_EQ(skeleton.GetStructureVersion(), version);

    // Of two bones with the same name the first is found. Once bone 1 is renamed, the name leads
    // to the other twin, which the move from 3 to 0 has pushed to place 3.
    EXPECT_EQ(skeleton.GetBoneIndex("twin"), 1);
    skeleton.ChangeBoneName(1, "single");
    skeleton.EraseAndInsertForward(3, 0);
    EXPECT_EQ(Words(skeleton), "b a a>single a>twin");
    EXPECT_EQ(skeleton.GetBoneIndex("twin"), 3);
    EXPECT_GT(skeleton.GetStructureVersion(), version);
}

TEST(BoneStructure, OnlyUsedBonesAndTheirAncestorsAreMergedAndPosed)
{
    CBoneStructure target = Skeleton("tail");
    target.SetEssentialBoneMask();
    // Only hand is used, so its ancestors hip and arm come along and leg stays out, keeping
    // kNoBone in the map.
    const BoneIndex used[] = {3};
    std::vector<BoneIndex> map(4, kNoBone);
    ASSERT_EQ(Skeleton("hip hip>leg hip>arm arm>hand").GetUsedBoneStructure(used, target, map), RESULT_OK);
    EXPECT_EQ(Words(target), "tail hip hip>arm arm>hand");
    EXPECT_EQ(map, (std::vector<BoneIndex>{1, kNoBone, 2, 3}));

    // There are no matrices to return until InitializeBoneMatrix has run.
    EXPECT_EQ(target.GetMatrixFromBoneName("hand"), nullptr);
    target.InitializeBoneMatrix();
    target.FillEmptyBoneMatrix();
    target.CalcBoneMatrix();
    // hip, arm and hand each lie one unit from their parent, which adds up to 3. tail was not
    // among the used bones and stays at the identity instead of its own offset of 1.
    EXPECT_EQ(*target.GetMatrixFromBoneName("hand"), Moved({3, 0, 0}));
    EXPECT_EQ(*target.GetMatrixFromBoneName("tail"), kIdentityMatrix);

    bool changed = false;
    // Neither merge adds a bone, as both names are already there. The flag still turns true for
    // tail, which was in the list before the used bones came.
    target.Merge(Skeleton("arm"), map, 0, true, &changed);
    EXPECT_FALSE(changed);
    target.Merge(Skeleton("tail"), map, 0, true, &changed);
    EXPECT_TRUE(changed);
}

TEST(HelperForAnimation, SumsWeightedWritesUnlessOneOverrides)
{
    struct SWrite {
        float x, weight;
        bool overrides;
    };
    // Plain writes are summed by weight without being normalised: 4 * 0.5 + 8 * 0.25 = 4, with
    // total weight 0.75. An overriding write counts in full whatever its weight, and later plain
    // writes do not change it.
    const struct {
        std::vector<SWrite> writes;
        float x, w;
    } cases[] = {
        {{}, 1, 1},
        {{{4, 0.5f, false}, {8, 0.25f, false}}, 4, 0.75f},
        {{{4, 0.5f, false}, {8, 0.25f, true}}, 8, 1},
        {{{4, 0.5f, true}, {8, 1, false}}, 4, 1},
    };
    CBoneStructure skeleton = Skeleton("a b");
    const BoneIndex map[] = {kNoBone, 1};
    for (const auto& [writes, x, w] : cases) {
        const CLogCapture log;
        skeleton.InitializeBoneMatrix();
        for (const SWrite& write : writes) {
            // Weight and override belong to the helper, so each write needs its own, while the
            // palette and the weights are shared.
            CHelperForAnimation helper(map, skeleton.GetPalette(), write.weight, skeleton.GetWeights(),
                                       write.overrides);
            EXPECT_EQ(helper.SetBoneMatrix(0, kZeroMatrix), RESULT_FAIL);
            EXPECT_EQ(helper.SetBoneMatrix(1, Moved({write.x, 0, 0})), RESULT_OK);
        }
        skeleton.FillEmptyBoneMatrix();
        // Element 12 is the x of the translation. Element 15 is 1 in each written matrix, so it
        // shows the sum of the weights.
        EXPECT_EQ(skeleton.GetPalette()[1][12], x);
        EXPECT_EQ(skeleton.GetPalette()[1][15], w);
        // The map leads entry 0 to no bone, so the zero matrix was refused and bone 0 keeps its
        // own offset.
        EXPECT_EQ(skeleton.GetPalette()[0], Moved(kAxisX));
    }
}

} // namespace
} // namespace zarn

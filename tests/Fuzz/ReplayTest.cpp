#include "tests/Fuzz/Targets/AssetTarget.h"
#include "tests/Fuzz/Targets/FuzzTarget.h"
#include "tests/Support/BaseLibrary/TestPaths.h"
#include "tests/Support/BaseLibrary/WholeFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace zarn::fuzz {

static void PrintTo(const STargetKind& kind, std::ostream* out)
{
    *out << kind.name;
}

static void PrintTo(const CAssetTarget::SDeviceHoldings& holdings, std::ostream* out)
{
    *out << holdings.programs << " programs, " << holdings.textures << " textures of " << holdings.textureBytes
         << " bytes, " << holdings.bufferBytes << " bytes of static buffers";
}

namespace {

using Replay = testing::TestWithParam<STargetKind>;

// A seed that is refused would keep the fuzzer at the reader's door.
TEST_P(Replay, SeedsAreAccepted)
{
    const auto target = GetParam().make();
    for (int number = 0; const CTarget::SSeed& seed : target->MakeSeeds()) {
        EXPECT_TRUE(target->Run(seed.GetInput())) << "seed " << number;
        ++number;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, Replay, testing::ValuesIn(GetTargetKinds().begin(), GetTargetKinds().end()),
                         testing::PrintToStringParamName());

/// Reads that many materials, each with a shader key of its own, and checks after each what the device holds: no more
/// programs than the budget beyond those that the first device held, and what that held of everything else.
void ReadDistinctMaterials(const CAssetTarget::SDeviceBudget& budget, int count, int expectedDeviceStarts)
{
    const auto target = MakeMaterialTarget();
    auto& assets = dynamic_cast<CAssetTarget&>(*target);
    assets.SetDeviceBudget(budget);
    const CAssetTarget::SDeviceHoldings first = assets.GetDeviceHoldings();
    for (int number = 0; number < count; ++number) {
        const std::string code = "return LAST_COLOR * " + std::to_string(number) + ".0;";
        ASSERT_TRUE(target->Run(MakeCustomMaterialInput(code))) << code;
        CAssetTarget::SDeviceHoldings holdings = assets.GetDeviceHoldings();
        ASSERT_LE(holdings.programs, first.programs + budget.programs) << code;
        holdings.programs = first.programs;
        ASSERT_EQ(holdings, first) << code;
    }
    // Each material was drawn with a program of its own.
    EXPECT_EQ(assets.GetDeviceStarts(), expectedDeviceStarts);
}

// The device keeps a program for each shader key, and nearly every mutated material has a key of its own: a device that
// kept what every input left would fill the fuzzer's memory.
TEST(AssetTarget, StartsEachInputOnADeviceThatHoldsWhatTheFirstOneDidWhenItHasNothingToSpare)
{
    ReadDistinctMaterials({.programs = 0, .bytes = 0, .textures = 0}, 200, 1 + 200);
}

TEST(AssetTarget, KeepsNoMoreProgramsOfEarlierInputsThanItsBudget)
{
    // One program each: the 31st outgrows a device.
    ReadDistinctMaterials({.programs = 30}, 120, 1 + 120 / 31);
}

// A target whose input left buffers on the device would grow it with every input, and start it anew for nothing.
TEST(AssetTarget, SeedsLeaveNoStaticBuffersOnTheDevice)
{
    for (const STargetKind& kind : GetTargetKinds()) {
        const auto target = kind.make();
        const auto* assets = dynamic_cast<const CAssetTarget*>(target.get());
        if (!assets)
            continue;
        for (int number = 0; const CTarget::SSeed& seed : target->MakeSeeds()) {
            const size_t before = assets->GetDeviceHoldings().bufferBytes;
            target->Run(seed.GetInput());
            EXPECT_EQ(assets->GetDeviceHoldings().bufferBytes, before) << kind.name << " seed " << number;
            ++number;
        }
    }
}

// Each of these once ended the process. A file's name is its target's, a dash, and what it showed.
TEST(Findings, DoNoHarm)
{
    for (const auto& file : std::filesystem::directory_iterator(SourcePath("tests/Fuzz/Found"))) {
        const std::string name = file.path().filename();
        const auto kind = std::ranges::find(GetTargetKinds(), name.substr(0, name.find('-')), &STargetKind::name);
        ASSERT_NE(kind, GetTargetKinds().end()) << name;
        kind->make()->Run(ReadWholeFile(file.path().string()));
    }
}

} // namespace
} // namespace zarn::fuzz

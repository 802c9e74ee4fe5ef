#include "tests/Fuzz/Targets/FuzzTarget.h"
#include "tests/Support/BaseLibrary/TestPaths.h"
#include "tests/Support/BaseLibrary/WholeFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace zarn::fuzz {

static void PrintTo(const STargetKind& kind, std::ostream* out)
{
    *out << kind.name;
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

/*
 * Checks a store of named sections, each a stream of its own, through writing, reading, iteration,
 * copying and nesting in another stream. The flag of GetData decides what a caller gets: true
 * finds an existing section or null, false hands out an empty one to write.
 */
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Streams/BinarySet.h"
#include "Base/BaseLibrary/Streams/StringSet.h"
#include "tests/Support/BaseLibrary/WholeFile.h"

#include <gtest/gtest.h>

#include <string>

namespace zarn {
namespace {

using namespace std::string_literals;

/// Without tags: two sections, "B" holding the tagged int 7 and "a" holding nothing.
const std::string kTwoSections = "\2\0\0\0"
                                 "\1\0\0\0B\1\0\0\0\1\1\5\0\0\0d\7\0\0\0"
                                 "\1\0\0\0a\1\0\0\0\1\1\0\0\0\0"s;

bool Load(CDataStorage& storage, const std::string& bytes)
{
    CBinarySet stream(AsBytes(bytes), false, false, true);
    return storage.LoadFromParam(&stream);
}

TEST(DataStorage, OwnsItsSectionsAndHandsOutFreshOnesForWriting)
{
    CDataStorage storage;
    CBinarySet set;
    set << 1;
    EXPECT_EQ(storage.GetData("a", true), nullptr);
    EXPECT_TRUE(storage.InsertData("a", &set, false));
    set.Reset();
    EXPECT_FALSE(storage.InsertData("a", &set, false));

    // The copy owns its sections: emptying "a" in the original by asking for a fresh one leaves
    // the 1 in the copy readable.
    CDataStorage copy(storage);
    EXPECT_TRUE(storage.GetData("a", false)->IsAllRead());
    EXPECT_EQ(copy.GetData("a", true)->Read<int>(), 1);
}

TEST(DataStorage, IteratesInByteOrderWhileSectionsGo)
{
    CDataStorage storage;
    for (const char* key : {"ab", "\xC3\xA9", "a", "B"})
        storage.GetData(key, false);
    storage.StartIteration();
    EXPECT_EQ(storage.GetNextStringKey(), "B");
    // Deletes the very section that would come next. The iteration goes on with "ab", and past the
    // end it keeps answering with an empty key.
    EXPECT_TRUE(storage.DeleteData("a"));
    for (const char* key : {"ab", "\xC3\xA9", "", ""})
        EXPECT_EQ(storage.GetNextStringKey(), key);
}

TEST(DataStorage, ASectionIsReadOnceUntilRewound)
{
    CDataStorage storage;
    storage.WriteSection("CFoo", "CFoo-2") << 5;
    STRING version;
    EXPECT_EQ(storage.ReadSection("CFoo", &version)->Read<int>(), 5);
    EXPECT_EQ(version, "CFoo-2");
    EXPECT_EQ(storage.ReadSection("CFoo"), nullptr);
    storage.RewindAll();
    EXPECT_NE(storage.ReadSection("CFoo"), nullptr);
}

TEST(DataStorage, SettingsShapeOnlyLaterSections)
{
    CDataStorage storage;
    storage.UseTypeChecker(false);
    storage.SwapByteOrder(true);
    storage.GetData("binary", false);
    // "binary" exists by now and stays a binary stream with swapped bytes, so 1 is stored as 0 0 0
    // 1 without a type tag. "text" is created after this call and becomes text.
    storage.UseStringSet(',');
    auto& text = dynamic_cast<CStringSet&>(*storage.GetData("text", false) << 1 << "x");
    auto& binary = dynamic_cast<CBinarySet&>(*storage.GetData("binary", true) << 1);
    EXPECT_EQ(text.GetText(), "1,x,");
    EXPECT_EQ(AsText(binary.GetBytes()), "\0\0\0\1"s);
}

TEST(DataStorage, NestsInAStreamAndKeepsWhatItHad)
{
    CDataStorage storage;
    ASSERT_TRUE(Load(storage, kTwoSections));
    CBinarySet saved(false, false, true);
    EXPECT_TRUE(storage.SaveToParam(&saved));
    EXPECT_EQ(AsText(saved.GetBytes()), kTwoSections);

    *storage.GetData("B", false) << 8;
    // Loading succeeds but does not replace a section that is already there: "B" keeps 8 and not
    // the 7 from the stream.
    EXPECT_TRUE(Load(storage, kTwoSections));
    EXPECT_EQ(storage.GetData("B", true)->Read<int>(), 8);
}

TEST(DataStorage, ATruncatedStreamOrAFalseCountAddsNothing)
{
    CDataStorage storage;
    for (size_t size = 0; size < kTwoSections.size(); ++size)
        EXPECT_FALSE(Load(storage, kTwoSections.substr(0, size))) << size;
    // A count of 2147483647 with two sections behind it fails and must not leave those two in the
    // store. A count of -1 is accepted and adds nothing.
    EXPECT_FALSE(Load(storage, "\xFF\xFF\xFF\x7F" + kTwoSections.substr(4)));
    EXPECT_TRUE(Load(storage, "\xFF\xFF\xFF\xFF"));
    EXPECT_EQ(storage.GetTotalData(), 0);
}

} // namespace
} // namespace zarn

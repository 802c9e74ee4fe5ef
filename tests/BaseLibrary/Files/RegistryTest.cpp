/*
 * Checks how the registry keeps its values on disk, with one file for each key. The tests compare
 * written bytes with m_entry, feed the registry a damaged file, and make it fail on absent names,
 * wrong types, small buffers and folders that do not exist.
 */
#include "Base/BaseLibrary/Files/Registry.h"
#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/BaseLibrary/TemporaryFolder.h"
#include "tests/Support/BaseLibrary/WholeFile.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

using namespace std::string_literals;

class Registry : public testing::Test {
protected:
    /// The name "n" with the number 5.
    const std::string m_entry = "u\1\0\0\0an"s + "d\1\0\0\0b\1b\1u\5\0\0\0i"s + "o\5\0\0\0"s;

    // m_registry is built from this folder's path, so the folder has to be declared, and thereby
    // created, first.
    CTemporaryFolder m_folder;
    CLogCapture m_log;
    CRegistry m_registry{m_folder.Path()};
};

TEST_F(Registry, KeepsOneFileForEachKey)
{
    const char* file = "ZarnBrowser_1_a_b_c.conf";
    EXPECT_TRUE(m_registry.Write(1, "a\\b/c", "n", "replaced"));
    // The second write replaces the value under the same name, so the file holds one entry. Both
    // kinds of separator become underscores in the file's name.
    EXPECT_TRUE(m_registry.Write(1, "a\\b/c", "n", 5u));
    EXPECT_EQ(m_folder.Read(file), "d\1\0\0\0"s + m_entry);

    EXPECT_FALSE(m_registry.RemoveValue(1, "a/b/c", "other"));
    EXPECT_TRUE(m_registry.RemoveValue(1, "a/b/c", "n"));
    EXPECT_EQ(m_folder.Read(file), "d\0\0\0\0"s);
    EXPECT_TRUE(m_registry.RemoveValueKey(1, "a/b/c", false));
    EXPECT_FALSE(m_folder.Exists(file));
}

TEST_F(Registry, ReadsOnlyWhatHasTheRightTypeAndFits)
{
    ASSERT_TRUE(m_registry.Write(1, "k", "text", "hello") && m_registry.Write(1, "k", "raw", AsBytes("xyz")));

    STRING text;
    uint32_t number = 7;
    EXPECT_TRUE(m_registry.Read(1, "k", "text", text));
    EXPECT_FALSE(m_registry.Read(1, "k", "absent", text));
    EXPECT_EQ(text, "hello");
    EXPECT_FALSE(m_registry.Read(1, "k", "text", number));
    EXPECT_EQ(number, 7u);

    uint8_t small[2], enough[3];
    unsigned size = 0;
    // Too small a buffer fails but still reports the size needed, so a second call can bring
    // enough room.
    EXPECT_FALSE(m_registry.Read(1, "k", "raw", small, size));
    EXPECT_EQ(size, 3u);
    ASSERT_TRUE(m_registry.Read(1, "k", "raw", enough, size));
    EXPECT_EQ(AsText(enough), "xyz");
}

TEST_F(Registry, KeepsTheSoundStartOfADamagedFile)
{
    const char* file = "ZarnBrowser_1_k.conf";
    // The count at the start claims far more entries than follow, and the last entry breaks off.
    // Writing back keeps the one whole entry and sets the count to 1.
    m_folder.Write(file, "d\377\377\377\177" + m_entry + "u\1\0\0\0az"s);
    ASSERT_TRUE(m_registry.Open(1, "k", true) && m_registry.WriteToFile(1, "k"));
    EXPECT_EQ(m_folder.Read(file), "d\1\0\0\0"s + m_entry);
}

TEST_F(Registry, ReportsWhatItCannotOpenOrWrite)
{
    STRING text;
    EXPECT_FALSE(m_registry.Read(1, "k", "n", text));
    EXPECT_TRUE(m_log.Contains("CRegistry::Open - can not open config file ["));
    EXPECT_FALSE(m_registry.Write(0, "k", "n", 5u));
    // The registry does not create a missing folder; the write fails and is logged.
    EXPECT_FALSE(CRegistry(m_folder.Path("missing")).Write(1, "k", "n", 5u));
    EXPECT_TRUE(m_log.Contains("CRegistry::WriteToFile - can not write config file ["));
}

} // namespace
} // namespace zarn

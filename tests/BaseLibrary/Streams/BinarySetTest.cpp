/*
 * Pins the byte layout of the binary stream and its behaviour on damaged input. One struct with a
 * field of nearly every supported type is written and read in four layouts and compared with
 * literal bytes, then cut at every length. The remaining tests cover failed reads, lengths that
 * are too large, byte swapping, lenient conversion of numbers, nested sets and the packet form
 * with its length in front. The literals stand for data that other programs may hold, so they and
 * the code have to change together.
 */
#include "Base/BaseLibrary/Streams/BinarySet.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Streams/BinarySetForPacket.h"
#include "Base/BaseLibrary/Streams/StringSet.h"
#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/BaseLibrary/WholeFile.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace zarn {
namespace {

using namespace std::string_view_literals;

template <class T>
concept Streamable = requires(CParamSet& set, T value)
{
    set << value;
};
// The width of unsigned long depends on the platform, so it has to be wrapped in ULong. A pointer
// must be refused explicitly, since the language would otherwise convert it to bool.
static_assert(Streamable<int64_t> && !Streamable<unsigned long> && !Streamable<int*>);

CBinarySet Tagged(std::string_view bytes, bool swap = false, bool ansi = true)
{
    return CBinarySet(AsBytes(bytes), true, swap, ansi);
}

// Write and Read must name the fields in the same order, because the stream holds no field names.
// The defaults differ from the values in Sample, so a field that was skipped is noticed.
struct SEveryType {
    bool flag = false;
    char letter = 0;
    uint8_t byte = 0;
    int16_t signed16 = 0;
    uint16_t unsigned16 = 0;
    int32_t signed32 = 0;
    uint32_t unsigned32 = 0;
    uint32_t unsignedLong = 0;
    float single = 0;
    double real = 0;
    int64_t signed64 = 0;
    std::array<char, 2> array{};
    STRING text;
    // An empty string has to replace this text, otherwise a read that did nothing would pass.
    STRING empty = "not read";
    CGeneralID<1000> id;
    CBinarySet nested;

    bool operator==(const SEveryType&) const = default;

    void Write(CBinarySet& set) const
    {
        set << flag << letter << byte << signed16 << unsigned16 << signed32 << unsigned32 << ULong(unsignedLong);
        set << single << real << signed64;
        set.WriteArray(2, array.data(), false);
        set << text << empty << id << &nested;
    }

    void Read(CBinarySet& set)
    {
        set >> flag >> letter >> byte >> signed16 >> unsigned16 >> signed32 >> unsigned32 >> AsULong(unsignedLong);
        set >> single >> real >> signed64;
        set.ReadArray(2, array.data());
        set >> text >> empty >> id >> &nested;
    }
};

SEveryType Sample()
{
    return {true, 'Z', 200, -2, 258, -3, 260, 261, 1.0f, 2.0, 262, {'Q', 'R'}, "hi", "", {1000, 7}, Tagged("y\x09")};
}

// With tags, one letter precedes each value, and a string is a length under 'u' followed by 'a'
// for one byte per character or 't' for two. An empty string keeps its 't' but has no 'a'.
// Swapping reverses 16-bit and 32-bit integers, including lengths, so 258 is stored as 2 1 or 1 2.
// Floats, doubles and 64-bit integers keep their order.
struct SLayout {
    bool tagged, swap, ansi;
    std::string_view bytes;
};

// Octal escapes, because a hexadecimal one would swallow the tag behind it.
// clang-format off
constexpr SLayout kLayouts[] = {
    {true, false, true,
     "b\1" "cZ" "y\310" "s\376\377" "w\2\1" "d\375\377\377\377" "u\4\1\0\0" "o\5\1\0\0"
     "f\0\0\200\77" "l\0\0\0\0\0\0\0\100" "p\6\1\0\0\0\0\0\0" "aQR"
     "u\2\0\0\0" "ahi" "u\0\0\0\0" "d\350\3\0\0" "d\7\0\0\0"
     "d\1\0\0\0" "b\1" "b\1" "u\2\0\0\0" "iy\11"sv},
    {true, true, true,
     "b\1" "cZ" "y\310" "s\377\376" "w\1\2" "d\377\377\377\375" "u\0\0\1\4" "o\0\0\1\5"
     "f\0\0\200\77" "l\0\0\0\0\0\0\0\100" "p\6\1\0\0\0\0\0\0" "aQR"
     "u\0\0\0\2" "ahi" "u\0\0\0\0" "d\0\0\3\350" "d\0\0\0\7"
     "d\0\0\0\1" "b\1" "b\1" "u\0\0\0\2" "iy\11"sv},
    {true, false, false,
     "b\1" "cZ" "y\310" "s\376\377" "w\2\1" "d\375\377\377\377" "u\4\1\0\0" "o\5\1\0\0"
     "f\0\0\200\77" "l\0\0\0\0\0\0\0\100" "p\6\1\0\0\0\0\0\0" "aQR"
     "u\2\0\0\0" "th\0i\0" "u\0\0\0\0" "t" "d\350\3\0\0" "d\7\0\0\0"
     "d\1\0\0\0" "b\1" "b\1" "u\2\0\0\0" "iy\11"sv},
    {false, false, true,
     "\1" "Z" "\310" "\376\377" "\2\1" "\375\377\377\377" "\4\1\0\0" "\5\1\0\0"
     "\0\0\200\77" "\0\0\0\0\0\0\0\100" "\6\1\0\0\0\0\0\0" "QR"
     "\2\0\0\0" "hi" "\0\0\0\0" "\350\3\0\0" "\7\0\0\0"
     "\1\0\0\0" "\1" "\1" "\2\0\0\0" "y\11"sv},
};
// clang-format on

TEST(BinarySet, WritesAndReadsEveryTypeByteForByte)
{
    for (const auto& [tagged, swap, ansi, bytes] : kLayouts) {
        CBinarySet written(tagged, swap, ansi);
        Sample().Write(written);
        EXPECT_EQ(AsText(written.GetBytes()), bytes);

        // The reader gets the literal bytes, so it is tested independently of the writer.
        CBinarySet stored(AsBytes(bytes), tagged, swap, ansi);
        SEveryType values;
        values.Read(stored);
        EXPECT_EQ(values, Sample());
        EXPECT_TRUE(stored.IsAllRead() && !stored.IsWrongFormat());
    }
}

TEST(BinarySet, EveryTruncationEndsInTheWrongFormat)
{
    CLogCapture log;
    for (const auto& [tagged, swap, ansi, bytes] : kLayouts) {
        for (size_t size = 0; size < bytes.size(); ++size) {
            // Lenient reading converts between number types but must not invent missing bytes, so
            // both modes have to fail at every cut.
            for (const bool strict : {true, false}) {
                CBinarySet stored(AsBytes(bytes.substr(0, size)), tagged, swap, ansi);
                stored.SetStrictTypeCheck(strict);
                SEveryType().Read(stored);
                EXPECT_TRUE(stored.IsWrongFormat()) << size;
            }
        }
    }
}

TEST(BinarySet, AFailedReadKeepsItsTargetAndStopsLaterReadsUntilReset)
{
    CLogCapture log;
    CBinarySet set;
    set << 1.5f;
    // The stored value is a float, so reading an int fails and returns the fallback. Rewind does
    // not clear that failure, and even the matching type then gives its fallback. A clone has the
    // same bytes without the failure.
    EXPECT_EQ(set.Read(7), 7);
    set.Rewind();
    EXPECT_EQ(set.Read(2.0f), 2.0f);
    EXPECT_EQ(set.Clone()->Read(2.0f), 1.5f);
    set.Reset();
    EXPECT_EQ((set << 3).Read(7), 3);

    // Three of four bytes are present; the fallback comes back untouched, neither partly filled
    // nor swapped.
    EXPECT_EQ(Tagged("d\1\2\3", true).Read(7), 7);
}

// The first length, 0x80000001, counts characters of two bytes. Doubled, it is 0x100000002, which
// 32 bits cut down to 2, exactly the number of bytes left.
TEST(BinarySet, RefusesLengthsBeyondWhatRemains)
{
    CLogCapture log;
    // Doubled, or with the tag added, these lengths wrap in 32 bits.
    EXPECT_EQ(Tagged("u\1\0\0\200tx\0"sv, false, false).Read<STRING>("kept"), "kept");
    EXPECT_EQ(Tagged("u\376\377\377\377ax"sv).Read<STRING>("kept"), "kept");
    EXPECT_EQ(Tagged("ax").ReadArray(UINT32_MAX), nullptr);
    EXPECT_EQ(log.Count("CBinarySet::ReadArray - can not read by len."), 1);

    CBinarySet nested;
    // A nested set with an impossible length marks the outer set as failed.
    EXPECT_TRUE((Tagged("d\1\0\0\0b\1b\1u\377\377\377\377ix"sv) >> &nested).IsWrongFormat());

    // Eight bytes hold two items of four. The last count times 4 is 2 to the 64th, which would
    // wrap to 0 and seem to fit.
    EXPECT_TRUE(Tagged("12345678").CheckCount(2, 4));
    for (const int64_t count : {int64_t{3}, int64_t{-1}, int64_t{1} << 62})
        EXPECT_FALSE(Tagged("12345678").CheckCount(count, 4)) << count;

    CLogger::Instance()->SetMode(LOG_CONSOLE);
    CBinarySet limited = Tagged("u\2\0\0\0ahi"sv);
    // The limit is the first length refused, not the last one allowed.
    limited.SetWrongStringLength(2);
    EXPECT_EQ(limited.Read<STRING>("kept"), "kept");
    EXPECT_TRUE(log.Contains("over wrongLength. 2 >= 2"));
}

TEST(BinarySet, BareIntegersAreSwappedOnlyInASwappedStream)
{
    for (const bool swap : {false, true}) {
        CBinarySet set(AsBytes("\1\2\1\2\1\2\3\4\1\2\3\4\1\2\3\4"sv), false, swap, true);
        int16_t signed16 = 0;
        uint16_t unsigned16 = 0;
        int32_t signed32 = 0;
        uint32_t unsigned32 = 0;
        ULong unsignedLong;
        ASSERT_TRUE(set.Extract(signed16) && set.Extract(unsigned16) && set.Extract(signed32) &&
                    set.Extract(unsigned32) && set.Extract(unsignedLong.value));
        // The swap is a separate step after Extract and depends on how the set was made: the bytes
        // 1 2 give 0x0201 in a plain set and 0x0102 in a swapped one.
        set.SwapINT16(signed16);
        set.SwapUINT16(unsigned16);
        set.SwapINT32(signed32);
        set.SwapUINT32(unsigned32);
        set.SwapDWORD(unsignedLong);

        const uint32_t word = swap ? 0x01020304 : 0x04030201;
        EXPECT_EQ(signed16, swap ? 0x0102 : 0x0201) << swap;
        EXPECT_EQ(unsigned16, swap ? 0x0102 : 0x0201) << swap;
        EXPECT_EQ(signed32, int32_t(word)) << swap;
        EXPECT_EQ(unsigned32, word) << swap;
        EXPECT_EQ(unsignedLong.value, word) << swap;
    }
}

// Stores a value under its own type and reads it back as To. A result equal to the fallback means
// the conversion was refused.
template <class To, class From>
To ReadLeniently(From stored, To fallback = To())
{
    CBinarySet set(true, true, true);
    set.SetStrictTypeCheck(false);
    return (set << stored).Read(fallback);
}

TEST(BinarySet, ConvertsNumbersWhenLenient)
{
    CLogCapture log;
    EXPECT_EQ(ReadLeniently<int>(2.75f), 2);
    // The stored number is 2 to the 32nd plus 5, and only the low 32 bits remain. NaN gives 0 and
    // not the fallback, so it counts as a successful read.
    EXPECT_EQ(ReadLeniently<int>(4294967301.0), 5);
    EXPECT_EQ(ReadLeniently(NAN, 7), 0);
    // A char counts as unsigned here, so 0xF0 is 240 and not -16.
    EXPECT_EQ(ReadLeniently<int>('\xF0'), 240);
    EXPECT_EQ(ReadLeniently<uint8_t>(int16_t{-2}), 254);
    EXPECT_EQ(ReadLeniently<float>(ULong(258)), 258.0f);
    // Any part other than 0 makes it true; cutting 0.5 down to an integer first would give false.
    EXPECT_TRUE(ReadLeniently<bool>(0.5));
    EXPECT_EQ(log.Text(), "");

    // A stored 64-bit integer is not converted, and neither is a float when a double is wanted,
    // although a stored double can be read as an int.
    EXPECT_EQ(ReadLeniently(int64_t{1}, 7), 7);
    EXPECT_TRUE(log.Contains("CBinarySet::ExtractAnyNumber - this type is not a number type."));
    EXPECT_EQ(ReadLeniently(1.0f, 7.0), 7.0);
}

TEST(BinarySet, NestsTextAndEmptySetsWithTheirFlags)
{
    const CStringSet words("x y", false);
    const CBinarySet empty;
    CBinarySet outer;
    outer << &words << &empty;
    EXPECT_EQ(AsText(outer.GetBytes()), "d\1\0\0\0b\0b\1u\3\0\0\0ax yd\1\0\0\0b\1b\1u\0\0\0\0"sv);

    CStringSet readWords;
    CBinarySet untouched = Tagged("y\1");
    // The second set has length 0. Reading it moves the outer set forward and leaves the target's
    // former bytes in place.
    outer >> &readWords >> &untouched;
    EXPECT_EQ(readWords.Read<STRING>(), "x y");
    EXPECT_EQ(untouched, Tagged("y\1"));
    EXPECT_TRUE(outer.IsAllRead());
}

TEST(BinarySet, CarriesVersionsAndWholeAddresses)
{
    CBinarySet set;
    // With false the version is written and nothing returned. With true the stored version is
    // returned, not the one passed in, so a caller can tell old data from new.
    EXPECT_EQ(set.LoadSaveFormatVersion(false, "C3DCamera-v002"), "");
    // An address means something only within the running process.
    set.WritePointer(&set);
    EXPECT_EQ(set.LoadSaveFormatVersion(true, "C3DCamera-v003"), "C3DCamera-v002");
    EXPECT_EQ(set.ReadPointer<CBinarySet>(), &set);
}

TEST(BinarySetForPacket, PutsTheLengthOfTheRestInFront)
{
    const struct {
        bool swap, reserve;
        std::string_view bytes;
    } cases[] = {{false, true, "\3\0\0\0xyz"sv}, {true, true, "\0\0\0\3xyz"sv}, {true, false, "xyz"}};
    for (const auto& [swap, reserve, bytes] : cases) {
        CBinarySetForPacket packet(swap, true, reserve);
        packet.WriteArray(3, "xyz", false);
        // SetLength has to follow the last write. It counts the 3 bytes behind the reserved four,
        // in the byte order of the set, and does nothing when no room was reserved.
        packet.SetLength();
        EXPECT_EQ(AsText(packet.GetBytes()), bytes);
    }
}

} // namespace
} // namespace zarn

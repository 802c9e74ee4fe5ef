/*
 * Reads arbitrary bytes as a binary or a text stream, set up by the bits of the form. The seeds
 * are written from the same list of types that the reads follow, so writer and reader stay in step
 * when a type is added. Only this first record decides whether an input is accepted; the tokens,
 * the nested set and the array that come after it do not.
 */
#include "Base/BaseLibrary/Streams/BinarySet.h"
#include "Base/BaseLibrary/Streams/StringSet.h"
#include "tests/Fuzz/Targets/FuzzTarget.h"
#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/BaseLibrary/WholeFile.h"

namespace zarn::fuzz {
namespace {

enum FormBit : uint8_t { kText = 0x1, kTagged = 0x2, kSwapped = 0x4, kWide = 0x8, kLenient = 0x10 };

/// One value of every type.
template <class... Types>
struct SRecordOf {
    // The fold writes in the order of the list and yields the stream, which then takes the string;
    // Read has to keep this order.
    static void Write(CParamSet& set) { ((set << Types{1}), ...) << "text"; }

    /// Goes on after a value that is refused, so that every type meets every part of the stream.
    static bool Read(CParamSet& set)
    {
        bool sound = true;
        const auto read = [&](auto value) {
            const size_t remaining = set.GetRemainingSize();
            set >> value;
            // Should the count of bytes left wrap below zero, it would come out larger than before
            // and fail here.
            Demand(set.GetRemainingSize() <= remaining, "a read stays inside the stream");
            // The flag is noted before it is cleared; the other way round, each failure would be
            // lost.
            sound &= !set.IsWrongFormat();
            set.SetWrongFormat(false);
        };
        (read(Types{}), ...);
        read(STRING());
        return sound;
    }
};

using Record = SRecordOf<bool, char, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, float, double>;

/// Binary and text streams.
class CStreamTarget final : public CTarget {
    std::vector<SSeed> MakeSeeds() override
    {
        std::vector<SSeed> seeds;
        for (const uint8_t form : std::initializer_list<uint8_t>{0, kTagged, kTagged | kLenient, kSwapped | kWide}) {
            // kWide is passed negated, as in ReadBinary. Both have to build the set alike, or a
            // seed would not be read in the layout that it was written in.
            CBinarySet set(form & kTagged, form & kSwapped, !(form & kWide));
            Record::Write(set);
            // The copy is taken before the insertion, so the set receives the bare record and not
            // itself.
            const CBinarySet nested = set;
            set << &nested;
            seeds.push_back({form, AsText(set.GetBytes())});
        }
        for (const uint8_t form : std::initializer_list<uint8_t>{kText, kText | kTagged}) {
            CStringSet set((form & kTagged) != 0);
            Record::Write(set);
            set << "\"in quotes\"";
            seeds.push_back({form, set.GetText().c_str()});
        }
        return seeds;
    }

    bool Read(uint8_t form, const std::string& bytes) override
    {
        m_log.Clear();
        return form & kText ? ReadText(form, bytes) : ReadBinary(form, bytes);
    }

    static bool ReadText(uint8_t form, const std::string& bytes)
    {
        CStringSet set(bytes, form & kTagged);
        const bool sound = Record::Read(set);
        // The body is empty because Extract does the work, until it finds no further token.
        for (STRING token; set.Extract(token, true);) {
        }
        unsigned size = 0;
        set.GetDataAndSizeInByte(size, form & kWide);
        return sound;
    }

    static bool ReadBinary(uint8_t form, const std::string& bytes)
    {
        CBinarySet set(AsBytes(bytes), form & kTagged, form & kSwapped, !(form & kWide));
        set.SetStrictTypeCheck(!(form & kLenient));
        const bool sound = Record::Read(set);

        CBinarySet nested(form & kTagged, form & kSwapped, !(form & kWide));
        set >> &nested;
        Record::Read(nested);
        // The length comes from the stream too, so it can be as much as 4294967295 with only a few
        // bytes left.
        set.ReadArray(set.Read<uint32_t>());
        return sound;
    }

    CLogCapture m_log;
};

} // namespace

std::unique_ptr<CTarget> MakeStreamTarget()
{
    return std::make_unique<CStreamTarget>();
}

} // namespace zarn::fuzz

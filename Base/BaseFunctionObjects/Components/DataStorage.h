#pragma once

#include "Base/BaseFramework/Objects/Common.h"
#include "Base/BaseFramework/Objects/FunctionObject.h"
#include "Include/ParamSet.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

namespace zarn {

/// A bag of properties: named sections, each a stream that the storage owns, in the byte order of their names.
/// Objects are created from one and saved into one. Mostly a local variable; used by one thread at a time.
class CDataStorage final : public CFunctionObject, public CCommon {
public:
    using Sections = std::map<STRING, std::unique_ptr<CParamSet>, std::less<>>;

    explicit CDataStorage(CGlobalData* context = nullptr, int foid = FOID_DATA_STORAGE,
                          CDataStorage* /*properties*/ = nullptr)
        : CFunctionObject(foid), CCommon(context)
    {}
    /// Copies have the settings and a clone of each section, to be read from its start.
    explicit CDataStorage(const CDataStorage* source) : CDataStorage(*source) {}
    CDataStorage(const CDataStorage& source);
    CDataStorage& operator=(const CDataStorage& source);

    int GetFOID() const override { return FOID_DATA_STORAGE; }
    bool IsFOMember(int kind) const override { return kind == FOID_DATA_STORAGE; }

    // Sections

    /// With `lookupOnly`, the section or null; without, a fresh empty one in the place of any that was there.
    CParamSet* GetData(std::string_view key, bool lookupOnly);
    /// Stores a clone. False when the key is taken and not to be overwritten.
    bool InsertData(const STRING& key, const CParamSet* set, bool overwrite);
    bool DeleteData(std::string_view key);
    void Reset();
    void RewindAll();

    /// How SaveProperty starts: a fresh section with its version written.
    CParamSet& WriteSection(std::string_view key, const STRING& version);
    /// How LoadProperty starts: the section, with its version read. Null when it is absent or has been read.
    CParamSet* ReadSection(std::string_view key, STRING* version = nullptr);

    int GetTotalData() const { return static_cast<int>(m_sections.size()); }
    const Sections& GetSections() const { return m_sections; }
    void StartIteration();
    /// Empty after the last key.
    STRING GetNextStringKey();

    // A storage inside a stream: the number of sections, then the key and the nested set of each.

    bool SaveToParam(CParamSet* out) const;
    /// Adds to the sections that are there, and replaces none. False, and nothing is added, when a read fails.
    bool LoadFromParam(CParamSet* in);

    // The form of the sections that are made from now on

    void UseTypeChecker(bool tagged) { m_format.tagged = tagged; }
    void UseStringSet(char delimiter) { m_format.textDelimiter = delimiter; }
    void SwapByteOrder(bool swap) { m_format.swap = swap; }
    void UseAnsiString(bool ansi) { m_format.ansi = ansi; }
    void SetBinaryPoolSize(unsigned bytes) { m_format.poolSize = bytes; }

private:
    struct SFormat {
        bool tagged = true;
        bool swap = false;
        bool ansi = true;
        std::optional<char> textDelimiter; ///< Sections are binary without one.
        unsigned poolSize = 256;
    };

    CReferenceGuard<CFunctionObject> CloneBody() const override;
    std::unique_ptr<CParamSet> MakeSection() const;

    Sections m_sections;
    Sections::const_iterator m_cursor = m_sections.end();
    SFormat m_format;
};

} // namespace zarn

#pragma once

#include "Base/BaseLibrary/Streams/StringSet.h"

namespace zarn {

/// A write-only dump for people to read: a blank before each value, text in double quotes, a heading for each tag.
/// Every read is a failed check.
class CStringSetForFile : public CStringSet {
public:
    using CStringSet::CStringSet;

    void WriteTag(const STRING& tag) override;
    void ReadTag(STRING& tag) override;

protected:
    void WriteNumber(ParamType type, const void* value) override;
    void ReadNumber(ParamType type, void* value) override;
    void WriteText(const STRING& text) override;
    void ReadText(STRING& text) override;
};

} // namespace zarn

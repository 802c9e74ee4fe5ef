#pragma once

#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Streams/BinarySet.h"

#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace zarn {

/// Small named values, kept in one file for each pair of root key and sub key. The root key 0 is invalid.
/// Every operation reads the file afresh. Used by one thread; two instances that write one pair overwrite each other.
class CRegistry {
public:
    explicit CRegistry(const STRING& folder = "/etc") : m_folder(folder) {}

    /// Loads the pair's file, as far as it is sound. A missing file is an empty store, unless it `mustExist`.
    bool Open(int rootKey, const STRING& subKey, bool mustExist);
    bool WriteToFile(int rootKey, const STRING& subKey) const;
    /// Forgets the loaded values.
    void Reset() { m_values.clear(); }

    /// False, with the target unchanged, when the value is absent or of another type.
    bool Read(int rootKey, const STRING& subKey, const STRING& name, STRING& value);
    bool Read(int rootKey, const STRING& subKey, const STRING& name, uint32_t& value);
    /// The stored bytes of any value. False when they do not fit; `size` then tells how many there are.
    bool Read(int rootKey, const STRING& subKey, const STRING& name, std::span<uint8_t> buffer, unsigned& size);

    bool Write(int rootKey, const STRING& subKey, const STRING& name, const STRING& value);
    bool Write(int rootKey, const STRING& subKey, const STRING& name, uint32_t value);
    bool Write(int rootKey, const STRING& subKey, const STRING& name, std::span<const uint8_t> bytes);

    bool RemoveValue(int rootKey, const STRING& subKey, const STRING& name);
    /// Deletes the pair's file. Keys do not nest, so `recursive` is a failed check and removes no more.
    bool RemoveValueKey(int rootKey, const STRING& subKey, bool recursive) const;
    /// There is nothing to create: the first write makes the file.
    bool CreateKey(int /*rootKey*/, const STRING& /*subKey*/) const { return true; }
    /// Not supported: false after a failed check.
    bool GetAllKeys(int rootKey, const STRING& subKey, std::vector<STRING>& keys) const;

    static STRING GetSoftwarePath() { return "software\\"; }
    STRING MakeRegistryFilePath(int rootKey, STRING subKey) const;

private:
    CBinarySet* FindValue(int rootKey, const STRING& subKey, const STRING& name);
    bool StoreValue(int rootKey, const STRING& subKey, const STRING& name, const CBinarySet& value);

    STRING m_folder;
    std::map<STRING, CBinarySet> m_values;
};

} // namespace zarn

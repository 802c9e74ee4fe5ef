#pragma once

#include "Base/BaseLibrary/Core/String.h"

#include <cstddef>
#include <optional>
#include <vector>

struct lua_State;

namespace zarn {

/// A file of Lua assignments, read as data. It runs as text in a state of its own without libraries or literal
/// markers, and within limits of time and memory, so it can do nothing but set globals. Any thread.
class CLuaDataFile {
public:
    /// The elements of a list, each as text.
    using Record = std::vector<STRING>;

    /// Reads a plain or encoded file.
    explicit CLuaDataFile(const STRING& path);
    ~CLuaDataFile();

    CLuaDataFile(const CLuaDataFile&) = delete;
    CLuaDataFile& operator=(const CLuaDataFile&) = delete;

    /// When it is not, because the file is missing or has an error, there are no values.
    bool IsLoaded() const { return m_loaded; }

    std::optional<STRING> GetString(const STRING& global) const;
    std::optional<int> GetInteger(const STRING& global) const;
    /// The lists that a table holds under names, in no order. A named value that is no table gives an empty record.
    std::vector<Record> GetRecords(const STRING& global) const;

    /// The literal that reads back as `text`.
    static STRING Quote(const STRING& text);

private:
    static void* Allocate(void* self, void* block, size_t oldSize, size_t newSize);
    bool Run(const STRING& path);

    size_t m_memoryUsed = 0;
    size_t m_memoryLimit;
    lua_State* m_state;
    bool m_loaded;
};

} // namespace zarn

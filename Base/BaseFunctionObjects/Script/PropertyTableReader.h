#pragma once

struct lua_State;

namespace zarn {

class CDataStorage;
class CGlobalData;
class CLuaScriptManager;
class CParamSet;
class STRING;

/// Turns a script's property tables into streams: see docs/reference/script-basics.md. Private to this folder.
/// `table` is a stack index; a value that is no table reads as an empty one. False means that the tables nest too
/// deep, which ends the whole conversion: a table that holds itself twice would otherwise take for ever.
class CPropertyTableReader {
public:
    explicit CPropertyTableReader(const CLuaScriptManager& manager, int depth = 0);

    /// { "A", "B", A = { ... }, B = { ... } }
    bool ReadSections(int table, CDataStorage& storage);
    /// Makes a list the section `key`.
    bool ReadSection(int table, CDataStorage& storage, const STRING& key);
    bool ReadList(int table, CParamSet& set);

private:
    bool ReadElement(int element, CParamSet& set);
    bool ReadTypedElement(int element, CParamSet& set);
    bool ReadNestedStorage(int table, CParamSet& set);
    bool ReadPropertyScript(const STRING& path, CParamSet& set);
    void ReadColor(int element, CParamSet& set);
    void ReadPacketBytes(int element, CParamSet& set);
    int IntegerAt(int table, int position);

    lua_State* m_state;
    CGlobalData* m_context;
    int m_depth;
};

} // namespace zarn

// The saved form of a shader key: see docs/formats/shader-description.md.

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Numbers.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Include/ParamSet.h"
#include "Main/GraphicAPI/ShaderSource/ShaderInfo.h"

#include <bit>
#include <iterator>
#include <utility>

namespace zarn {
namespace {

// Stands at the head of each saved description. LoadCodes compares it as text, and a version that
// sorts before it selects the older layout of the codes.
constexpr const char* kVersion = "SShaderInfo-v001";

/// Before kVersion, the first slots were all stored, empty or not, and the others did not exist.
constexpr int kOldSlotCount = 15;

// An empty keyword marks a kind without a dialect type. `elementCount` is how many numbers an
// initial value has, and `integral` chooses whole numbers when it is written as text.
struct SVariableType {
    int elementCount;
    std::string_view keyword;
    bool integral;
};

/// Indexed by the material parameter kind. Booleans, images and texture ids have no type in the dialect.
constexpr SVariableType kVariableTypes[] = {
    {1, "INT", true}, {1, "FLOAT", false}, {1, "", true},          {3, "FLOAT3", false}, {4, "FLOAT4", false},
    {1, "", true},    {1, "", true},       {16, "MATRIX4", false}, {2, "FLOAT2", false},
};
constexpr int kVariableTypeCount = int(std::size(kVariableTypes));
// The row of FLOAT in kVariableTypes, used when a keyword or a stored number is unknown. Row
// numbers are what gets saved, so moving rows would change the meaning of existing data.
constexpr int kFloatType = 1;

// FLOAT4 gives 4. A keyword that is not in the table, such as MATRIX43, fails the check and is
// treated as FLOAT.
int FindTypeNumber(const STRING& keyword)
{
    int type = 0;
    while (type < kVariableTypeCount && keyword != kVariableTypes[type].keyword)
        ++type;
    return Verify(type < kVariableTypeCount) ? type : kFloatType;
}

std::vector<double> ParseInitialValue(STRING text, const SVariableType& type)
{
    if (type.elementCount == 1)
        return {text.ToDouble()};

    // "{1.0, 0.5, 0.0}" is stripped to "1.0,0.5,0.0" and split into three values. A wrong number
    // of values fails the check below, but they are still returned.
    std::vector<double> values;
    for (const std::string_view piece : SplitText(text.Replace("{", "").Replace("}", "").Replace(" ", ""), ','))
        values.push_back(ParseDouble(piece));
    Verify(std::ssize(values) == type.elementCount);
    return values;
}

// The reverse of ParseInitialValue: 1, 0.5 and 0 become "{1.000000,0.500000,0.000000}", and a
// single value gets no braces. "%f" keeps six decimals, so 0.0000001 turns into zero in the text,
// while the temporary data keep the number as read.
STRING FormatInitialValue(std::span<const double> values, const SVariableType& type)
{
    STRING text;
    for (const double value : values) {
        if (!text.empty())
            text += ',';
        text += type.integral ? STRING::Formatted("%d", WrapToInteger(value)) : STRING::Formatted("%f", value);
    }
    return values.size() > 1 ? "{" + text + "}" : text;
}

void SaveVariable(CParamSet& set, const SShaderVariable& variable)
{
    const int type = FindTypeNumber(variable.type);
    const std::vector<double> values = ParseInitialValue(variable.initialValue, kVariableTypes[type]);
    // LoadVariables reads in this same order: type, name, number of values, the values, array
    // size.
    set << type << variable.name << int(values.size());
    for (const double value : values)
        set << value;
    set << variable.arraySize;
}

// The result is used as an index into kVariableTypes, so it has to be in range whatever was
// stored.
int CheckTypeNumber(int type)
{
    if (Verify(type >= 0 && type < kVariableTypeCount))
        return type;
    LogDebug("SShaderInfo::LoadData - invalid paramType, so we consider it as FLOAT.");
    return kFloatType;
}

/// Always as many values as the type has: further ones are dropped, missing ones are 0.
std::vector<double> LoadInitialValues(CParamSet& set, const SVariableType& type)
{
    const int stored = set.Read<int>();
    if (!Verify(stored == type.elementCount))
        LogDebug("SShaderInfo::LoadData - totalInitValues is not same as total elements of original type.");

    std::vector<double> values(size_t(type.elementCount));
    // The stored count decides how many values are read, the type how many are kept. With 4 stored
    // for a FLOAT3 the fourth is read and dropped, so the next read begins at the array size; with
    // 2 stored the third stays 0. The format test ends the loop early on broken data, however
    // large the count.
    for (int i = 0; i < stored && !set.IsWrongFormat(); ++i) {
        const double value = set.Read<double>();
        if (i < type.elementCount)
            values[i] = value;
    }
    return values;
}

} // namespace

void SShaderInfo::SaveData(CParamSet* set) const
{
    if (!Verify(set))
        return;
    *set << kVersion << m_specPower << int(m_variables.size());
    for (const SShaderVariable& variable : m_variables)
        SaveVariable(*set, variable);

    *set << m_customMode << std::popcount(m_codeMask);
    // Writes slot and code in pairs, as many as the bit count written before them. With slots 0
    // and 6 filled the data are 2, 0, code, 6, code.
    for (int slot = 0; slot < kCustomCodeCount; ++slot) {
        if (HasCustomShaderCode(CustomCode(slot)))
            *set << slot << m_codes[slot];
    }
}

void SShaderInfo::LoadData(CParamSet* set, bool full)
{
    if (!Verify(set))
        return;
    Reset();
    m_simple = false;
    if (full)
        LoadSimpleFields(*set);
    // A header that announces no description ends the data. The variables are gone by now, but the
    // power, custom mode and codes of this key stay.
    if (m_simple)
        return;

    const STRING version = set->Read<STRING>();
    SetSpecPowerConstant(set->Read(m_specPower));
    LoadVariables(*set);
    *set >> m_customMode;
    // The codes follow the custom mode because storing them adjusts flags in the mode just read.
    LoadCodes(*set, version);
}

void SShaderInfo::LoadSimpleFields(CParamSet& set)
{
    STRING ignored;
    bool hasDescription = false;
    set >> ignored >> m_fields.materialBits >> m_fields.textureUsedBits >> m_fields.vertexData >>
        m_fields.bonesSkinned >> m_fields.calcMode >> m_fields.totalLight >> hasDescription;
    // The data say whether a description follows, which is the opposite of the simple mark.
    m_simple = !hasDescription;
}

void SShaderInfo::LoadVariables(CParamSet& set)
{
    // The count is not trusted: a variable exists once its name has been read.
    for (int remaining = set.Read<int>(); remaining > 0; --remaining) {
        const int storedType = set.Read<int>();
        const STRING name = set.Read<STRING>();
        // Tested before anything is stored, so broken data add neither a variable nor temporary
        // values.
        if (set.IsWrongFormat())
            return;

        const int typeNumber = CheckTypeNumber(storedType);
        const SVariableType& type = kVariableTypes[typeNumber];
        std::vector<double> values = LoadInitialValues(set, type);
        // The text is made from `values` before the next line moves them away, and the array size
        // is read last, as it was written.
        m_variables.push_back({type.keyword, name, FormatInitialValue(values, type), set.Read<int>()});
        // Grows together with m_variables, so one index serves both.
        m_tempData.push_back({typeNumber, std::move(values)});
    }
}

void SShaderInfo::LoadCodes(CParamSet& set, const STRING& version)
{
    m_codeMask = 0;
    m_codes.clear();
    // The older layout is a plain run of texts, one for each slot in order, with neither a count
    // nor slot numbers.
    if (version < kVersion) {
        for (int slot = 0; slot < kOldSlotCount; ++slot)
            SetCustomShaderCode(CustomCode(slot), set.Read<STRING>());
        return;
    }
    for (int remaining = set.Read<int>(); remaining > 0 && !set.IsWrongFormat(); --remaining) {
        const int slot = set.Read<int>();
        const STRING code = set.Read<STRING>();
        // A pair that was cut short is not stored. A slot number out of range is turned away by
        // SetCustomShaderCode.
        if (!set.IsWrongFormat())
            SetCustomShaderCode(CustomCode(slot), code);
    }
}

// The pointer leads into the key's own temporary data and is valid only until they are dropped or
// loaded again. `count` is written only when there are values to return.
const double* SShaderInfo::GetTempInitRealValues(int index, int& type, int& count) const
{
    type = 0;
    if (!Verify(index >= 0 && index < std::ssize(m_variables))) {
        LogDebug("SShaderInfo::GetTempInitRealValues - invalid index.");
        return nullptr;
    }
    // There is one entry for each variable or none at all, so the index checked against
    // m_variables fits here as well.
    if (m_tempData.empty())
        return nullptr;
    const SInitialValues& initial = m_tempData[index];
    type = initial.type;
    count = int(initial.values.size());
    return initial.values.data();
}

// With the name "codes", slot 6 becomes codes[6] = [[...]]. Lua's long brackets take line breaks
// and quotes as they are. A key without codes gives an empty text, without even the empty table.
STRING SShaderInfo::GetCustomShaderCodeForSave(const STRING& name) const
{
    STRING text = m_codeMask == 0 ? STRING() : STRING::Formatted("%s = {}\n", name.c_str());
    for (int slot = 0; slot < kCustomCodeCount; ++slot) {
        if (HasCustomShaderCode(CustomCode(slot)))
            text += STRING::Formatted("%s[%d] = [[%s]]\n", name.c_str(), slot, m_codes[slot].c_str());
    }
    return text;
}

STRING SShaderInfo::GetVariableCodeForSave(const STRING& name) const
{
    STRING text = m_variables.empty() ? STRING() : STRING::Formatted("%s = {}\n", name.c_str());
    for (const SShaderVariable& variable : m_variables) {
        // The initial value goes in without quotes, so Lua reads "{1.0,0.5}" as a table and "1.0"
        // as a number.
        text += STRING::Formatted("table.insert(%s, {MATERIAL_PARAM_Type=%d, varName=\"%s\", initValue=%s})\n",
                                  name.c_str(), FindTypeNumber(variable.type), variable.name.c_str(),
                                  variable.initialValue.c_str());
    }
    return text;
}

} // namespace zarn

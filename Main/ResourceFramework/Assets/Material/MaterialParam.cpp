/*
 * Binds material parameters to shader variables and moves them to and from a record, whose layout
 * follows from the format version. LoadData and SaveData handle the binding here and leave the
 * value to LoadValue and SaveValue of the concrete kind. CreateMaterialParam gives an unbound
 * object of the kind asked for, which LoadData can then fill. Reading and writing must keep the
 * same fields in the same order, as no field is given a name.
 */
#include "Main/ResourceFramework/Assets/Material/MaterialParam.h"

#include "Include/ParamSet.h"
#include "Main/ResourceFramework/Assets/Material/MaterialImageParam.h"
#include "Main/ResourceFramework/Assets/Material/MaterialTextureIDParam.h"
#include "Main/ResourceFramework/Assets/Material/MaterialValueParam.h"

#include <string_view>
#include <utility>

namespace zarn {
namespace {

constexpr const char* kRecordVersion = "3";

/// What early material files call the built-in variables.
constexpr std::pair<std::string_view, ShaderVarNames> kOldVarMap[] = {
    {"DefaultTexture", ShaderVarNames::DIFFUSE_TEXTURE},
    {"EnvTexture", ShaderVarNames::MIRROR_TEXTURE},
    {"EnvLevelTexture", ShaderVarNames::ENVIRONMENT_LEVEL_TEXTURE},
    {"SpecularLevelTexture", ShaderVarNames::SPECULAR_LEVEL_TEXTURE},
    {"NormalTexture", ShaderVarNames::NORMAL_TEXTURE},
    {"GlowTexture", ShaderVarNames::GLOW_TEXTURE},
    {"Lightmap", ShaderVarNames::LIGHT_TEXTURE},
    {"OpaTexture", ShaderVarNames::OPACITY_TEXTURE},
    {"totalAmbient", ShaderVarNames::AMBIENT_COLOR},
    {"totalDiffuse", ShaderVarNames::DIFFUSE_COLOR},
    {"totalSpecular", ShaderVarNames::SPECULAR_COLOR},
    {"mCamProj", ShaderVarNames::PROJECTION_MATRIX},
};

// "Lightmap" gives the name of LIGHT_TEXTURE; a name outside the table is returned unchanged.
STRING GetPresentName(const STRING& name)
{
    for (const auto& [oldName, variable] : kOldVarMap) {
        if (name == oldName)
            return GetShaderVarName(variable);
    }
    return name;
}

} // namespace

CMaterialParam::CMaterialParam(ShaderVarNames variable, const STRING& name, bool builtIn)
    : m_variable(variable), m_name(name)
{
    if (builtIn)
        BindToVariable(variable);
}

void CMaterialParam::BindToVariable(ShaderVarNames variable)
{
    m_builtIn = true;
    // A number from a record can be out of range, and the cast to the enum does not check it. The
    // parameter then counts as built in with kNoVariable and keeps the name it had, which Send
    // falls back to.
    m_variable = Verify(int(variable) >= 0 && int(variable) < kShaderVarCount) ? variable : kNoVariable;
    if (m_variable != kNoVariable)
        m_name = GetShaderVarName(m_variable);
}

void CMaterialParam::SetParamName(const STRING& name)
{
    m_name = GetPresentName(name);
    // Even a parameter that keeps its name has an old one translated, but its binding stays as it
    // was.
    if (HasFlag(kKeepsName))
        return;
    const std::optional<ShaderVarNames> variable = FindShaderVar(m_name);
    m_builtIn = variable.has_value();
    // With a custom name the number stays, so SaveData writes back the one that was read.
    m_variable = variable.value_or(m_variable);
}

Result CMaterialParam::SetUnkownData(int, const double*)
{
    Verify(false);
    return RESULT_FAIL;
}

Result CMaterialParam::LoadData(int version, CResourceManager* manager, CParamSet* set)
{
    if (!Verify(set))
        return RESULT_INVALID_CALL;

    const MaterialLayout layout = GetMaterialLayout(version);
    STRING recordVersion;
    if (layout == MaterialLayout::FORMAT_OF_2009_08_28) {
        *set >> recordVersion >> m_builtIn;
        m_variable = ShaderVarNames(set->Read<int>());
        // A built-in binding has no name in this layout, so the next field is already the value.
        if (m_builtIn)
            BindToVariable(m_variable);
        else
            *set >> m_name;
    } else {
        // Must be cleared here: SetParamName returns early for kKeepsName and would leave the
        // state of an earlier binding.
        m_builtIn = false;
        m_variable = ShaderVarNames(set->Read<int>());
        SetParamName(set->Read<STRING>());
    }

    if (!HasFlag(kNotSaved))
        LoadValue(layout, recordVersion, manager, *set);
    // Errors are looked for once, after the last read, so a failed load can leave the parameter
    // partly overwritten.
    return set->IsWrongFormat() ? RESULT_FAIL : RESULT_OK;
}

Result CMaterialParam::SaveData(int version, CParamSet* set) const
{
    if (!Verify(set))
        return RESULT_INVALID_CALL;

    const MaterialLayout layout = GetMaterialLayout(version);
    const bool isNewest = layout == MaterialLayout::FORMAT_OF_2009_08_28;
    if (isNewest)
        *set << kRecordVersion << m_builtIn;
    *set << int(m_variable);
    // Versions 1, 2, 3 and 5 store no built-in flag, so their reader needs the name to find the
    // variable again.
    if (!isNewest || !m_builtIn)
        *set << m_name;

    if (!HasFlag(kNotSaved))
        SaveValue(layout, *set);
    return RESULT_OK;
}

// The type is a plain int, so it can be a number straight from a record: 8 gives a
// CMaterialFloat2Param, while 9 or -1 gives null.
std::unique_ptr<CMaterialParam> CMaterialParamFactory::CreateMaterialParam(int type)
{
    switch (type) {
    case MATERIAL_PARAM_INT:
        return std::make_unique<CMaterialIntParam>();
    case MATERIAL_PARAM_FLOAT:
        return std::make_unique<CMaterialFloatParam>();
    case MATERIAL_PARAM_BOOLEAN:
        return std::make_unique<CMaterialBooleanParam>();
    case MATERIAL_PARAM_FLOAT3:
        return std::make_unique<CMaterialFloat3Param>();
    case MATERIAL_PARAM_FLOAT4:
        return std::make_unique<CMaterialFloat4Param>();
    case MATERIAL_PARAM_IMAGE:
        return std::make_unique<CMaterialImageParam>();
    case MATERIAL_PARAM_TEXTURE_ID:
        return std::make_unique<CMaterialTextureIDParam>();
    case MATERIAL_PARAM_MATRIX:
        return std::make_unique<CMaterialMatrixParam>();
    case MATERIAL_PARAM_FLOAT2:
        return std::make_unique<CMaterialFloat2Param>();
    default:
        Verify(false);
        return nullptr;
    }
}

} // namespace zarn

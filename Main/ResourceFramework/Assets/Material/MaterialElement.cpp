/*
 * Keeps the parameters of one material element sorted by name and runs the work that all kinds
 * share: copying, comparing, applying, and reading and writing the record. Lookup and insertion
 * both use a binary search, so names must stay unique and must not change in a way that breaks the
 * order while a parameter is in the list. Texture flags are gathered from the parameters when one
 * is inserted or deleted and again after the first complete Apply. Kinds add their own data
 * through the virtual functions that loading and saving call after the parameters.
 */
#include "Main/ResourceFramework/Assets/Material/MaterialElement.h"

#include "Include/ParamSet.h"
#include "Main/GraphicAPI/Device/ShaderData.h"

#include <algorithm>

namespace zarn {
namespace {

constexpr int kFormatWithSubVersion = 4;
constexpr const char* kSubVersion = "2";

// The colours that InsertParam marks as optional, so that Apply still succeeds when the shader
// does not take them.
bool IsLightColor(const CMaterialParam& param)
{
    return param.IsNamedAfter(ShaderVarNames::AMBIENT_COLOR) || param.IsNamedAfter(ShaderVarNames::DIFFUSE_COLOR) ||
           param.IsNamedAfter(ShaderVarNames::SPECULAR_COLOR);
}

} // namespace

CMaterialElement::CMaterialElement(CResourceManager* manager, const CMaterialElement& other)
    : m_bit(other.m_bit), m_textureFlags(other.m_textureFlags)
{
    // m_appliedOnce is not copied. The copy starts at false and gathers its texture flags anew
    // after its own first complete Apply.
    m_params.reserve(other.m_params.size());
    for (const auto& param : other.m_params)
        m_params.push_back(param->Clone(manager));
}

std::unique_ptr<CMaterialElement> CMaterialElement::Clone(CResourceManager* manager) const
{
    // This makes a plain CMaterialElement. A kind has to override Clone, or its copy would lose
    // its virtual functions and the data beside the parameters.
    return std::make_unique<CMaterialElement>(manager, *this);
}

bool CMaterialElement::IsEqual(const CMaterialElement* other) const
{
    // Both lists are sorted by name, so comparing them pairwise does not depend on the order of
    // insertion. Data beside the parameters, such as a lightmap's name, plays no part.
    return other && std::ranges::equal(m_params, other->m_params, [](const auto& a, const auto& b) {
               return a->GetParamName() == b->GetParamName() && a->IsEqual(b.get());
           });
}

// Parameters

CMaterialElement::Params::const_iterator CMaterialElement::FindPlace(const STRING& name) const
{
    // Gives the first parameter whose name is not less than the given one, or the end. That is
    // where a new name belongs, but it need not be a match, so Find compares again.
    return std::ranges::partition_point(m_params, [&](const auto& param) { return param->GetParamName() < name; });
}

CMaterialParam* CMaterialElement::Find(const STRING& name) const
{
    const auto place = FindPlace(name);
    return place != m_params.end() && (*place)->GetParamName() == name ? place->get() : nullptr;
}

const CMaterialParam* CMaterialElement::GetMaterialParam(const STRING& name) const
{
    return Find(name);
}

CMaterialParam* CMaterialElement::GetMaterialParamForModification(const STRING& name)
{
    return Find(name);
}

Result CMaterialElement::InsertParam(std::unique_ptr<CMaterialParam> param)
{
    if (!Verify(param))
        return RESULT_FAIL;
    if (!Verify(!Find(param->GetParamName())))
        return RESULT_EXISTS;

    // Everything that needs the parameter, including the search for its place, comes before the
    // move. A parameter that is refused above is destroyed on return, as it was passed by value.
    MergeTextureFlags(*param);
    if (IsLightColor(*param))
        param->SetFlag(CMaterialParam::kOptional);
    const auto place = FindPlace(param->GetParamName());
    m_params.insert(place, std::move(param));
    return RESULT_OK;
}

Result CMaterialElement::InsertParam(CResourceManager* manager, const CMaterialParam& param)
{
    return InsertParam(param.Clone(manager));
}

Result CMaterialElement::DeleteParam(const STRING& name)
{
    if (!Verify(Find(name)))
        return RESULT_NOT_HANDLED;
    m_params.erase(FindPlace(name));
    // The flags are gathered again from scratch: another parameter may have the same flag, so
    // those of the deleted one cannot simply be cleared.
    CheckTextureFlag();
    return RESULT_OK;
}

Result CMaterialElement::DeleteParam(ShaderVarNames variable)
{
    return DeleteParam(GetShaderVarName(variable));
}

void CMaterialElement::MergeTextureFlags(const CMaterialParam& param)
{
    for (const TextureProp flag : {TEXTURE_ALPHA, TEXTURE_TWO_SIDED, TEXTURE_PREMULTIPLIED}) {
        if (param.IsSetTextureProp(flag))
            m_textureFlags |= flag;
    }
}

void CMaterialElement::CheckTextureFlag()
{
    m_textureFlags = 0;
    for (const auto& param : m_params)
        MergeTextureFlags(*param);
}

void CMaterialElement::DoSomethingAfterLoaded()
{
    m_appliedOnce = true;
    CheckTextureFlag();
}

Result CMaterialElement::Apply(CResourceManager* manager, CShaderData* shader, SResourceStatusData*)
{
    bool complete = true;
    for (const auto& param : m_params) {
        // A program need not use every variable: custom code may well not sample a map.
        const Result result = param->SetDataOnDevice(manager, shader);
        // The loop goes on after a failure so that the remaining parameters are still set. A
        // variable that the program does not use, or an optional parameter, does not make the
        // element incomplete.
        if (IsFailed(result) && result != RESULT_NOT_HANDLED && !param->HasFlag(CMaterialParam::kOptional))
            complete = false;
    }
    if (!complete)
        return RESULT_FAIL;

    // This has to come before the bits are passed on, because GetAllMaterialBits may depend on the
    // texture flags, as it does for a diffuse map with alpha.
    if (!m_appliedOnce)
        DoSomethingAfterLoaded();
    if (shader)
        shader->SetFlag(GetAllMaterialBits());
    return RESULT_OK;
}

// The same for each parameter

void CMaterialElement::LoadDataOnDevice(const STRING& folder, CResourceManager* manager)
{
    // One parameter's failure does not keep the others from loading. Optimize and
    // ToolConvertToMoonwickBin stop at the first failure instead, with the earlier parameters
    // already processed.
    for (const auto& param : m_params)
        Verify(IsSucceeded(param->LoadDataOnDevice(folder, manager)));
}

void CMaterialElement::RefreshTexture(CResourceManager* manager)
{
    for (const auto& param : m_params)
        param->RefreshTexture(manager);
}

void CMaterialElement::GatherResourceFiles(FileMap& files, const STRING& folder, CResourceManager* manager) const
{
    for (const auto& param : m_params)
        param->GatherResourceFiles(files, folder, manager);
}

Result CMaterialElement::Optimize(CResourceManager* manager, const STRING& extension, const STRING& folder)
{
    for (const auto& param : m_params) {
        if (const Result result = param->Optimize(manager, extension, folder); IsFailed(result))
            return result;
    }
    return RESULT_OK;
}

Result CMaterialElement::ToolConvertToMoonwickBin(CResourceManager* manager)
{
    for (const auto& param : m_params) {
        if (const Result result = param->ToolConvertToMoonwickBin(manager); IsFailed(result))
            return result;
    }
    return RESULT_OK;
}

// The record

Result CMaterialElement::LoadData(int version, CResourceManager* manager, CParamSet* set)
{
    if (!Verify(set))
        return RESULT_FAIL;

    const STRING subVersion = version == kFormatWithSubVersion ? set->Read<STRING>() : STRING();
    const auto count = set->Read<uint32_t>();
    if (!set->CheckCount(count))
        return RESULT_FAIL;
    for (uint32_t i = 0; i < count; ++i) {
        if (!Verify(IsSucceeded(LoadParam(version, manager, *set))))
            return RESULT_FAIL;
    }
    LoadDataOthers(subVersion, *set);
    return set->IsWrongFormat() ? RESULT_FAIL : RESULT_OK;
}

Result CMaterialElement::LoadParam(int version, CResourceManager* manager, CParamSet& set)
{
    std::unique_ptr<CMaterialParam> param = CMaterialParamFactory::CreateMaterialParam(set.Read<int>());
    if (!param)
        return RESULT_FAIL;
    // The flag is set before loading so that it is already there when the parameter reads its
    // record.
    if (m_bit == MATERIAL_USER_PARAMS)
        param->SetFlag(CMaterialParam::kKeepsName);

    const Result result = param->LoadData(version, manager, &set);
    // A parameter that the kind drops has still been read in full, so the set stands at the next
    // one. The result of the insertion is not passed on: of two parameters with the same name the
    // first stays and loading continues.
    if (IsSucceeded(result) && KeepsParam(*param))
        InsertParam(std::move(param));
    return result;
}

Result CMaterialElement::SaveData(int version, CParamSet* set) const
{
    if (!Verify(set))
        return RESULT_FAIL;

    const STRING subVersion = version == kFormatWithSubVersion ? kSubVersion : "";
    if (!subVersion.empty())
        *set << subVersion;
    *set << uint32_t(m_params.size());
    set->WriteTag("");
    for (const auto& param : m_params) {
        *set << int(param->GetParamType());
        param->SaveData(version, set);
        set->WriteTag("");
    }
    // LoadData reads this part after the parameters too, and the same sub-version must decide on
    // both sides what it holds.
    SaveDataOthers(subVersion, *set);
    return RESULT_OK;
}

} // namespace zarn

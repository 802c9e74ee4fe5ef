/*
 * Keeps a material as a list of elements sorted by their bits, edits that list, and passes image
 * requests, file gathering and conversion on to the elements. m_allBits can be wider than the bits
 * of the elements themselves, because an element may bring others along. MergeAlphaImages has to
 * run while the images are still unbound; LoadDataOnDevice then requests them once. Setters that
 * put in another texture or element reset m_lastReady, so that the next draw asks the elements
 * again, and a new shader description clears m_programs. CheckForDeviceLost goes further and
 * restarts the wait of the first draw.
 */
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"

#include "Main/GraphicAPI/ShaderSource/ShaderInfo.h"
#include "Main/ResourceFramework/Assets/Geometry/EnvironmentMapData.h"
#include "Main/ResourceFramework/Assets/Material/MaterialElements.h"
#include "Main/ResourceFramework/Assets/Material/MaterialImageParam.h"
#include "Main/ResourceFramework/Assets/Material/MaterialTextureIDParam.h"
#include "Main/ResourceFramework/Assets/Material/MaterialValueParam.h"

#include <algorithm>
#include <utility>

namespace zarn {
namespace {

using enum ShaderVarNames;

constexpr CVector4 kDefaultColor{1.0f, 1.0f, 1.0f, 1.0f};

// Lets a lookup be chained: a missing element and a missing parameter both end as null, so the
// caller tests once.
template <class T>
T* FindParamIn(CMaterialElement* element, ShaderVarNames variable)
{
    return element ? element->FindParam<T>(variable) : nullptr;
}

} // namespace

CMaterialData::CMaterialData() = default;

CMaterialData::CMaterialData(const STRING& name) : m_name(name) {}

// Draw state such as m_programs, m_usedBits and m_builtOnce is not copied, so the copy builds its
// own programs and does its own first wait. Masking m_allBits also drops bits that a kept element
// brought along but `bitMask` leaves out.
CMaterialData::CMaterialData(CResourceManager* manager, const CMaterialData& other, uint32_t bitMask)
    : m_allBits(other.m_allBits & bitMask),
      m_hosts(other.m_hosts),
      m_onDevice(other.m_onDevice),
      m_name(other.m_name),
      m_folder(other.m_folder)
{
    // Until its source is on the device an image's name is not resolved, and must not be requested.
    for (const auto& element : other.m_elements) {
        // The source list is sorted, so appending keeps the order that the lower_bound in
        // InsertMaterialElementDirectly depends on.
        if (element->GetMaterialBit() & bitMask)
            m_elements.push_back(element->Clone(m_onDevice || m_folder.empty() ? manager : nullptr));
    }
    SetShaderInfo(other.GetShaderInfo(), other.GetCustomElement());
}

CMaterialData::~CMaterialData() = default;

void CMaterialData::TakeAllDataFrom(CMaterialData& other)
{
    // Without this, ResetAllElement would destroy the very elements that are to be taken.
    if (this == &other)
        return;
    ResetAllElement();
    m_name = other.m_name;
    m_folder = other.m_folder;
    // This list has just been emptied, so the swap is also what leaves `other` without elements.
    m_elements.swap(other.m_elements);
    m_allBits = std::exchange(other.m_allBits, 0);
    m_hosts = std::exchange(other.m_hosts, {});
    m_onDevice = std::exchange(other.m_onDevice, false);
    // What `other` remembers of its last draw describes elements that it no longer has.
    other.CheckForDeviceLost();
    // The custom shader is copied, not moved: `other` keeps its own. This also drops programs that
    // were built from the former code.
    SetShaderInfo(other.GetShaderInfo(), other.GetCustomElement());
}

// Compares the bits first, then each element with its counterpart, then the shader descriptions,
// of which both or neither must exist. Name and folder do not count.
bool CMaterialData::IsEqual(const CMaterialData* other) const
{
    if (!Verify(other) || m_allBits != other->m_allBits)
        return false;
    for (const auto& element : m_elements) {
        if (!element->IsEqual(other->FindElement(element->GetMaterialBit())))
            return false;
    }
    if (m_shaderInfo && other->m_shaderInfo)
        return *m_shaderInfo == *other->m_shaderInfo;
    return !m_shaderInfo && !other->m_shaderInfo;
}

void CMaterialData::SetPath(const STRING& folder)
{
    // Images that have been requested are not touched. After LoadDataOnDevice, a new folder
    // matters to copies, GatherResourceFiles and Optimize, but no longer to this material's own
    // request.
    m_folder = folder;
    m_folder.AppendStringAtLastIfNot("/");
}

// Elements

CMaterialElement* CMaterialData::FindElement(uint32_t bit) const
{
    // The match is exact: a mask of several bits finds nothing, and neither does a bit that
    // another element merely brought along, although HasMaterialElement says true for that one.
    for (const auto& element : m_elements) {
        if (element->GetMaterialBit() == bit)
            return element.get();
    }
    return nullptr;
}

Result CMaterialData::InsertMaterialElementDirectly(std::unique_ptr<CMaterialElement> element)
{
    if (!Verify(element))
        return RESULT_FAIL;
    m_allBits |= element->GetAllMaterialBits();
    m_lastReady.reset();

    const MaterialBit bit = element->GetMaterialBit();
    // Finds the first element whose bit is not smaller. With bits 1 and 4 in the list, a new 2
    // goes in front of the 4, while a new 4 replaces the old one, so a bit never occurs twice.
    const auto place = std::ranges::lower_bound(m_elements, bit, {}, &CMaterialElement::GetMaterialBit);
    if (place != m_elements.end() && (*place)->GetMaterialBit() == bit)
        *place = std::move(element);
    else
        m_elements.insert(place, std::move(element));
    return RESULT_OK;
}

Result CMaterialData::DeleteMaterialElement(MaterialBit bit)
{
    const auto element = std::ranges::find(m_elements, bit, &CMaterialElement::GetMaterialBit);
    if (element == m_elements.end())
        return RESULT_NOT_HANDLED;
    // The bits it brought along go with it, unless another element brings them too.
    m_allBits &= ~(*element)->GetAllMaterialBits();
    // The bits had to be read before this, as erasing destroys the element.
    m_elements.erase(element);
    m_lastReady.reset();
    // Say the deleted element has bit 1 and brings 2, and another has bit 4 and also brings 2.
    // Bits 1 and 2 were cleared above, and the other element now restores 2. The mask with ~bit
    // keeps 1 out even if a remaining element brings it.
    for (const auto& other : m_elements)
        m_allBits |= other->GetAllMaterialBits() & ~bit;
    return RESULT_OK;
}

// Name and folder stay. With m_onDevice false again, elements that are put in afterwards can be
// requested by LoadDataOnDevice.
void CMaterialData::ResetAllElement()
{
    m_elements.clear();
    m_allBits = 0;
    m_hosts = {};
    m_onDevice = false;
    ResetCustomShader();
    CheckForDeviceLost();
}

// Example with glow, diffuse, opacity and specular images: opacity goes into the glow image, which
// marks both as used. Diffuse with opacity is then refused, but diffuse with specular level
// succeeds. The result is m_hosts.opacity = MATERIAL_GLOW and m_hosts.specularLevel =
// MATERIAL_DIFFUSE.
void CMaterialData::MergeAlphaImages()
{
    struct SPair {
        MaterialBit target;
        ShaderVarNames targetVariable;
        MaterialBit source;
        ShaderVarNames sourceVariable;
        uint32_t SAlphaHosts::*hosts;
    };
    // In the order of preference: an image carries one map, and a map is carried once.
    static constexpr SPair kPairs[] = {
        {MATERIAL_GLOW, GLOW_TEXTURE, MATERIAL_OPACITY, OPACITY_TEXTURE, &SAlphaHosts::opacity},
        {MATERIAL_DIFFUSE, DIFFUSE_TEXTURE, MATERIAL_OPACITY, OPACITY_TEXTURE, &SAlphaHosts::opacity},
        {MATERIAL_DIFFUSE, DIFFUSE_TEXTURE, MATERIAL_ENVIRONMENT, ENVIRONMENT_LEVEL_TEXTURE,
         &SAlphaHosts::environmentLevel},
        {MATERIAL_DIFFUSE, DIFFUSE_TEXTURE, MATERIAL_CUBE, ENVIRONMENT_LEVEL_TEXTURE, &SAlphaHosts::environmentLevel},
        {MATERIAL_BUMP, NORMAL_TEXTURE, MATERIAL_SPECULAR, SPECULAR_LEVEL_TEXTURE, &SAlphaHosts::specularLevel},
        {MATERIAL_DIFFUSE, DIFFUSE_TEXTURE, MATERIAL_SPECULAR, SPECULAR_LEVEL_TEXTURE, &SAlphaHosts::specularLevel},
        {MATERIAL_BUMP, NORMAL_TEXTURE, MATERIAL_ENVIRONMENT, ENVIRONMENT_LEVEL_TEXTURE,
         &SAlphaHosts::environmentLevel},
        {MATERIAL_BUMP, NORMAL_TEXTURE, MATERIAL_CUBE, ENVIRONMENT_LEVEL_TEXTURE, &SAlphaHosts::environmentLevel},
    };

    m_hosts = {};
    uint32_t used = 0;
    for (const SPair& pair : kPairs) {
        // The host is noted under the map it carries, so that WithAlphaHosts can add it to a draw
        // that asks for the map alone.
        if (IsSucceeded(SetAlphaImage(pair.target, pair.source, pair.targetVariable, pair.sourceVariable, used)))
            m_hosts.*pair.hosts |= pair.target;
    }
}

Result CMaterialData::SetAlphaImage(MaterialBit target, MaterialBit source, ShaderVarNames targetVariable,
                                    ShaderVarNames sourceVariable, uint32_t& used)
{
    // Both ends are tested, since a host has one alpha channel and a map that has moved must not
    // move again.
    if (used & (target | source))
        return RESULT_EXISTS;
    auto* targetParam = FindParamIn<CMaterialImageParam>(FindElement(target), targetVariable);
    auto* sourceParam = FindParamIn<CMaterialImageParam>(FindElement(source), sourceVariable);
    if (!targetParam || !sourceParam)
        return RESULT_FAIL;

    CTextureProxy& host = targetParam->GetTextureProxy();
    const CTextureProxy& map = sourceParam->GetTextureProxy();
    // The alpha map's name is part of what the host requests, so setting it after binding would
    // come too late.
    Verify(!host.IsBound() && !map.IsBound());
    // Set before the name is tested, so a map without a file is switched off too. Such a pair
    // still fails, and leaves both elements free for later pairs.
    sourceParam->SetFlag(CMaterialParam::kInactive);
    if (map.GetFileName().empty())
        return RESULT_FAIL;

    SImageProp& properties = host.GetImagePropForModification();
    properties.alphaMapName = map.GetFileName();
    // The map's x ratio travels in the host's w: a map with ratio.x 0.5 gives the host ratio.w
    // 0.5, and the host's x, y and z stay its own.
    properties.ratio.w = map.GetImageProp().ratio.x;
    // Only for opacity. A draw takes a diffuse image with this flag as a host of opacity, which a
    // level map in the same channel must not cause.
    if (source == MATERIAL_OPACITY)
        properties.props.SetFlag(TEXTURE_ALPHA);
    host.SetMergedMaterialBit(source);
    used |= target | source;
    return RESULT_OK;
}

// Custom shader

void CMaterialData::SetShaderInfo(const SShaderInfo* description, const CMaterialElement* element)
{
    // The copy is complete before the old description is released, which is why the argument may
    // be this material's own. The same holds for the element below.
    m_shaderInfo = description ? std::make_unique<SShaderInfo>(*description) : nullptr;
    m_customElement = element ? element->Clone(nullptr) : nullptr;
    // A program's key holds nothing of the custom code, so an old entry would still match and be
    // drawn with the former shader.
    m_programs.clear();
}

void CMaterialData::ResetCustomShader()
{
    SetShaderInfo(nullptr, nullptr);
}

void CMaterialData::CreateCustomShaderParams()
{
    if (!m_shaderInfo)
        return;
    const std::span<const SShaderVariable> variables = m_shaderInfo->GetVariables();
    // Without variables the element stays null, and SetMaterial then skips it.
    m_customElement = variables.empty() ? nullptr : std::make_unique<CMaterialElement>();

    for (size_t i = 0; i < variables.size(); ++i) {
        int type = 0;
        int count = 0;
        const double* values = m_shaderInfo->GetTempInitRealValues(int(i), type, count);
        auto param = Verify(values) ? CMaterialParamFactory::CreateMaterialParam(type) : nullptr;
        // A variable without values or of an unknown type is passed over, and the others still get
        // their parameters.
        if (!param)
            continue;
        param->SetParamName(variables[i].name);
        Verify(IsSucceeded(param->SetUnkownData(count, values)));
        m_customElement->InsertParam(std::move(param));
    }
}

// Textures

Result CMaterialData::LoadDataOnDevice(CResourceManager* manager)
{
    if (m_onDevice)
        return RESULT_OK;
    for (const auto& element : m_elements)
        element->LoadDataOnDevice(m_folder, manager);
    // Set whatever the elements returned. Whether a texture has arrived is found out at each draw,
    // not here.
    m_onDevice = true;
    return RESULT_OK;
}

void CMaterialData::CheckForDeviceLost()
{
    // Zero makes HasOpacity answer true again until the next draw. m_programs is kept: UseProgram
    // drops an entry when the device no longer finds its shader.
    m_usedBits = 0;
    m_changeTime.reset();
    m_lastReady.reset();
    m_builtOnce = false;
}

bool CMaterialData::SetMirrorTexture(MaterialBit bit, const CGeneralID<1>& texture)
{
    CMaterialElement* element = FindElement(bit);
    if (!element)
        return false;
    auto* mirror = element->FindParam<CMaterialTextureIDParam>(MIRROR_TEXTURE);
    if (!Verify(mirror))
        return false;
    mirror->SetTextureID(texture);
    m_lastReady.reset();
    return true;
}

void CMaterialData::SetLightmap(const CGeneralID<1>& texture, float intensity, bool withOffset)
{
    CMaterialElement* element = FindElement(MATERIAL_LIGHTMAP);
    if (!element) {
        // The insertion updates m_allBits and resets m_lastReady itself, hence the early return.
        InsertMaterialElementDirectly(std::make_unique<CMaterialLightmapData>(texture, intensity, withOffset));
        return;
    }
    if (auto* param = element->FindParam<CMaterialTextureIDParam>(LIGHT_TEXTURE); Verify(param))
        param->SetTextureID(texture);
    if (auto* param = element->FindParam<CMaterialFloatParam>(LIGHTMAP_INTENSITY); Verify(param))
        param->SetCurrentValue(intensity);
    m_lastReady.reset();
}

Result CMaterialData::ReplaceImage(const CGeneralID<1>& from, const CGeneralID<1>& to)
{
    auto* param = FindParamIn<CMaterialTextureIDParam>(FindElement(MATERIAL_DIFFUSE), DIFFUSE_TEXTURE);
    if (!param || param->GetTextureID() != from)
        return RESULT_NOT_HANDLED;
    param->SetTextureID(to);
    m_lastReady.reset();
    return RESULT_OK;
}

void CMaterialData::RefreshTexture(CResourceManager* manager)
{
    // m_builtOnce stays as it is, so a material that has been drawn goes on with whatever is ready
    // instead of waiting again.
    m_lastReady.reset();
    for (const auto& element : m_elements) {
        if (element->GetMaterialBit() != MATERIAL_LIGHTMAP)
            element->RefreshTexture(manager);
    }
}

void CMaterialData::GatherResourceFiles(FileMap& files, CResourceManager* manager) const
{
    for (const auto& element : m_elements)
        element->GatherResourceFiles(files, m_folder, manager);
}

void CMaterialData::Optimize(CResourceManager* manager, const STRING& extension)
{
    for (const auto& element : m_elements)
        element->Optimize(manager, extension, m_folder);
}

Result CMaterialData::ToolConvertToMoonwickBin(CResourceManager* manager)
{
    for (const auto& element : m_elements) {
        // Stops at the first failure. Elements before it have been converted by then and are not
        // put back.
        if (const Result result = element->ToolConvertToMoonwickBin(manager); IsFailed(result))
            return result;
    }
    return RESULT_OK;
}

// Queries

CVector4 CMaterialData::GetColor(MaterialBit bit, ShaderVarNames variable) const
{
    const CMaterialElement* element = FindElement(bit);
    if (!element)
        return kDefaultColor;
    const auto* color = element->FindParam<CMaterialFloat4Param>(variable);
    return Verify(color) ? color->GetStoredValue() : kDefaultColor;
}

CVector4 CMaterialData::GetDiffuse() const
{
    return GetColor(MATERIAL_DIFFUSE, DIFFUSE_COLOR);
}

CVector4 CMaterialData::GetAmbient() const
{
    return GetColor(MATERIAL_AMBIENT, AMBIENT_COLOR);
}

bool CMaterialData::HasDiffuseFlag(TextureProp flag) const
{
    const CMaterialElement* diffuse = FindElement(MATERIAL_DIFFUSE);
    return diffuse && diffuse->HasTextureFlag(flag);
}

bool CMaterialData::HasOpacity() const
{
    // DRAW_TRANSLUCENT puts MATERIAL_OPACITY into m_usedBits even without an opacity element, so
    // after such a draw this is true as well.
    if (m_usedBits == 0 || (m_usedBits & MATERIAL_OPACITY))
        return true;
    return m_shaderInfo && (m_shaderInfo->GetCustomMode() & CustomMode::kOwnOpacity);
}

bool CMaterialData::GetEnvironmentMapData(CResourceManager*, SEnvironmentMapData& record) const
{
    if (!Verify(FindElement(MATERIAL_ENVIRONMENT)))
        return false;
    // The only field that is written; the rest of the record stays as the caller filled it.
    record.flag = false;
    return true;
}

} // namespace zarn

// Setting a CMaterialData for a draw. This runs for each mesh in each pass, and allocates only to build a program.

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Stopwatch.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicAPI/Device/ShaderData.h"
#include "Main/GraphicAPI/ShaderSource/ShaderInfo.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"

#include <algorithm>
#include <utility>

namespace zarn {
namespace {

/// How long the first draw waits, after the last element became ready, for the rest.
constexpr uint32_t kTextureWaitTime = 3000;
// The same for every program, so it goes into the shader key but needs no field in SProgramKey.
constexpr int kLightCount = 1;

// One of the three slots is enough, and null counts as none. FitTo uses this to tell whether a
// shadow shader can change the light at all.
bool ReplacesLighting(const SShaderInfo* description)
{
    return description && (description->HasCustomShaderCode(SShaderInfo::kLightFactor) ||
                           description->HasCustomShaderCode(SShaderInfo::kBasicLightColor) ||
                           description->HasCustomShaderCode(SShaderInfo::kDiffuseFactor));
}

// `materialBits` holds only what is ready. A material whose bump texture is still missing may
// therefore get a program lit per vertex, and another one once the texture is there.
bool NeedsLightPerPixel(uint32_t materialBits, const SShaderInfo* base)
{
    if (materialBits & (MATERIAL_SPECULAR | MATERIAL_BUMP | MATERIAL_LIGHTMAP))
        return true;
    return base && ((base->GetCustomMode() & CustomMode::kLightPerPixel) ||
                    base->HasCustomShaderCode(SShaderInfo::kNormalInPixel));
}

uint32_t GetCalcModeOf(uint32_t drawFlags)
{
    uint32_t mode = 0;
    if (drawFlags & DRAW_UNLIT)
        mode |= CalcMode::kUnlit;
    // The silhouette comes first: with both flags set, DRAW_OPACITY_DISCARD has no effect.
    if (drawFlags & DRAW_SILHOUETTE)
        mode |= CalcMode::kAlphaTest | CalcMode::kAlphaTestPass;
    else if (drawFlags & DRAW_OPACITY_DISCARD)
        mode |= CalcMode::kOpacityDiscard;
    // The shadow pass sets DRAW_UNLIT | DRAW_RAW_COLOR, 0x4002, which becomes kUnlit |
    // kNoGlobalColor | kFullLightmap.
    if (drawFlags & DRAW_RAW_COLOR)
        mode |= CalcMode::kNoGlobalColor | CalcMode::kFullLightmap;
    return mode;
}

/// The full key of a program: the material's own code, what the device adds to all, and what shadows need.
SShaderInfo DescribeProgram(const CGraphicAPI& api, const SShaderInfo* base, const SShaderInfo& simpleKey)
{
    const SShaderInfo* common = api.IsRenderReal() ? api.GetDefaultRenderShaderInfo() : nullptr;
    SShaderInfo full;
    if (base) {
        full = *base;
        full.Merge(common);
    } else if (common) {
        full = *common;
    }
    // Must follow the copies above, which brought along the simple fields of `base` or `common`.
    full.CopySimpleInfoFrom(simpleKey);

    // Fills a slot only if the material's base has no code for it. The test looks at `base`, not
    // at `full`, so code that came from the device's common description is replaced.
    const auto lend = [&](const SShaderInfo* lender, SShaderInfo::CustomCode slot) {
        if (lender && !(base && base->HasCustomShaderCode(slot)))
            full.SetCustomShaderCode(slot, lender->GetCustomShaderCode(slot));
    };
    const uint32_t mode = simpleKey.GetCalcMode();
    const SShaderInfo* depthWriter = api.GetShadowmapShader();
    // Unlike `lend`, this overrides the material's own code, because the pass needs depth in place
    // of a colour. When `base` is the depth writer itself, the code is already there.
    if ((mode & CalcMode::kShadowMapPass) && depthWriter && depthWriter != base) {
        constexpr auto kDepthCode = SShaderInfo::kDefaultMaterialColor;
        full.SetCustomShaderCode(kDepthCode, depthWriter->GetCustomShaderCode(kDepthCode));
    }
    if (mode & CalcMode::kShadowReceiver) {
        lend(api.GetDefaultRenderWithShadowShaderInfo(), SShaderInfo::kLightFactor);
        lend(api.GetDefaultRenderWithShadowShaderInfo(), SShaderInfo::kDiffuseFactor);
    }
    if (mode & CalcMode::kSoftShadowReceiver) {
        lend(api.GetRenderSoftShadowShaderInfo(), SShaderInfo::kDiffuseFactor);
        lend(api.GetRenderSoftShadowShaderInfo(), SShaderInfo::kBasicLightColor);
    }
    return full;
}

} // namespace

/// A draw's request, as the device's current pass changes it.
struct CMaterialData::SPass {
    // The material's own description or, if it has none, the default that Enter picks for the
    // pass. Not owned.
    const SShaderInfo* base;
    uint32_t requested;
    uint32_t drawFlags;
    uint32_t calcMode = 0;

    /// False when the pass leaves this draw out.
    bool FitTo(const CGraphicAPI& api)
    {
        if (api.HasEngineFlag(ENGINE_SHADOW_PASS)) {
            if (drawFlags & DRAW_NO_SHADOW_CASTING)
                return false;
            requested &= MATERIAL_AMBIENT | MATERIAL_OPACITY;
            // Replaces the caller's flags altogether, so a translucent or silhouette request no
            // longer counts from here on.
            drawFlags = DRAW_UNLIT | DRAW_RAW_COLOR;
            Enter(CalcMode::kShadowMapPass, api.GetShadowmapShader());
            return true;
        }

        const SShaderInfo* shadow = api.GetDefaultRenderWithShadowShaderInfo();
        // Needs a shader that really changes the light and an object that does not refuse shadows.
        // Otherwise a render-real draw goes on with calcMode 0, without shadow code.
        const bool receivesShadows = ReplacesLighting(shadow) && !(drawFlags & DRAW_NO_SHADOW_RECEIVING);
        if (receivesShadows && api.IsRenderReal()) {
            // Soft shadows win when their shader replaces lighting; the plain shadow shader is the
            // fallback.
            if (const SShaderInfo* soft = api.GetRenderSoftShadowShaderInfo(); ReplacesLighting(soft))
                Enter(CalcMode::kSoftShadowReceiver | CalcMode::kFullLightmap, soft);
            else
                Enter(CalcMode::kShadowReceiver | CalcMode::kFullLightmap, shadow);
        } else if (api.HasEngineFlag(ENGINE_SOFT_SHADOW_PASS)) {
            // This pass needs only the shape of the object, so opacity is the single element left.
            // Objects that receive no shadows are left out by the return value.
            requested = MATERIAL_OPACITY;
            Enter(CalcMode::kShadowReceiver | CalcMode::kNoMaterialColor | CalcMode::kFullLightmap, shadow);
            return receivesShadows;
        }
        return true;
    }

    // The material's own code keeps its place as base, and DescribeProgram then adds the shadow
    // slots it lacks. Only a material without code takes the pass's default.
    void Enter(uint32_t mode, const SShaderInfo* defaultBase)
    {
        calcMode = mode;
        if (!base)
            base = defaultBase;
    }
};

// Asks each requested element by applying it without a shader. With diffuse ready and bump still
// missing, the result holds the diffuse element's bits, with those it brings along, and `allReady`
// becomes false.
uint32_t CMaterialData::GetUsedMaterial(CResourceManager* manager, const CGraphicAPI* api, uint32_t& textureBits,
                                        uint32_t requested, bool* allReady)
{
    if (api)
        requested &= api->GetMaterialMask();
    if (allReady)
        *allReady = true;
    textureBits = 0;

    uint32_t ready = 0;
    for (const auto& element : m_elements) {
        const MaterialBit bit = element->GetMaterialBit();
        if (!(bit & requested))
            continue;
        if (!manager || IsSucceeded(element->Apply(manager, nullptr, nullptr))) {
            ready |= element->GetAllMaterialBits();
            textureBits |= element->GetUsedMapBits();
        } else if (allReady) {
            *allReady = false;
        }
        // SetMaterial has widened its request before it gets here, so a newly found host joins
        // requests for opacity alone from the next draw on.
        if (bit == MATERIAL_DIFFUSE && element->HasTextureFlag(TEXTURE_ALPHA))
            m_hosts.opacity |= MATERIAL_DIFFUSE;
    }
    return ready;
}

Result CMaterialData::SetMaterial(CResourceManager* manager, CGraphicAPI* api, uint32_t requested, uint32_t vertexBits,
                                  uint32_t drawFlags, int boneCount, SResourceStatusData* status)
{
    if (!Verify(api))
        return RESULT_FAIL;
    SPass pass{m_shaderInfo.get(), requested & api->GetMaterialMask(), drawFlags};
    if (!pass.FitTo(*api))
        return RESULT_FAIL;

    // Kept apart from `key`, because ChooseElements adds bits to calcMode and a second choice must
    // start from the plain values.
    const SProgramKey empty{.vertexBits = vertexBits, .boneCount = uint32_t(boneCount), .calcMode = pass.calcMode};
    SProgramKey key = empty;
    const uint32_t elements = WithAlphaHosts(pass.requested);
    bool reused = false;
    // When nothing is requested, the key stays as the pass made it, and m_usedBits, m_lastReady
    // and m_builtOnce are left alone.
    if (elements != 0 && !ChooseElements(manager, *api, pass, elements, key, reused))
        return RESULT_FAIL;

    CShaderData* shader = UseProgram(*api, pass.base, key);
    if (!shader)
        return RESULT_FAIL;
    // The order matters: prepare the shader, let the elements set their values, and call
    // ApplyDataToDevice last, when all values are in.
    shader->PrepareShader();
    shader->SetShaderTechnique("RenderReal");
    // A copy, because applying hands the whole material to ApplyLevelmap, and `expected` must stay
    // valid even if m_lastReady is reset meanwhile.
    const std::optional<SReadySet> expected = reused ? m_lastReady : std::nullopt;
    if (!ApplyElements(manager, *shader, elements, status, expected ? &*expected : nullptr)) {
        // An element has changed since the last draw found them all ready: choose as that draw would have now.
        m_lastReady.reset();
        SProgramKey fresh = empty;
        if (!ChooseElements(manager, *api, pass, elements, fresh, reused))
            return RESULT_FAIL;
        // With an equal key the right program is current and already has the elements' values.
        // Otherwise they are applied once more, without `expected`, so this cannot repeat.
        if (fresh != key) {
            key = fresh;
            shader = UseProgram(*api, pass.base, key);
            if (!shader)
                return RESULT_FAIL;
            shader->PrepareShader();
            shader->SetShaderTechnique("RenderReal");
            ApplyElements(manager, *shader, elements, status);
        }
    }
    // The key has the opacity bit already, but there may be no opacity element to set the flag on
    // the shader.
    if ((pass.drawFlags & DRAW_TRANSLUCENT) && api->IsRenderReal())
        shader->SetFlag(MATERIAL_OPACITY);
    // After the ordinary elements, so the custom values are the last to be set.
    if (m_customElement)
        m_customElement->Apply(manager, shader, nullptr);
    shader->ApplyDataToDevice(key.calcMode);
    return RESULT_OK;
}

// If the diffuse image carries the opacity map, a request for MATERIAL_OPACITY becomes opacity and
// diffuse. ChooseElements masks the result with the original request, so diffuse adds its texture
// bits to the key but not its material bit.
uint32_t CMaterialData::WithAlphaHosts(uint32_t requested) const
{
    return requested | (requested & MATERIAL_OPACITY ? m_hosts.opacity : 0) |
           (requested & MATERIAL_ENVIRONMENT_LEVEL ? m_hosts.environmentLevel : 0) |
           (requested & MATERIAL_SPECULAR ? m_hosts.specularLevel : 0);
}

/// Completes the key from the elements that are ready. False while the first draw waits for more.
bool CMaterialData::ChooseElements(CResourceManager* manager, const CGraphicAPI& api, const SPass& pass,
                                   uint32_t elements, SProgramKey& key, bool& reused)
{
    const uint32_t considered = elements & api.GetMaterialMask();
    // Manager and masked request must both match. m_builtOnce is required as well, so that the
    // first draws always go through the full question and the wait below.
    reused = m_builtOnce && m_lastReady && m_lastReady->manager == manager && m_lastReady->requested == considered;
    bool allReady = true;
    uint32_t ready = 0;
    if (reused) {
        ready = m_lastReady->ready;
        key.textureBits = m_lastReady->textureBits;
    } else {
        m_lastReady.reset();
        ready = GetUsedMaterial(manager, &api, key.textureBits, elements, &allReady);
    }
    // Elements that came in only as alpha hosts drop out here, since they are not in
    // pass.requested.
    key.materialBits =
        (pass.requested & ready) | (pass.drawFlags & DRAW_TRANSLUCENT ? MATERIAL_OPACITY : MATERIAL_NONE);

    // The exchange runs only for a render-real draw. In other passes m_usedBits keeps the value of
    // the last ordinary draw, and `changed` is false.
    const bool changed = api.IsRenderReal() && std::exchange(m_usedBits, key.materialBits) != key.materialBits;
    if (!allReady && !m_builtOnce) {
        // Without its diffuse image a material is never drawn, however long that takes.
        const bool lacksDiffuse = (elements & api.GetMaterialMask() & m_allBits & ~ready & MATERIAL_DIFFUSE) != 0;
        // While the diffuse image is missing the argument is true on every call. The clock is then
        // set to now, 0 is less than kTextureWaitTime, and the draw waits.
        if (IsWaitingForTextures(changed || lacksDiffuse))
            return false;
    }
    // The passes that make shadows come first in a frame and ask for no colour, so they must not end the wait.
    if (!(pass.calcMode & (CalcMode::kShadowMapPass | CalcMode::kNoMaterialColor)))
        m_builtOnce = true;
    // Without a manager every element counts as ready, which applying them could not confirm.
    if (!reused && allReady && m_builtOnce && manager)
        m_lastReady = SReadySet{manager, considered, ready, key.textureBits};

    key.calcMode |= GetCalcModeOf(pass.drawFlags);
    // Added last, when the ready bits are known. The base may be the pass's default shader, whose
    // code can demand light per pixel too.
    if (!NeedsLightPerPixel(key.materialBits, pass.base))
        key.calcMode |= CalcMode::kLightPerVertex;
    return true;
}

bool CMaterialData::IsWaitingForTextures(bool readySetChanged)
{
    const uint32_t now = CStopwatch::GetTime();
    // Each change starts the wait anew. If the last element arrives at 10000, a draw at 12999
    // still waits and one at 13000 goes ahead.
    if (readySetChanged || !m_changeTime)
        m_changeTime = now;
    // Unsigned subtraction survives a wrap of the clock: from 0xFFFFFF00 to 0x100 it gives 0x200,
    // which is 512.
    if (now - *m_changeTime < kTextureWaitTime)
        return true;
    LogDebug("CMaterialData::SetMaterial - not all loaded but build shader [%s]", m_name.c_str());
    return false;
}

CShaderData* CMaterialData::UseProgram(CGraphicAPI& api, const SShaderInfo* base, const SProgramKey& key)
{
    auto program = std::ranges::find(m_programs, key, &SProgram::key);
    if (program == m_programs.end()) {
        const SShaderInfo simpleKey(key.materialBits, key.textureBits, key.vertexBits, key.boneCount, key.calcMode,
                                    kLightCount);
        const CGeneralID<1> id = api.RegisterShader(DescribeProgram(api, base, simpleKey));
        // A failed build is not stored, so the next draw with this key tries again.
        if (!Verify(!id.IsNull())) {
            LogDebug("CMaterialData::SetMaterial - can not build shader.");
            return nullptr;
        }
        // `program` is the end of the list here, so this appends. The returned iterator must be
        // taken, because growing the vector invalidates the old one.
        program = m_programs.insert(program, {key, id});
    }

    CShaderData* shader = api.SetShader(program->id);
    if (!Verify(shader)) {
        // The device no longer knows this id. This draw fails, and the next one with the same key
        // registers the program again.
        m_programs.erase(program);
        LogDebug("CMaterialData::SetMaterial - can not find shader.");
    }
    return shader;
}

bool CMaterialData::ApplyElements(CResourceManager* manager, CShaderData& shader, uint32_t elements,
                                  SResourceStatusData* status, const SReadySet* expected)
{
    // What GetUsedMaterial would find now, from the same elements. An element that a program does not take counts as
    // not ready here, so a difference may be none: the caller then asks GetUsedMaterial itself.
    SReadySet seen;
    bool allReady = true;
    for (const auto& element : m_elements) {
        const MaterialBit bit = element->GetMaterialBit();
        if (!(bit & elements))
            continue;
        const Result applied = element->Apply(manager, &shader, status);
        // Elements outside the device's mask are applied but not compared, since m_lastReady was
        // recorded for the masked request only.
        if (expected && (bit & expected->requested)) {
            if (IsSucceeded(applied)) {
                // Has to gather exactly what GetUsedMaterial gathers. If the two differed, the
                // comparison would fail for a reused set and the elements would be chosen a second
                // time.
                seen.ready |= element->GetAllMaterialBits();
                seen.textureBits |= element->GetUsedMapBits();
            } else {
                allReady = false;
            }
            if (bit == MATERIAL_DIFFUSE && element->HasTextureFlag(TEXTURE_ALPHA))
                m_hosts.opacity |= MATERIAL_DIFFUSE;
        }
        // True only when this element's bit is all that the draw and the material share. A request
        // for opacity alone qualifies, but not when a diffuse host that the material has was added
        // to it.
        if (bit == (elements & m_allBits))
            element->ApplyLevelmap(manager, &shader, *this);
    }
    if (!expected)
        return true;
    // Manager and request are taken over, so the comparison is decided by the ready bits and the
    // texture bits.
    seen.manager = expected->manager;
    seen.requested = expected->requested;
    return allReady && seen == *expected;
}

} // namespace zarn

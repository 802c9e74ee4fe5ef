#pragma once

#include "Include/GeneralID.h"
#include "Main/ResourceFramework/Assets/Material/DrawFlag.h"
#include "Main/ResourceFramework/Assets/Material/MaterialElement.h"

#include <memory>
#include <optional>
#include <vector>

namespace zarn {

class CGraphicAPI;
struct SEnvironmentMapData;
struct SShaderInfo;

/// One material: an element for each feature that it has, optionally custom shader code, and the programs that have
/// been built for it. A loader thread may read one; from LoadDataOnDevice on it belongs to the main thread.
class CMaterialData final {
public:
    using FileMap = CMaterialParam::FileMap;

    CMaterialData();
    explicit CMaterialData(const STRING& name);
    /// A copy of the elements in `bitMask`, which request their images from `manager`.
    CMaterialData(CResourceManager* manager, const CMaterialData& other, uint32_t bitMask = MATERIAL_ALL);
    CMaterialData(const CMaterialData&) = delete;
    CMaterialData& operator=(const CMaterialData&) = delete;
    ~CMaterialData();

    /// Becomes `other`, which is left without elements.
    void TakeAllDataFrom(CMaterialData& other);
    bool IsEqual(const CMaterialData* other) const;

    const STRING& GetName() const { return m_name; }
    /// The folder of its images: empty, or ending in '/'.
    const STRING& GetPath() const { return m_folder; }
    void SetPath(const STRING& folder);

    // Elements

    /// The bits of its elements, with those that they brought along when they were inserted.
    uint32_t GetAllBits() const { return m_allBits; }
    bool HasMaterialElement(uint32_t bits) const { return (m_allBits & bits) != 0; }
    const CMaterialElement* GetMaterialElement(uint32_t bit) const { return FindElement(bit); }
    CMaterialElement* GetMaterialElementForModification(uint32_t bit) { return FindElement(bit); }
    /// Replaces the element of the same bit.
    Result InsertMaterialElementDirectly(std::unique_ptr<CMaterialElement> element);
    Result DeleteMaterialElement(MaterialBit bit);
    /// The custom shader goes too.
    void ResetAllElement();
    /// Moves level maps into the alpha channels of other images, to save samplers. Before the images are requested.
    void MergeAlphaImages();

    // Custom shader

    const SShaderInfo* GetShaderInfo() const { return m_shaderInfo.get(); }
    /// The values of the custom variables. Null when there are none.
    CMaterialElement* GetCustomElement() const { return m_customElement.get(); }
    /// Keeps copies. Either may be null, and either may be this material's own.
    void SetShaderInfo(const SShaderInfo* description, const CMaterialElement* element);
    void ResetCustomShader();
    /// Makes the custom element from the initial values of a description that has just been read.
    void CreateCustomShaderParams();

    // Loading and saving, by a resource's format version

    /// LOAD_FILE reads the record and requests nothing; LOAD_DEVICE then does LoadDataOnDevice.
    /// A record that is refused leaves the material empty.
    Result LoadData(unsigned flags, int version, CResourceManager* manager, CParamSet* set);
    /// Versions 1 and 2 can only be read.
    Result SaveData(int version, CParamSet* set) const;
    /// Requests the images, once.
    Result LoadDataOnDevice(CResourceManager* manager);
    bool IsOnDevice() const { return m_onDevice; }
    /// The next draw waits for the textures again.
    void CheckForDeviceLost();

    // Textures

    /// False without an environment element, or without a cube element.
    bool SetEnvMap(const CGeneralID<1>& texture) { return SetMirrorTexture(MATERIAL_ENVIRONMENT, texture); }
    bool SetCubeMap(const CGeneralID<1>& texture) { return SetMirrorTexture(MATERIAL_CUBE, texture); }
    /// Adds the lightmap element when there is none; only then does `withOffset` count.
    void SetLightmap(const CGeneralID<1>& texture, float intensity, bool withOffset);
    /// For a diffuse texture that is given by id. RESULT_NOT_HANDLED unless it is `from`.
    Result ReplaceImage(const CGeneralID<1>& from, const CGeneralID<1>& to);

    void RefreshTexture(CResourceManager* manager);
    void GatherResourceFiles(FileMap& files, CResourceManager* manager) const;
    void Optimize(CResourceManager* manager, const STRING& extension);
    Result ToolConvertToMoonwickBin(CResourceManager* manager);

    // Queries

    /// White without the element.
    CVector4 GetDiffuse() const;
    CVector4 GetAmbient() const;
    bool IsTwoSided() const { return HasDiffuseFlag(TEXTURE_TWO_SIDED); }
    bool IsPremultipliedAlpha() const { return HasDiffuseFlag(TEXTURE_PREMULTIPLIED); }
    /// True also before the first draw, when it is not known yet.
    bool HasOpacity() const;
    int GetMaterialType(uint32_t mask) const { return zarn::GetMaterialType(mask & m_allBits); }
    /// The element bits of the last ordinary draw.
    uint32_t GetUsedBits() const { return m_usedBits; }
    /// What a draw reports in SResourceStatusData. Elements that are not ready count: that is what gets a mirror or a
    /// named lightmap its texture.
    uint32_t GetStatusBits() const { return m_allBits | m_usedBits; }
    /// Accepts a mesh's record for the environment-map pass.
    bool GetEnvironmentMapData(CResourceManager* manager, SEnvironmentMapData& record) const;

    // Drawing

    /// The bits of those `requested` elements whose textures are there. Without a manager, all count as ready.
    uint32_t GetUsedMaterial(CResourceManager* manager, const CGraphicAPI* api, uint32_t& textureBits,
                             uint32_t requested, bool* allReady = nullptr);
    /// Makes the program for this draw current, and feeds it. `requested` holds MaterialBit values, `vertexBits`
    /// VertexData values and `drawFlags` DrawFlag values. Fails when nothing is to be drawn: the pass leaves the
    /// object out, or the first draw still waits for textures.
    Result SetMaterial(CResourceManager* manager, CGraphicAPI* api, uint32_t requested, uint32_t vertexBits,
                       uint32_t drawFlags, int boneCount, SResourceStatusData* status);

private:
    struct SPass;

    /// The fields of a simple shader key. A material is always drawn with one light.
    struct SProgramKey {
        uint32_t materialBits = 0;
        uint32_t textureBits = 0;
        uint32_t vertexBits = 0;
        uint32_t boneCount = 0;
        uint32_t calcMode = 0;

        bool operator==(const SProgramKey&) const = default;
    };

    struct SProgram {
        SProgramKey key;
        CGeneralID<1> id;
    };

    /// What GetUsedMaterial found for a request whose elements were all ready. The next draw with the same request
    /// takes it instead of asking every element again, and checks it as it applies the elements.
    struct SReadySet {
        const CResourceManager* manager = nullptr;
        uint32_t requested = 0; ///< Within the device's mask.
        uint32_t ready = 0;
        uint32_t textureBits = 0;

        bool operator==(const SReadySet&) const = default;
    };

    /// For each level map, the bits of the elements whose image carries it as alpha.
    struct SAlphaHosts {
        uint32_t opacity = 0;
        uint32_t environmentLevel = 0;
        uint32_t specularLevel = 0;
    };

    CMaterialElement* FindElement(uint32_t bit) const;
    bool HasDiffuseFlag(TextureProp flag) const;
    CVector4 GetColor(MaterialBit bit, ShaderVarNames variable) const;
    bool SetMirrorTexture(MaterialBit bit, const CGeneralID<1>& texture);
    Result SetAlphaImage(MaterialBit target, MaterialBit source, ShaderVarNames targetVariable,
                         ShaderVarNames sourceVariable, uint32_t& used);

    Result LoadRecord(int version, CParamSet& set);
    Result LoadElements(int version, CParamSet& set);

    uint32_t WithAlphaHosts(uint32_t requested) const;
    /// `reused` tells whether the elements were taken as ready from the last draw's m_lastReady.
    bool ChooseElements(CResourceManager* manager, const CGraphicAPI& api, const SPass& pass, uint32_t elements,
                        SProgramKey& key, bool& reused);
    bool IsWaitingForTextures(bool readySetChanged);
    CShaderData* UseProgram(CGraphicAPI& api, const SShaderInfo* base, const SProgramKey& key);
    /// With `expected`, false when the elements it covers are no longer all ready, or bring other bits.
    bool ApplyElements(CResourceManager* manager, CShaderData& shader, uint32_t elements, SResourceStatusData* status,
                       const SReadySet* expected = nullptr);

    std::vector<std::unique_ptr<CMaterialElement>> m_elements; ///< In the order of their bits.
    std::vector<SProgram> m_programs;                          ///< One for each kind of draw so far: a handful.
    std::unique_ptr<SShaderInfo> m_shaderInfo;
    std::unique_ptr<CMaterialElement> m_customElement;
    uint32_t m_allBits = 0;
    uint32_t m_usedBits = 0;
    SAlphaHosts m_hosts;
    std::optional<uint32_t> m_changeTime; ///< When the set of ready elements last changed.
    std::optional<SReadySet> m_lastReady;
    bool m_builtOnce = false; ///< From then on it is drawn with whatever is ready.
    bool m_onDevice = false;
    STRING m_name;
    STRING m_folder;
};

} // namespace zarn

/*
 * Divides material elements by how they come by a texture. Ambient and lightmap elements build
 * directly on CMaterialElement, while the others go through CMaterialMapElement, which holds the
 * sampler and turns the presence of an image into the mask of material bits in use. Copies are
 * made with a manager and a source element, and what a class keeps in fields of its own, such as
 * the environment type or the lightmap name, has to be carried over there. Apply works with the
 * shader and a status, whereas ApplyLevelmap is given the material, so that one element's image
 * can depend on what else the material has.
 */
#pragma once

#include "Include/GeneralID.h"
#include "Main/ResourceFramework/Assets/Material/MaterialElement.h"

// The kinds of material element, one for each MaterialBit. A default-constructed one has no parameters and waits for
// its record. Given a resource manager, a constructor requests its image at once; an empty file name means no image.

namespace zarn {

/// Base of the kinds that may have an image of their own.
class CMaterialMapElement : public CMaterialElement {
public:
    // Not a C++ copy constructor, since the copy is made for a given manager. The sampler is a
    // field of this class, so it must be taken over here. Kinds without fields of their own
    // inherit this constructor. Its parameter is the base type, so the caller has to pass an
    // element of the same kind, or another kind's sampler comes along.
    CMaterialMapElement(CResourceManager* manager, const CMaterialMapElement& other)
        : CMaterialElement(manager, other), m_textureVariable(other.m_textureVariable)
    {}

    /// The sampler of that image.
    ShaderVarNames GetTextureVariable() const { return m_textureVariable; }

    // All or nothing: without an image the mask is 0, with one it is whatever the virtual
    // GetAllMaterialBits gives. A diffuse image with an alpha channel therefore counts as diffuse
    // and opacity at once.
    uint32_t GetUsedMapBits() const override { return HasMap() ? GetAllMaterialBits() : 0; }
    void GetGeneralData(CVector4& color, STRING& fileName, SImageProp& properties, float& level,
                        bool includeInactive) const override;

protected:
    // A material bit with the sampler that goes with it. ApplyMergedMap takes two of these, and
    // their order is the order of preference.
    struct SLevelmapHost {
        MaterialBit bit;
        ShaderVarNames variable;
    };

    CMaterialMapElement(MaterialBit bit, ShaderVarNames textureVariable)
        : CMaterialElement(bit), m_textureVariable(textureVariable)
    {}

    bool HasMap() const;
    // The properties come by value, so nothing that is added to them here reaches the caller's
    // copy.
    void InsertMap(CResourceManager* manager, const STRING& fileName, SImageProp properties, uint32_t addedProperties,
                   bool textureFlag);
    /// False, and nothing is given, when there is no image to report.
    bool GetMapData(STRING& fileName, SImageProp& properties, bool includeInactive) const;
    /// The first of the two hosts that the material has decides.
    Result ApplyMergedMap(CResourceManager* manager, CShaderData* shader, CMaterialData& material, SLevelmapHost first,
                          SLevelmapHost second) const;

private:
    ShaderVarNames m_textureVariable;
};

class CMaterialAmbientData final : public CMaterialElement {
public:
    using CMaterialElement::CMaterialElement;
    // A using-declaration does not bring in a default constructor, so each kind that can start out
    // empty declares one and fixes its bit there.
    CMaterialAmbientData() : CMaterialElement(MATERIAL_AMBIENT) {}
    explicit CMaterialAmbientData(const CVector4& color);

    std::unique_ptr<CMaterialElement> Clone(CResourceManager* manager) const override;
    void GetGeneralData(CVector4& color, STRING&, SImageProp&, float&, bool) const override;
    Result Apply(CResourceManager* manager, CShaderData* shader, SResourceStatusData* status) override;
};

// A color with an optional image. GetAllMaterialBits depends on the image, so the mask can change
// when the image does and should not be kept by callers.
class CMaterialDiffuseData final : public CMaterialMapElement {
public:
    using CMaterialMapElement::CMaterialMapElement;
    CMaterialDiffuseData() : CMaterialMapElement(MATERIAL_DIFFUSE, ShaderVarNames::DIFFUSE_TEXTURE) {}
    CMaterialDiffuseData(CResourceManager* manager, const CVector4& color, const STRING& fileName,
                         const SImageProp& properties);

    std::unique_ptr<CMaterialElement> Clone(CResourceManager* manager) const override;
    /// An image with an alpha channel is an opacity map too.
    uint32_t GetAllMaterialBits() const override;
    void GetGeneralData(CVector4& color, STRING& fileName, SImageProp& properties, float& level,
                        bool includeInactive) const override;
    Result Apply(CResourceManager* manager, CShaderData* shader, SResourceStatusData* status) override;
};

class CMaterialSpecularData final : public CMaterialMapElement {
public:
    using CMaterialMapElement::CMaterialMapElement;
    CMaterialSpecularData() : CMaterialMapElement(MATERIAL_SPECULAR, ShaderVarNames::SPECULAR_LEVEL_TEXTURE) {}
    CMaterialSpecularData(CResourceManager* manager, const CVector4& color, const STRING& fileName,
                          const SImageProp& properties);

    std::unique_ptr<CMaterialElement> Clone(CResourceManager* manager) const override;
    void GetGeneralData(CVector4& color, STRING& fileName, SImageProp& properties, float& level,
                        bool includeInactive) const override;
    Result Apply(CResourceManager* manager, CShaderData* shader, SResourceStatusData* status) override;
    // Needs the material, which Apply is not given, to find out which other elements are there to
    // host the specular image.
    Result ApplyLevelmap(CResourceManager* manager, CShaderData* shader, CMaterialData& material) override;
};

// Has an image but no color of its own. It overrides ApplyLevelmap and leaves Apply to the base,
// because its image may be merged with that of another element.
class CMaterialOpaData final : public CMaterialMapElement {
public:
    using CMaterialMapElement::CMaterialMapElement;
    CMaterialOpaData() : CMaterialMapElement(MATERIAL_OPACITY, ShaderVarNames::OPACITY_TEXTURE) {}
    CMaterialOpaData(CResourceManager* manager, const STRING& fileName, const SImageProp& properties);

    std::unique_ptr<CMaterialElement> Clone(CResourceManager* manager) const override;
    Result ApplyLevelmap(CResourceManager* manager, CShaderData* shader, CMaterialData& material) override;
};

// Differs from its base in bit, sampler and Clone alone; drawing is inherited. The image goes to
// the sampler for normals.
class CMaterialBumpData final : public CMaterialMapElement {
public:
    using CMaterialMapElement::CMaterialMapElement;
    CMaterialBumpData() : CMaterialMapElement(MATERIAL_BUMP, ShaderVarNames::NORMAL_TEXTURE) {}
    CMaterialBumpData(CResourceManager* manager, const STRING& fileName, const SImageProp& properties);

    std::unique_ptr<CMaterialElement> Clone(CResourceManager* manager) const override;
};

class CMaterialGlowData final : public CMaterialMapElement {
public:
    using CMaterialMapElement::CMaterialMapElement;
    CMaterialGlowData() : CMaterialMapElement(MATERIAL_GLOW, ShaderVarNames::GLOW_TEXTURE) {}
    CMaterialGlowData(CResourceManager* manager, const STRING& fileName, const SImageProp& properties);

    std::unique_ptr<CMaterialElement> Clone(CResourceManager* manager) const override;
};

/// A reflection, from a render target that is projected onto the mesh. Its own image says how much is reflected where.
class CMaterialEnvironmentData : public CMaterialMapElement {
public:
    /// The environment-map pass serves the planar ones alone.
    enum EnvironmentType : uint32_t { ENVIRONMENT_PLANAR, ENVIRONMENT_RESERVED, ENVIRONMENT_CUBE };

    CMaterialEnvironmentData() : CMaterialEnvironmentData(MATERIAL_ENVIRONMENT, ENVIRONMENT_PLANAR) {}
    CMaterialEnvironmentData(CResourceManager* manager, const STRING& fileName, const SImageProp& properties,
                             const CGeneralID<1>& mirrorTexture, EnvironmentType type);
    // The constructors of the base are deliberately not inherited in this class: the copying one
    // would leave m_type without a value.
    CMaterialEnvironmentData(CResourceManager* manager, const CMaterialEnvironmentData& other)
        : CMaterialMapElement(manager, other), m_type(other.m_type)
    {}

    EnvironmentType GetEnvironmentType() const { return m_type; }

    std::unique_ptr<CMaterialElement> Clone(CResourceManager* manager) const override;
    // Built on GetMaterialBit rather than a constant, so that the cube kind gets its own bit
    // together with the level bit.
    uint32_t GetAllMaterialBits() const override { return GetMaterialBit() | MATERIAL_ENVIRONMENT_LEVEL; }
    // Unlike the base, this reports a bit even without an image, since the reflection itself comes
    // from another texture. A cube element gives MATERIAL_CUBE alone without an image, and
    // MATERIAL_CUBE | MATERIAL_ENVIRONMENT_LEVEL with one.
    uint32_t GetUsedMapBits() const override { return HasMap() ? GetAllMaterialBits() : GetMaterialBit(); }
    Result Apply(CResourceManager* manager, CShaderData* shader, SResourceStatusData* status) override;
    Result ApplyLevelmap(CResourceManager* manager, CShaderData* shader, CMaterialData& material) override;

protected:
    // Lets a derived kind choose its bit and type while the sampler for the level image stays the
    // same.
    CMaterialEnvironmentData(MaterialBit bit, EnvironmentType type)
        : CMaterialMapElement(bit, ShaderVarNames::ENVIRONMENT_LEVEL_TEXTURE), m_type(type)
    {}

    void InsertTextures(CResourceManager* manager, const STRING& fileName, const SImageProp& properties,
                        const CGeneralID<1>& mirrorTexture);

private:
    // Has to read exactly what SaveDataOthers writes, in the same order, because a CParamSet is
    // read as a sequence.
    void LoadDataOthers(const STRING& subVersion, CParamSet& set) override;
    void SaveDataOthers(const STRING& subVersion, CParamSet& set) const override;
    // Takes the shader as const and is itself not const: values flow from the shader into this
    // element, not the other way.
    void UpdateProjection(const CShaderData& shader);

    // Has no default value, so each constructor must set it.
    EnvironmentType m_type;
};

/// A reflection from a cube map, which needs no projection.
class CMaterialCubeData final : public CMaterialEnvironmentData {
public:
    CMaterialCubeData() : CMaterialEnvironmentData(MATERIAL_CUBE, ENVIRONMENT_CUBE) {}
    CMaterialCubeData(CResourceManager* manager, const STRING& fileName, const SImageProp& properties,
                      const CGeneralID<1>& cubeTexture);
    // Accepts a cube element only, so bit and type are sure to match the class.
    CMaterialCubeData(CResourceManager* manager, const CMaterialCubeData& other)
        : CMaterialEnvironmentData(manager, other)
    {}

    std::unique_ptr<CMaterialElement> Clone(CResourceManager* manager) const override;

private:
    bool KeepsParam(const CMaterialParam& param) const override;
};

/// Baked light. One that has a name reports it with each draw, and the renderer then supplies the texture.
class CMaterialLightmapData final : public CMaterialElement {
public:
    CMaterialLightmapData() : CMaterialElement(MATERIAL_LIGHTMAP) {}
    /// `withOffset` shifts the coordinates by half a texel.
    CMaterialLightmapData(const CGeneralID<1>& texture, float intensity, bool withOffset);
    // Takes neither a manager nor a texture, as the texture is looked up by this name at drawing
    // time.
    CMaterialLightmapData(const STRING& name, float intensity, bool withOffset);
    // The name is a field of this class, so the base does not copy it; without this line a clone
    // would report no name.
    CMaterialLightmapData(CResourceManager* manager, const CMaterialLightmapData& other)
        : CMaterialElement(manager, other), m_name(other.m_name)
    {}

    const STRING& GetLightmapName() const { return m_name; }

    std::unique_ptr<CMaterialElement> Clone(CResourceManager* manager) const override;
    // Reported unconditionally, because a named lightmap has no texture of its own to test for.
    uint32_t GetUsedMapBits() const override { return MATERIAL_LIGHTMAP; }
    // Writes the name alone and leaves the other outputs as the caller set them. Without a name it
    // overwrites the file name with an empty one.
    void GetGeneralData(CVector4&, STRING& fileName, SImageProp&, float&, bool) const override { fileName = m_name; }
    Result Apply(CResourceManager* manager, CShaderData* shader, SResourceStatusData* status) override;

private:
    void LoadDataOthers(const STRING& subVersion, CParamSet& set) override;
    void SaveDataOthers(const STRING& subVersion, CParamSet& set) const override;
    // Like UpdateProjection, this reads from the shader and changes the element.
    void UpdateOffset(const CShaderData& shader);

    // Empty when the lightmap is not supplied by name.
    STRING m_name;
};

/// One of the eight textures that only custom shader code samples.
class CMaterialCustomData final : public CMaterialMapElement {
public:
    // Must agree with the range MATERIAL_CUSTOM1 to MATERIAL_CUSTOM8.
    static constexpr int kCount = 8;

    using CMaterialMapElement::CMaterialMapElement;
    /// `bit` is one of MATERIAL_CUSTOM1 to MATERIAL_CUSTOM8.
    explicit CMaterialCustomData(MaterialBit bit);
    // One class serves eight bits, so the bit has to be given each time and there is no default
    // constructor. The sampler is not asked for and must follow from the bit.
    CMaterialCustomData(MaterialBit bit, CResourceManager* manager, const STRING& fileName,
                        const SImageProp& properties);

    std::unique_ptr<CMaterialElement> Clone(CResourceManager* manager) const override;
    void GetGeneralData(CVector4& color, STRING& fileName, SImageProp& properties, float& level,
                        bool includeInactive) const override;

private:
    void LoadDataOthers(const STRING& subVersion, CParamSet& set) override;
    void SaveDataOthers(const STRING& subVersion, CParamSet& set) const override;
};

} // namespace zarn

#pragma once

#include "Main/GraphicAPI/Types/MaterialBit.h"
#include "Main/ResourceFramework/Assets/Material/MaterialParam.h"

#include <memory>
#include <span>
#include <vector>

namespace zarn {

class CMaterialData;
class CVector4;
struct SImageProp;
struct SResourceStatusData;

/// One feature of a material, such as its diffuse colour and map: the parameters that it feeds to the program.
/// Owned by its material. MaterialElements.h has the kinds; the base itself carries a custom shader's variables.
class CMaterialElement {
public:
    using FileMap = CMaterialParam::FileMap;

    CMaterialElement() = default;
    /// With a manager, the copies of image parameters request their images.
    CMaterialElement(CResourceManager* manager, const CMaterialElement& other);
    CMaterialElement(const CMaterialElement&) = delete;
    CMaterialElement& operator=(const CMaterialElement&) = delete;
    virtual ~CMaterialElement() = default;

    virtual std::unique_ptr<CMaterialElement> Clone(CResourceManager* manager) const;
    /// Compares the parameters, not the kinds of the elements.
    bool IsEqual(const CMaterialElement* other) const;

    // What it contributes to a shader key

    MaterialBit GetMaterialBit() const { return m_bit; }
    /// Its own bit and those that it brings along.
    virtual uint32_t GetAllMaterialBits() const { return m_bit; }
    /// The bits for which it has a texture.
    virtual uint32_t GetUsedMapBits() const { return 0; }
    /// Whether a texture of it has TEXTURE_ALPHA, TEXTURE_TWO_SIDED or TEXTURE_PREMULTIPLIED.
    bool HasTextureFlag(TextureProp flag) const { return (m_textureFlags & flag) != 0; }

    // Parameters, in the order of their names

    /// RESULT_EXISTS when the name is taken.
    Result InsertParam(std::unique_ptr<CMaterialParam> param);
    /// Inserts a copy.
    Result InsertParam(CResourceManager* manager, const CMaterialParam& param);
    Result DeleteParam(const STRING& name);
    Result DeleteParam(ShaderVarNames variable);

    std::span<const std::unique_ptr<CMaterialParam>> GetParams() const { return m_params; }
    const CMaterialParam* GetMaterialParam(const STRING& name) const;
    const CMaterialParam* GetMaterialParam(ShaderVarNames variable) const { return Find(variable); }
    CMaterialParam* GetMaterialParamForModification(const STRING& name);
    CMaterialParam* GetMaterialParamForModification(ShaderVarNames variable) { return Find(variable); }

    /// Null also when the parameter is of another kind.
    template <class T>
    T* FindParam(ShaderVarNames variable)
    {
        return ParamCast<T>(Find(variable));
    }
    template <class T>
    const T* FindParam(ShaderVarNames variable) const
    {
        return ParamCast<T>(Find(variable));
    }

    /// What scripts are told about it. Values that it does not have are left as they are.
    virtual void GetGeneralData(CVector4& /*color*/, STRING& /*fileName*/, SImageProp& /*properties*/, float& /*level*/,
                                bool /*includeInactive*/) const
    {}

    // Drawing

    /// Sets every parameter, and fails when a texture is not there yet. Without a shader it only tells that.
    virtual Result Apply(CResourceManager* manager, CShaderData* shader, SResourceStatusData* status);
    /// Sets, as its level map, the image of the element into whose alpha channel that map was merged.
    virtual Result ApplyLevelmap(CResourceManager*, CShaderData*, CMaterialData&) { return RESULT_OK; }

    void CheckTextureFlag();
    /// Whether an image has an alpha channel is known only once it is loaded.
    void DoSomethingAfterLoaded();

    // The same for each parameter

    void LoadDataOnDevice(const STRING& folder, CResourceManager* manager);
    void RefreshTexture(CResourceManager* manager);
    void GatherResourceFiles(FileMap& files, const STRING& folder, CResourceManager* manager) const;
    Result Optimize(CResourceManager* manager, const STRING& extension, const STRING& folder);
    Result ToolConvertToMoonwickBin(CResourceManager* manager);

    // The record, by a resource's format version

    Result LoadData(int version, CResourceManager* manager, CParamSet* set);
    Result SaveData(int version, CParamSet* set) const;

protected:
    explicit CMaterialElement(MaterialBit bit) : m_bit(bit) {}

    /// What a kind has beside its parameters. Only format version 4 has a `subVersion`.
    virtual void LoadDataOthers(const STRING& /*subVersion*/, CParamSet&) {}
    virtual void SaveDataOthers(const STRING& /*subVersion*/, CParamSet&) const {}
    /// False for a parameter of a record that the kind drops.
    virtual bool KeepsParam(const CMaterialParam&) const { return true; }

private:
    using Params = std::vector<std::unique_ptr<CMaterialParam>>;

    CMaterialParam* Find(ShaderVarNames variable) const
    {
        for (const std::unique_ptr<CMaterialParam>& param : m_params) {
            if (param->IsNamedAfter(variable))
                return param.get();
        }
        return nullptr;
    }

    CMaterialParam* Find(const STRING& name) const;
    Params::const_iterator FindPlace(const STRING& name) const;
    void MergeTextureFlags(const CMaterialParam& param);
    Result LoadParam(int version, CResourceManager* manager, CParamSet& set);

    Params m_params;
    MaterialBit m_bit = MATERIAL_NONE;
    uint32_t m_textureFlags = 0;
    bool m_appliedOnce = false;
};

class CMaterialElementFactory {
public:
    /// An element without parameters. Null for a bit that has none.
    static std::unique_ptr<CMaterialElement> CreateMaterialElement(uint32_t bit);
};

} // namespace zarn

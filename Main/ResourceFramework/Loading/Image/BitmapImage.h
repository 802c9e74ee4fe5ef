#pragma once

#include "Main/ResourceFramework/Loading/Image/Image.h"

namespace zarn {

/// The image of a file, merged with its alpha map, scaled by its ratio and adjusted in colour.
class CBitmapImage final : public CImage {
public:
    static constexpr ResourceType kResourceType = RESOURCE_BITMAPIMAGE;

    CBitmapImage(CGlobalData* context, const STRING& fileName, const SImageProp& prop = {});
    /// A copy that has pixels makes a texture of its own at once.
    explicit CBitmapImage(const CBitmapImage* source);
    ~CBitmapImage() override;

    ResourceType GetResourceType() const override { return kResourceType; }
    bool IsResourceType(ResourceType type) const override
    {
        return type == kResourceType || CImage::IsResourceType(type);
    }

    Result LoadDataOnDevice(CResourceDevice* device) override;

    /// Applies the image's properties, and an alpha map of its size if given, to the pixels.
    /// False when there is nothing to apply, or the formats do not allow it.
    bool ConvertBitmap(const uint8_t* alphaPixels, TextureQuality alphaQuality);

private:
    std::unique_ptr<CResourceObject> CloneBody(CloneType type) const override;
    Result LoadBody(unsigned flags, CParamSet* set) override;
    Result UnloadBody(unsigned flags) override;

    Result ReadFile(CResourceDevice* device);
    Result MergeAlphaMap(CResourceDevice* device);
    uint32_t ChooseOperations(bool hasAlphaMap) const;
};

} // namespace zarn

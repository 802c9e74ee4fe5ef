#pragma once

#include "Base/BaseFramework/Objects/Common.h"
#include "Base/BaseLibrary/Core/String.h"
#include "Include/GeneralID.h"
#include "Include/Result.h"
#include "Main/GraphicAPI/Types/MaterialBit.h"
#include "Main/ResourceFramework/Loading/Image/ImageProp.h"

#include <span>
#include <vector>

namespace zarn {

class CImage;
class CResourceManager;

/// A hold on an image: its file and properties, and, once it has been bound with a resource manager, the resource.
/// A loader thread may fill one without a manager; a bound one belongs to the main thread.
class CTextureProxy final : public CCommon {
public:
    CTextureProxy() = default;
    CTextureProxy(CResourceManager* manager, const STRING& fileName, const SImageProp& properties);
    /// A copy names the same image, but does not hold it.
    CTextureProxy(const CTextureProxy& other);
    CTextureProxy& operator=(const CTextureProxy& other);
    ~CTextureProxy() override;

    /// Stores the request and, given a manager, makes it. A proxy that has an image stays as it is.
    Result SetTextureProxy(CResourceManager* manager, const STRING& fileName, const SImageProp& properties);
    /// Lets go of the image, so that the proxy can be bound again.
    void Unbind();
    bool IsBound() const { return !m_imageID.IsNull(); }

    const STRING& GetFileName() const { return m_fileName; }
    void SetFileName(const STRING& fileName) { m_fileName = fileName; }
    const SImageProp& GetImageProp() const { return m_properties; }
    SImageProp& GetImagePropForModification() { return m_properties; }
    const CGeneralID<2>& GetImageID() const { return m_imageID; }

    CImage* GetImage(CResourceManager* manager) const;
    /// Null until the image is on the device. Learns from the image whether it has alpha, and whether premultiplied.
    CGeneralID<1> GetTextureID(CResourceManager* manager);

    /// Goes over to a private copy of the image, which can be changed without other holders seeing it.
    Result CloneTexture(CResourceManager* manager, bool keepExisting);
    /// Goes back to the shared image.
    Result RestoreTexture(CResourceManager* manager);

    /// Coordinates that the proxy only keeps for its owner.
    std::span<const float> GetTexCoord() const { return m_texCoords; }
    void SetTexCoord(std::span<const float> values) { m_texCoords = std::vector(values.begin(), values.end()); }

    /// The element whose map lies in this image's alpha channel.
    void SetMergedMaterialBit(MaterialBit bit) { m_mergedBit = bit; }

private:
    bool HasPrivateCopy() const { return !m_sharedImageID.IsNull(); }

    CGeneralID<2> m_imageID;
    CGeneralID<2> m_sharedImageID; ///< Set while m_imageID is a private copy.
    MaterialBit m_mergedBit = MATERIAL_NONE;
    bool m_requested = false; ///< It counts as a holder of the shared image.
    SImageProp m_properties;
    STRING m_fileName;
    std::vector<float> m_texCoords;
};

} // namespace zarn

/*
 * Ties a proxy to an image resource by ID and keeps the closing of IDs in step with the requests.
 * SetTextureProxy asks the manager for the image, and Unbind gives back what was taken; the
 * destructor and the assignment go through Unbind too. CloneTexture and RestoreTexture switch the
 * ID in use between the shared image and a private copy, while the shared ID waits in
 * m_sharedImageID.
 */
#include "Main/ResourceFramework/Assets/Material/TextureProxy.h"

#include "Main/ResourceFramework/Loading/Image/Image.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

#include <utility>

namespace zarn {

CTextureProxy::CTextureProxy(CResourceManager* manager, const STRING& fileName, const SImageProp& properties)
{
    Verify(IsSucceeded(SetTextureProxy(manager, fileName, properties)));
}

CTextureProxy::CTextureProxy(const CTextureProxy& other) : CCommon(other)
{
    *this = other;
}

CTextureProxy& CTextureProxy::operator=(const CTextureProxy& other)
{
    if (this == &other)
        return *this;
    // Needs the old IDs, so it comes before they are overwritten. It also clears m_requested and
    // m_sharedImageID, which are not copied: a later Unbind here will not close an ID that `other`
    // asked for.
    Unbind();
    m_imageID = other.m_imageID;
    m_mergedBit = other.m_mergedBit;
    m_properties = other.m_properties;
    m_fileName = other.m_fileName;
    m_texCoords = other.m_texCoords;
    return *this;
}

CTextureProxy::~CTextureProxy()
{
    Unbind();
}

Result CTextureProxy::SetTextureProxy(CResourceManager* manager, const STRING& fileName, const SImageProp& properties)
{
    // Holds even for another file name: call Unbind first to change the image.
    if (IsBound())
        return RESULT_OK;
    // Stored before the manager is checked, so a call without one still leaves the request here,
    // though it returns RESULT_FAIL.
    m_fileName = fileName;
    m_properties = properties;
    if (!manager)
        return RESULT_FAIL;
    SetGlobalData(manager->GetGlobalData());
    if (m_fileName.empty())
        return RESULT_FAIL;

    const CImage* image = manager->GetImage(m_fileName, m_properties, 0);
    if (!Verify(image))
        return RESULT_BAD_DATA;
    m_imageID = image->GetID();
    m_requested = true;
    return RESULT_OK;
}

void CTextureProxy::Unbind()
{
    if (CResourceManager* manager = m_requested || HasPrivateCopy() ? FindResourceManager(GetGlobalData()) : nullptr) {
        // A private copy is of use to no one else: it goes, as it does when the shared image comes back.
        if (HasPrivateCopy())
            manager->CloseResourceID(m_imageID, true);
        if (m_requested)
            manager->CloseResourceID(HasPrivateCopy() ? m_sharedImageID : m_imageID, false);
    }
    // Cleared last, because HasPrivateCopy reads m_sharedImageID.
    m_imageID = m_sharedImageID = {};
    m_requested = false;
}

CImage* CTextureProxy::GetImage(CResourceManager* manager) const
{
    return Verify(manager && IsBound()) ? manager->GetImage(m_imageID) : nullptr;
}

CGeneralID<1> CTextureProxy::GetTextureID(CResourceManager* manager)
{
    if (!manager || !IsBound())
        return {};
    const CImage* image = manager->GetImage(m_imageID);
    if (!Verify(image))
        return {};

    // An alpha channel that carries some other level map says nothing about opacity.
    const CTextureProps found = image->GetImageProp().props;
    if ((found & TEXTURE_ALPHA) && (m_mergedBit == MATERIAL_NONE || m_mergedBit == MATERIAL_OPACITY))
        m_properties.props.SetFlag(TEXTURE_ALPHA);
    if (found & TEXTURE_PREMULTIPLIED)
        m_properties.props.SetFlag(TEXTURE_PREMULTIPLIED);
    return image->GetTextureID();
}

Result CTextureProxy::CloneTexture(CResourceManager* manager, bool keepExisting)
{
    if (!Verify(manager))
        return RESULT_INVALID_CALL;
    if (keepExisting && HasPrivateCopy())
        return RESULT_OK;

    // Made before the old copy is closed, so a failure here changes nothing. With shared image 3
    // and private copy 7, a new copy 9 is made from 7; RestoreTexture closes 7 and puts 3 back,
    // and the exchange leaves 9 in use and 3 set aside.
    const CGeneralID<2> copy = manager->Clone(m_imageID);
    if (copy.IsNull())
        return RESULT_FAIL;
    RestoreTexture(manager);
    m_sharedImageID = std::exchange(m_imageID, copy);
    return RESULT_OK;
}

Result CTextureProxy::RestoreTexture(CResourceManager* manager)
{
    if (!Verify(manager))
        return RESULT_INVALID_CALL;
    if (!HasPrivateCopy())
        return RESULT_OK;

    const Result closed = manager->CloseResourceID(m_imageID, true);
    // A failed close keeps both IDs, so the private copy stays in use.
    if (IsSucceeded(closed))
        m_imageID = std::exchange(m_sharedImageID, {});
    return closed;
}

} // namespace zarn

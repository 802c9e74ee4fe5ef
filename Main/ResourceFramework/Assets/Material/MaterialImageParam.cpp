/*
 * Keeps an image file as a material parameter and hands its texture to the shader. A CTextureProxy
 * holds the file name, the properties and the binding to an image; constructors and LoadValue fill
 * it, LoadDataOnDevice resolves the names against a folder and requests the image, and
 * SetDataOnDeviceBody sends the texture ID. The image and its alpha map are two files, so their
 * names are changed together. Names can be bare or full paths, depending on whether Bind has run
 * with a folder.
 */
#include "Main/ResourceFramework/Assets/Material/MaterialImageParam.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Include/ParamSet.h"
#include "Main/GraphicAPI/Device/ShaderData.h"
#include "Main/ResourceFramework/Loading/Image/Image.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {
namespace {

// The record versions that brought each field. They compare as text.
constexpr const char* kVersionWithTextureFlag = "2";
// Being compared as text, a version "10" would sort before "2" and lose both fields.
constexpr const char* kVersionWithKeepPaths = "3";

// Written without a dot, as Optimize compares it with the whole extension.
constexpr const char* kCompressedExtension = "pvr";

/// Applies `change` to the image's file name and to that of its alpha map, as far as there are any.
template <class Change>
void ChangeNames(STRING& fileName, SImageProp& properties, Change change)
{
    for (STRING* name : {&fileName, &properties.alphaMapName}) {
        // An empty name means no such file. Changing it could turn it into a path or an extension
        // that looks like a file.
        if (!name->empty())
            *name = change(*name);
    }
}

template <class Change>
void ChangeNames(CTextureProxy& proxy, Change change)
{
    // The file name is changed in a copy and set back, while the properties are changed in place.
    STRING fileName = proxy.GetFileName();
    ChangeNames(fileName, proxy.GetImagePropForModification(), change);
    proxy.SetFileName(fileName);
}

STRING DropFolder(const STRING& name)
{
    return name.GetFileName();
}

} // namespace

CMaterialImageParam::CMaterialImageParam(CResourceManager* manager, ShaderVarNames variable, const STRING& fileName,
                                         const SImageProp& properties, bool textureFlag)
    : CMaterialParam(variable, {}, true), m_textureFlag(textureFlag)
{
    m_proxy.SetTextureProxy(manager, fileName, properties);
}

CMaterialImageParam::CMaterialImageParam(CResourceManager* manager, ShaderVarNames variable, const STRING& name,
                                         const STRING& fileName, const SImageProp& properties, bool textureFlag)
    : CMaterialParam(variable, name, false), m_textureFlag(textureFlag)
{
    m_proxy.SetTextureProxy(manager, fileName, properties);
}

CMaterialImageParam::CMaterialImageParam(CResourceManager* manager, const CMaterialImageParam& other)
    : CMaterialParam(other), m_proxy(other.m_proxy), m_textureFlag(other.m_textureFlag)
{
    // The binding came along with the proxy and is dropped, so that the copy binds through its own
    // manager. An inactive copy stays unbound. The empty folder makes Bind keep the names as they
    // are.
    m_proxy.Unbind();
    if (!HasFlag(kInactive))
        Bind({}, manager);
}

std::unique_ptr<CMaterialParam> CMaterialImageParam::Clone(CResourceManager* manager) const
{
    return std::make_unique<CMaterialImageParam>(manager, *this);
}

bool CMaterialImageParam::IsEqual(const CMaterialParam* other) const
{
    const auto* image = ParamCast<CMaterialImageParam>(other);
    // Only the file names and properties count; the texture flag and the state of the binding do
    // not.
    return image && m_proxy.GetFileName() == image->m_proxy.GetFileName() &&
           m_proxy.GetImageProp() == image->m_proxy.GetImageProp();
}

bool CMaterialImageParam::IsSetTextureProp(TextureProp bit) const
{
    return m_proxy.GetImageProp().props & bit;
}

Result CMaterialImageParam::SetDataOnDeviceBody(CResourceManager* manager, CShaderData* shader)
{
    const CGeneralID<1> texture = m_proxy.GetTextureID(manager);
    return texture.IsNull() ? RESULT_FAIL : Send(shader, texture, m_proxy.GetImageProp().props, m_textureFlag);
}

Result CMaterialImageParam::LoadDataOnDevice(const STRING& folder, CResourceManager* manager)
{
    // An inactive image counts as success, so it cannot make the loading of a material fail.
    return IsActive() ? Bind(folder, manager) : RESULT_OK;
}

Result CMaterialImageParam::Bind(const STRING& folder, CResourceManager* manager)
{
    // Without a folder the names are used as they stand. With one, both are replaced by full paths
    // for good, which is why Optimize shortens them again.
    if (manager && !folder.empty()) {
        ChangeNames(m_proxy, [&](const STRING& name) {
            STRING fullPath;
            manager->GetSubLocalPath(folder, name, fullPath, true);
            return fullPath;
        });
    }
    return m_proxy.SetTextureProxy(manager, m_proxy.GetFileName(), m_proxy.GetImageProp());
}

void CMaterialImageParam::RefreshTexture(CResourceManager* manager)
{
    if (!IsActive())
        return;
    const CImage* image = m_proxy.GetImage(manager);
    // Only an image that is already on the device is queued again.
    if (Verify(image) && image->IsOnDevice())
        manager->AddLoadingResource(image->GetID(), true);
}

void CMaterialImageParam::GatherResourceFiles(FileMap& files, const STRING& folder, CResourceManager* manager) const
{
    if (!IsActive())
        return;
    // A bound image lists its own files. Otherwise the names are resolved here, which takes a
    // manager and a folder.
    if (m_proxy.IsBound()) {
        if (CImage* image = m_proxy.GetImage(manager); Verify(image))
            image->GatherResourceFiles(files);
        return;
    }
    if (!Verify(manager && !folder.empty()))
        return;
    for (const STRING* name : {&m_proxy.GetFileName(), &m_proxy.GetImageProp().alphaMapName}) {
        if (name->empty())
            continue;
        STRING fullPath;
        const STRING localPath = manager->GetSubLocalPath(folder, *name, fullPath, true);
        // Keyed by full path, so a file that several parameters use is entered once.
        files[fullPath] = localPath;
    }
}

Result CMaterialImageParam::SetColorAdjust(CResourceManager* manager, const CVector3* values, bool flag,
                                           const STRING& maskName)
{
    if (!IsActive())
        return RESULT_FAIL;
    if (!Verify(manager)) {
        LogDebug("CMaterialImageParam::SetColorAdjust - pManager is null.");
        return RESULT_FAIL;
    }
    if (!values)
        return m_proxy.RestoreTexture(manager);

    // The clone comes first, because adjusting the shared image would recolor it for its other
    // users. The image is fetched afterwards, so that the pointer is to the private copy.
    if (const Result cloned = m_proxy.CloneTexture(manager, true); IsFailed(cloned)) {
        LogDebug("CMaterialImageParam::SetColorAdjust - error on CloneTexture.");
        return cloned;
    }
    CImage* image = m_proxy.GetImage(manager);
    if (!image) {
        LogDebug("CMaterialImageParam::SetColorAdjust - can not find pImage.");
        return RESULT_FAIL;
    }
    return image->SetColorAdjust(CImage::ADJUST_HSI, values->Data(), flag, maskName);
}

Result CMaterialImageParam::Optimize(CResourceManager* manager, const STRING& extension, const STRING& folder)
{
    if (extension == kCompressedExtension && !CImage::IsPVRTCFile(m_proxy.GetFileName())) {
        // The image can be loaded only by a resolved name. A failure shows up in SaveCompressed,
        // which then finds no image or no data.
        Bind(folder, manager);
        const Result saved = SaveCompressed(manager, extension);
        // Done before the result is looked at, so that full paths do not stay behind after a
        // failure either. The condition is the one under which Bind made them.
        if (manager && !folder.empty())
            ChangeNames(m_proxy, DropFolder);
        if (IsFailed(saved))
            return saved;
    }
    // Reached only if nothing failed, so a failed conversion leaves the old extension. With "pvr",
    // "wall.png" is written as "wall.pvr" in the folder and then named so; with another extension
    // only the name changes.
    ChangeNames(m_proxy, [&](const STRING& name) { return name.ConvertExtension(extension); });
    return RESULT_OK;
}

Result CMaterialImageParam::SaveCompressed(CResourceManager* manager, const STRING& extension)
{
    CImage* image = m_proxy.GetImage(manager);
    if (!image)
        return RESULT_FAIL;

    // Works on a copy of the flags, so the parameter keeps its own. The flag must be set before
    // Load, since the encoder needs plain pixels.
    CTextureProps props = m_proxy.GetImageProp().props;
    props.SetFlag(TEXTURE_UNCOMPRESSED);
    image->SetTextureProp(props);
    image->Load(LOAD_FILE);
    if (image->GetData().empty())
        return RESULT_FAIL;

    // Added after loading, so it affects only the file that is written.
    if (!m_proxy.GetImageProp().alphaMapName.empty())
        props.SetFlag(TEXTURE_ALPHA);
    return CImage::SaveImageData(manager->GetGlobalData(), nullptr, m_proxy.GetFileName().ConvertExtension(extension),
                                 image->GetWidth(), image->GetHeight(), image->GetData().data(), image->GetQuality(),
                                 props, QUALITY_PVRTC4);
}

Result CMaterialImageParam::ToolConvertToMoonwickBin(CResourceManager*)
{
    Verify(false);
    return RESULT_FAIL;
}

void CMaterialImageParam::LoadValue(MaterialLayout layout, const STRING& recordVersion, CResourceManager* manager,
                                    CParamSet& set)
{
    STRING fileName = set.Read<STRING>();
    SImageProp properties;
    // Legacy records hold just the flags, so the alpha map name stays empty.
    if (IsLegacyLayout(layout))
        set >> properties.props;
    else
        set >> properties;

    if (layout == MaterialLayout::FORMAT_OF_2009_08_28) {
        // Reading a field that the record lacks would swallow the next one. Version "1" reads
        // neither flag, "2" the first, "3" both; before "3", m_keepPaths keeps its value, normally
        // false, and folders are dropped.
        if (recordVersion >= kVersionWithTextureFlag)
            set >> m_textureFlag;
        if (recordVersion >= kVersionWithKeepPaths)
            set >> m_keepPaths;
        if (!m_keepPaths)
            ChangeNames(fileName, properties, DropFolder);
    }
    m_proxy.SetTextureProxy(manager, fileName, properties);
}

void CMaterialImageParam::SaveValue(MaterialLayout layout, CParamSet& set) const
{
    // Copies, so that dropping folders for the record leaves the live parameter bound to its full
    // paths.
    STRING fileName = m_proxy.GetFileName();
    SImageProp properties = m_proxy.GetImageProp();
    if (IsLegacyLayout(layout)) {
        set << fileName << properties.props;
    } else if (layout == MaterialLayout::FORMAT_OF_2009_08_08) {
        set << fileName << properties;
    } else {
        if (!m_keepPaths)
            ChangeNames(fileName, properties, DropFolder);
        // Writes both flags unconditionally, so the record must carry version "3" or later to be
        // read back correctly. The older layouts have no room for them.
        set << fileName << properties << m_textureFlag << m_keepPaths;
    }
}

} // namespace zarn

/*
 * Holds what a flat element shows, which is a colored rectangle, a text, images in slots and the
 * segments for stretching them, and reads and writes it as a versioned section. Setters mark the
 * text layout as outdated or drop the stretch mesh instead of rebuilding them. The component also
 * passes input to a frame that it shows, with pointer positions converted to that frame's texture.
 * That handler needs both an owner and a frame, so AttachTo and LoadProperty each try to register
 * it.
 */
#include "Main/GraphicFramework/Rendering/Components/Render2D.h"

#include "Base/BaseFramework/Messages/WindowMessageData.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicFramework/Rendering/Components/RedirectedInput.h"
#include "Main/GraphicFramework/Rendering/Components/Render2DImage.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/ResourceFramework/Loading/Image/Image.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

#include <algorithm>
#include <utility>

namespace zarn {

namespace {

constexpr const char* kSection = "CRender2D";
// Versions are compared as strings: the digits 2 to 7 sort in their order, and the "v" of the last
// one sorts after them all.
constexpr const char* kVersionTiled = "CRender2D-2";
constexpr const char* kVersionNineParts = "CRender2D-3";
constexpr const char* kVersionFont = "CRender2D-4";
constexpr const char* kVersionVertexColors = "CRender2D-5";
constexpr const char* kVersionRedirection = "CRender2D-6";
constexpr const char* kVersionImageCount = "CRender2D-7";
constexpr const char* kVersionStretch = "CRender2D-v008";

constexpr const char* kDefaultFace = "sans";
constexpr int32_t kDefaultFontSize = 10;

constexpr uint32_t kContainerProps = TEXTURE_MIN_NEAREST | TEXTURE_MAG_NEAREST | TEXTURE_PADDED;
constexpr uint32_t kTiledProps = kContainerProps | TEXTURE_KEEP_SIZE;

/// An entry whose top is not above its bottom lies on its side.
std::array<float, 8> CornersOf(const SContainerImageInfo& entry)
{
    const auto share = [](int value, int whole) {
        // A container without a size is taken as 1 wide or high, which avoids a division by zero.
        return static_cast<float>(value) / static_cast<float>(std::max(whole, 1));
    };
    const float left = share(entry.x1, entry.containerWidth);
    const float top = share(entry.y1, entry.containerHeight);
    const float right = share(entry.x2, entry.containerWidth);
    const float bottom = share(entry.y2, entry.containerHeight);
    if (entry.y1 >= entry.y2)
        return {left, top, right, top, left, bottom, right, bottom};
    // The second and third corners change places, so the second one lies along the container's
    // height. In a container of 256 by 256, x from 0 to 64 and y from 128 to 0 give (0, 0.5), (0,
    // 0), (0.25, 0.5), (0.25, 0).
    return {left, top, left, bottom, right, top, right, bottom};
}

/// A faulty segment ends the list, and leaves it empty.
std::vector<SStretchInfo> ReadSegments(CParamSet& section, const char* listName)
{
    std::vector<SStretchInfo> segments;
    // A count of zero or less gives an empty list.
    for (auto count = section.Read<int32_t>(); count > 0; --count) {
        SStretchInfo segment;
        section >> segment.originalSize >> segment.stretchSize >> segment.fixed;
        // A section that ends too soon stops the loop, however large the count was, and the
        // segments read so far are kept.
        if (section.IsWrongFormat())
            break;
        if (segment.originalSize < 1 || segment.stretchSize < 0) {
            LogDebug("CRender2D::LoadPreperty - %s : (originalSize > 0 && stretchSize >= 0) is false.", listName);
            return {};
        }
        segments.push_back(segment);
    }
    return segments;
}

void WriteSegments(CParamSet& section, std::span<const SStretchInfo> segments)
{
    // The count and the order of the fields must match ReadSegments.
    section << static_cast<int32_t>(segments.size());
    for (const SStretchInfo& segment : segments)
        section << segment.originalSize << segment.stretchSize << segment.fixed;
}

int32_t Rescale(int32_t value, int32_t from, int32_t to)
{
    // The product is formed in 64 bits because two large 32-bit values could overflow. The
    // quotient is cut toward zero, and `from` must not be 0.
    return static_cast<int32_t>(int64_t{to} * value / from);
}

} // namespace

CRender2D::CRender2D(int foid, CDataStorage* properties) : CRenderObject(foid, properties)
{
    // The default font comes first, so that loaded properties can replace it.
    SetFont(kDefaultFace, kDefaultFontSize);
    CRender2D::LoadProperty(properties);
}

CRender2D::CRender2D(const CRender2D* source) : CRenderObject(source)
{
    SetFont(kDefaultFace, kDefaultFontSize);
}

CRender2D::~CRender2D() = default;

CReferenceGuard<CFunctionObject> CRender2D::CloneBody() const
{
    return MakeReference<CRender2D>(this);
}

CGlobalData* CRender2D::GetContext() const
{
    // Null until the component is attached, which is why loading hands its own context on to
    // SetImage.
    return GetOwner() ? GetOwner()->GetGlobalData() : nullptr;
}

Result CRender2D::AttachTo(CBase* owner)
{
    if (!Verify(owner))
        return RESULT_FAIL;
    owner->RegisterMessageProc(MSG_SET_TEXT, this, &CRender2D::SetTextHandler, GetComponentKey());
    owner->RegisterMessageProc(MSG_GATHER_RESOURCE_FILES, this, &CRender2D::GatherResourceFilesHandler,
                               GetComponentKey());
    // The new owner has no mouse handler yet. With the flag still set, the check below would
    // register none.
    m_inputHandlerRegistered = false;
    CheckToRegisterInputHandler();
    // Counting starts anew with each owner, so texts set earlier, as during loading, do not count.
    m_text.changeCount = 0;
    return CRenderObject::AttachTo(owner);
}

// The text

void CRender2D::SetFont(const STRING& face, int32_t size)
{
    m_text.face = face.empty() ? STRING(kDefaultFace) : face;
    // Sizes below 1 become the default of 10.
    m_text.size = size < 1 ? kDefaultFontSize : size;
    m_text.needsLayout = true;
}

void CRender2D::SetGUIText(const STRING& text, uint32_t color)
{
    // Compared before the text is replaced. A new color alone needs no new layout, but it does
    // raise the change count.
    if (text != m_text.text)
        m_text.needsLayout = true;
    m_text.text = text;
    m_text.color = color;
    m_text.shown = true;
    ++m_text.changeCount;
}

Result CRender2D::SetTextHandler(CMessageData* data)
{
    const auto* payload = PayloadOf<STRING, uint32_t>(data);
    if (!Verify(payload))
        return RESULT_BAD_DATA;
    SetGUIText(payload->first, payload->second);
    return RESULT_OK;
}

// The images

Result CRender2D::SetImage(const STRING& path, const STRING& alphaMapName, CGlobalData* context, int slot)
{
    CResourceManager* resources = FindResourceManager(context ? context : GetContext());
    // An empty path does not clear the slot: the image that is there stays.
    if (path.empty() || !Verify(resources) || !Verify(slot >= 0 && slot < kImageSlotCount))
        return RESULT_OK;

    auto image = std::make_unique<SImage>();
    image->path = path;
    // A path can name an entry of a container. The texture is then the container's, and the
    // corners pick out the entry's share of it; tiling and the alpha map are not applied.
    if (const SContainerImageInfo* entry = resources->GetImageContainer(path)) {
        image->proxy.SetTextureProxy(resources, entry->containerPath, {kContainerProps});
        image->proxy.SetTexCoord(CornersOf(*entry));
    } else {
        // Tiling is settled here, when the image is set, so m_tiled must have its value before
        // this call.
        const uint32_t props = m_tiled ? kTiledProps : uint32_t{TEXTURE_CLAMP};
        image->proxy.SetTextureProxy(resources, path,
                                     {alphaMapName.empty() ? props : props | TEXTURE_ALPHA, alphaMapName});
    }
    m_images[static_cast<size_t>(slot)] = std::move(image);
    // The mesh was made for the former image. The segments are settings and stay.
    ResetStretch(false);
    return RESULT_OK;
}

int CRender2D::GetImageCount() const
{
    return kImageSlotCount - static_cast<int>(std::count(m_images.begin(), m_images.end(), nullptr));
}

void CRender2D::ResetGrid()
{
    m_images = {};
}

void CRender2D::ResetStretch(bool segmentsToo)
{
    m_stretchMesh.reset();
    if (segmentsToo) {
        // The mesh depends on the segments, so it goes in either case.
        m_widthStretch.clear();
        m_heightStretch.clear();
    }
}

Result CRender2D::GatherResourceFilesHandler(CMessageData* data)
{
    auto* files = PayloadOf<CResourceObject::FileMap>(data);
    if (!Verify(files && GetOwner()))
        return RESULT_INVALID_CALL;
    for (const std::unique_ptr<SImage>& slot : m_images) {
        if (!slot)
            continue;
        // An image that cannot be had is logged and skipped, and the others still add their files.
        if (CImage* image = slot->proxy.GetImage(FindResourceManager(GetContext())))
            image->GatherResourceFiles(*files);
        else
            LogDebug("CRender2D::GatherResourceFilesHandler - can not get image.");
    }
    return RESULT_OK;
}

// Input for the frame that is shown

void CRender2D::CheckToRegisterInputHandler()
{
    // The order of the conditions matters: the flag is set only once there is both a frame and an
    // owner, so a call that comes too early does not use up the registration.
    if (!m_redirectFrame.IsNull() && GetOwner() && !std::exchange(m_inputHandlerRegistered, true))
        GetOwner()->RegisterMessageProc(MSG_GROUP_MOUSE, this, &CRender2D::MouseEvent, GetComponentKey());
}

CBase* CRender2D::FindRedirectFrame() const
{
    // Until there is a texture nothing of the frame is on show, and MouseEvent could not scale to
    // it.
    if (m_redirectTexture.IsNull() || !Verify(GetContext()))
        return nullptr;
    // Looked up by ID for each message, so no pointer to the frame is held between messages.
    return FindObject(GetContext(), m_redirectFrame);
}

Result CRender2D::MouseEvent(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    const auto* input = dynamic_cast<CWindowMessageData*>(data);
    if (!Verify(input))
        return RESULT_INVALID_CALL;
    const std::optional<int> redirected = FindRedirected(kRedirectedPointerMessages, message);
    CBase* frame = redirected ? FindRedirectFrame() : nullptr;
    // Messages outside the table, or without a frame, are reported as not handled.
    if (!frame)
        return RESULT_NOT_HANDLED;
    const CBoundingInterface* bounding = BoundingOf(GetOwner());
    const CGraphicAPI* device = GetGraphicAPI(GetContext());
    if (!Verify(bounding && device))
        return RESULT_NOT_HANDLED;

    const CRect4& view = bounding->GetViewRect();
    // Rescale divides by these sizes.
    if (view.GetWidth() == 0 || view.GetHeight() == 0) {
        LogDebug("CRender2D::MouseEvent - redirection texture has null size.");
        return RESULT_NOT_HANDLED;
    }
    const CPoint2 local = bounding->GetWindow2Local(input->GetMousePoint());
    const CRect4 texture = device->GetTextureSize(m_redirectTexture);
    // From the view rectangle to the texture: in a view of 200 by 100 that shows a texture of 800
    // by 600, the point (50, 25) becomes (200, 150).
    const CPoint2 point{Rescale(local.x, view.GetWidth(), texture.GetWidth()),
                        Rescale(local.y, view.GetHeight(), texture.GetHeight())};
    // A new message, because just the point differs. It lives on the stack and is valid only
    // during the call.
    CWindowMessageData passed(input->window, input->wparam, CWindowMessageData::PackPoint(point), nullptr, input->flag);
    return frame->MessageProc(sender, *redirected, &passed);
}

Result CRender2D::KeyEvent(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    if (!Verify(dynamic_cast<CWindowMessageData*>(data)))
        return RESULT_INVALID_CALL;
    // Both tables are searched here, and the data goes on as it came, without the conversion that
    // MouseEvent makes.
    const std::optional<int> redirected = FindRedirected(message);
    CBase* frame = redirected ? FindRedirectFrame() : nullptr;
    return frame ? frame->MessageProc(sender, *redirected, data) : RESULT_NOT_HANDLED;
}

// Properties

Result CRender2D::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    STRING version;
    if (CParamSet* section = storage->ReadSection(kSection, &version)) {
        // The images and segments are cleared first, since a section without them would otherwise
        // leave the old ones in place.
        ResetGrid();
        ResetStretch(true);
        LoadSection(*section, version, storage->GetGlobalData());
        // The section may just have named the frame. If there is no owner yet, AttachTo does this
        // later.
        CheckToRegisterInputHandler();
    }
    return CRenderObject::LoadProperty(storage);
}

void CRender2D::LoadSection(CParamSet& section, const STRING& version, CGlobalData* context)
{
    section >> AsULong(m_rectangleColor) >> m_filled >> m_text.shown;
    // The text's fields are in the section only if it was shown when saved, as SaveText has it.
    if (m_text.shown)
        LoadText(section, version);
    if (section.Read<bool>())
        LoadImages(section, version, context);
    if (version >= kVersionVertexColors) {
        section >> m_writeDepth;
        LoadVertexColors(section);
    }
    // An equality, unlike the other tests: this one version holds the frame, and in a higher one
    // the next value is the stretch flag.
    if (version == kVersionRedirection && section.Read<bool>())
        section >> m_redirectFrame;
    if (version >= kVersionStretch && section.Read<bool>()) {
        m_widthStretch = ReadSegments(section, "widthStretch");
        m_heightStretch = ReadSegments(section, "heightStretch");
    }
}

void CRender2D::LoadText(CParamSet& section, const STRING& version)
{
    // Read into a local first, so that SetGUIText can still compare it with the present text.
    const STRING text = section.Read(m_text.text);
    section >> AsULong(m_text.color);
    SetGUIText(text, m_text.color);
    if (version < kVersionFont)
        return;

    // The face has a statement of its own because C++ does not fix the order in which arguments
    // are evaluated, and it precedes the size in the section.
    const STRING face = section.Read(m_text.face);
    SetFont(face, section.Read(m_text.size));
    section >> m_text.alignment >> m_text.style >> m_text.margin >> m_text.lineSpacing;
    // Cleared first, so that a section without a radius removes an earlier one.
    m_text.glowRadius.reset();
    if (section.Read<bool>())
        m_text.glowRadius = section.Read<uint32_t>();
}

void CRender2D::LoadImages(CParamSet& section, const STRING& version, CGlobalData* context)
{
    int32_t count = 1;
    m_nineParts = false;
    if (version >= kVersionImageCount) {
        section >> m_tiled >> count;
    } else if (version >= kVersionNineParts) {
        section >> m_tiled >> m_nineParts;
        // These versions store no count: nine parts fill all the slots, and otherwise there is one
        // image.
        count = m_nineParts ? kImageSlotCount : 1;
    }

    // Images beyond the last slot are still read, though not set, so that the fields after them
    // are found in their place.
    for (int slot = 0; slot < count && !section.IsWrongFormat(); ++slot) {
        STRING path;
        STRING alphaMapName;
        section >> path >> alphaMapName;
        // In this version the flag follows the names. It is read before SetImage, which chooses
        // the texture's properties by it.
        if (version == kVersionTiled)
            section >> m_tiled;
        if (slot < kImageSlotCount)
            SetImage(path, alphaMapName, context, slot);
    }
}

void CRender2D::LoadVertexColors(CParamSet& section)
{
    m_vertexColors.clear();
    if (!section.Read<bool>())
        return;
    // A negative count becomes a huge one here, matches neither size and is treated as the corners
    // alone.
    const auto count = static_cast<size_t>(section.Read<int32_t>());
    const bool hasCenter = count == kCornerCount + 1;
    // A wrong count does not end the loading, which goes on with one color for each corner.
    Verify(hasCenter || count == kCornerCount);
    m_vertexColors.assign(hasCenter ? count : kCornerCount, m_rectangleColor);
    for (uint32_t& color : m_vertexColors)
        section >> AsULong(color);
}

Result CRender2D::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;
    // The highest version is written, so LoadSection reads two flags here, one for the colors and
    // one for the segments, and no frame.
    CParamSet& section = storage->WriteSection(kSection, kVersionStretch);
    section << ULong(m_rectangleColor) << m_filled;
    SaveText(section);
    SaveImages(section);

    section << m_writeDepth << !m_vertexColors.empty();
    if (!m_vertexColors.empty())
        section << static_cast<int32_t>(m_vertexColors.size());
    for (const uint32_t color : m_vertexColors)
        section << ULong(color);

    // One flag stands for both lists; if one of them is empty, it is written as a count of 0.
    const bool stretches = !m_widthStretch.empty() || !m_heightStretch.empty();
    section << stretches;
    if (stretches) {
        WriteSegments(section, m_widthStretch);
        WriteSegments(section, m_heightStretch);
    }
    return CRenderObject::SaveProperty(storage);
}

void CRender2D::SaveText(CParamSet& section) const
{
    section << m_text.shown;
    if (!m_text.shown)
        return;
    section << m_text.text << ULong(m_text.color) << m_text.face << m_text.size << m_text.alignment << m_text.style
            << m_text.margin << m_text.lineSpacing << m_text.glowRadius.has_value();
    if (m_text.glowRadius)
        section << *m_text.glowRadius;
}

void CRender2D::SaveImages(CParamSet& section) const
{
    // The filled slots are counted, and the loop below skips the empty ones, so the count equals
    // the number of images written.
    const int32_t count = GetImageCount();
    section << (count > 0);
    if (count > 0)
        section << m_tiled << count;
    for (const std::unique_ptr<SImage>& image : m_images) {
        if (image)
            section << image->path << image->proxy.GetImageProp().alphaMapName;
    }
}

} // namespace zarn

#pragma once

#include "Base/BaseLibrary/Core/String.h"
#include "Main/GraphicFramework/Rendering/Components/StretchMesh.h"
#include "Main/GraphicFramework/Scene/Object/RenderObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace zarn {

class CBoundingInterface;
class CGraphicAPI;
class CParamSet;
class CResourceManager;

/// Where a text lies in its rectangle: centred on an axis that has neither bit. Property tables use these numbers.
enum TextAlignment : uint32_t {
    TEXT_ALIGN_LEFT = 0x1,
    TEXT_ALIGN_RIGHT = 0x2,
    TEXT_ALIGN_TOP = 0x4,
    TEXT_ALIGN_BOTTOM = 0x8,
    TEXT_FIT_SIZE = 0x10,   ///< No wrapping, and the view rectangle takes the size of the text.
    TEXT_FIT_HEIGHT = 0x20, ///< The view rectangle takes the height of the text, and keeps its width in any case.
};

/// Draws flat content into its owner's view rectangle: a colour or images, with a text on top; or else what another
/// frame has rendered, to which it then passes the pointer.
class CRender2D : public CRenderObject {
public:
    /// The parts of a frame, row by row. A single image is in slot 0.
    static constexpr int kImageSlotCount = 9;

    explicit CRender2D(int foid = FOID_RENDER_OBJECT, CDataStorage* properties = nullptr);
    /// Starts from the defaults: Clone loads the rest.
    explicit CRender2D(const CRender2D* source);
    ~CRender2D() override;

    int GetFOID() const override { return FOID_RENDER_2D; }
    bool IsFOMember(int kind) const override { return kind == FOID_RENDER_2D || kind == FOID_RENDER_OBJECT; }
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;
    Result AttachTo(CBase* owner) override;

    /// Colours are 0xAARRGGBB.
    void SetGUIText(const STRING& text, uint32_t color);
    const STRING& GetText() const { return m_text.text; }
    uint32_t GetTextColor() const { return m_text.color; }

    /// `path` names a file, or an entry of an image container; an empty one changes nothing.
    /// The context defaults to the owner's.
    Result SetImage(const STRING& path, const STRING& alphaMapName = {}, CGlobalData* context = nullptr, int slot = 0);
    /// Lets go of all images.
    void ResetGrid();
    /// Drops the mesh and, with `segmentsToo`, what it is built from.
    void ResetStretch(bool segmentsToo);

    /// These pass input on to the frame that is shown. The engine registers only the first.
    Result MouseEvent(const CGeneralID<1000>& sender, int message, CMessageData* data);
    Result KeyEvent(const CGeneralID<1000>& sender, int message, CMessageData* data);

protected:
    CReferenceGuard<CFunctionObject> CloneBody() const override;
    Result RenderBody(CWindowManagerBase* manager, bool partlyVisible) override;

private:
    static constexpr size_t kCornerCount = 4;

    struct SImage;

    struct SText {
        bool shown = false;
        STRING text;
        uint32_t color = 0xFF000000;
        STRING face;
        int32_t size = 0;
        int32_t alignment = TEXT_ALIGN_LEFT;
        int32_t style = 0;
        int32_t margin = 0;
        int32_t lineSpacing = 0;
        std::optional<uint32_t> glowRadius;

        tagSIZE measured;
        bool needsLayout = true;
        unsigned changeCount = 0; ///< Since the component was attached.
    };

    // Render2D.cpp
    CGlobalData* GetContext() const;
    void SetFont(const STRING& face, int32_t size);
    void LoadSection(CParamSet& section, const STRING& version, CGlobalData* context);
    void LoadText(CParamSet& section, const STRING& version);
    void LoadImages(CParamSet& section, const STRING& version, CGlobalData* context);
    void LoadVertexColors(CParamSet& section);
    void SaveText(CParamSet& section) const;
    void SaveImages(CParamSet& section) const;
    Result SetTextHandler(CMessageData* data);
    Result GatherResourceFilesHandler(CMessageData* data);
    void CheckToRegisterInputHandler();
    CBase* FindRedirectFrame() const;
    int GetImageCount() const;

    // Render2DDrawing.cpp
    Result RenderRedirection(CWindowManagerBase& manager, const CRect4& rect);
    void LayOutText(CGraphicAPI& device, CBoundingInterface& bounding);
    void RenderText(CGraphicAPI& device, const CRect4& view);
    Result RenderImages(CGraphicAPI& device, const CRect4& view);
    Result RenderNineParts(CGraphicAPI& device, CResourceManager& resources, const CRect4& view);
    Result RenderImage(CGraphicAPI& device, CResourceManager& resources, int slot, CRect4& rect, bool place);
    void CreateStretchData(const CRect4& view, std::span<const float> texCoords, tagSIZE pictureSize);
    void DrawRectangle(CGraphicAPI& device, const CRect4& rect, const CGeneralID<1>& texture = {},
                       std::span<const float> texCoords = {}) const;

    uint32_t m_rectangleColor = 0xFFFFFFFF; ///< It tints the images too.
    bool m_filled = true;
    bool m_writeDepth = true;
    std::vector<uint32_t> m_vertexColors; ///< None, the corners, or the corners and the centre.
    SText m_text;

    std::array<std::unique_ptr<SImage>, kImageSlotCount> m_images;
    bool m_nineParts = false;
    bool m_tiled = false;
    std::vector<SStretchInfo> m_widthStretch;
    std::vector<SStretchInfo> m_heightStretch;
    std::optional<CStretchMesh> m_stretchMesh;

    CGeneralID<1000> m_redirectFrame;
    CGeneralID<1> m_redirectTexture; ///< What that frame gave for the latest draw.
    bool m_inputHandlerRegistered = false;
};

} // namespace zarn

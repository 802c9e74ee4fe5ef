-- One sound example of everything that a page can make or call, for Hostile.lua to spoil.
-- The files that they name are written by HostileScriptTest.cpp.

local WHITE4, IDENTITY = InPlace { 1, 1, 1, 1 }, InPlace { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1 }

local function Material(name, ...)
    return { name, [name] = { 4, "CMaterialData-v001", name, ... } }
end

local function Shader(slot, code)
    return Material("shader", 0, true, "SShaderInfo-v001", 2, 1, 1, "gain", 1, 0.5, 1, 0, 1, slot, code)
end

local PAINT = Material("plain", 2, 0x200, "2", 1, 4, "3", true, 12, WHITE4, 0x1, "2", 1, 4, "3", true, 13, WHITE4, false)
local MIRROR = Material("mirror", 2, 0x1, "2", 1, 4, "3", true, 13, WHITE4,
    0x20, "2", 3, 6, "3", true, 21, 7, "3", true, 9, IDENTITY, 5, "3", true, 22, "a.bmp", 0, "", WHITE4, false, true, 0,
    false)
local GAIN = { 0, Shader(7, "return LAST_SCREEN(TEXCOORD) * gain;") }
local SHADE = { 0, Shader(17, "return STEP(SHADOWMAP_DEPTH.z, SHADOWMAP(SHADOWMAP_UV).r);") }
local TILE = Nested(Tile(8, 8, YELLOW))

---------------------------------------------------------------------------------------------------- sections

-- For each section, its values in each layout that has a reader of its own. The first is the newest.
function Sections(cast)
    local function ID(object)
        return InPlace { object.id, object.contextId }
    end
    local font = InPlace { "sans", 12, 0x5, 0, 1, 1, true, 2 }
    local segments = InPlace { 3, 1, 2, true, 2, 0, false, 1, 2, true }
    local image = InPlace { "a.bmp", "" }
    local nineImages = InPlace { image, image, image, image, image, image, image, image, image }
    local range = InPlace { true, 1, 60, 0.4 }
    return {
        CGraphicObject = { { "CGraphicObject-2", FOID_BOUNDING_BOX, FOID_RENDER_3D, 10, 0 } },
        CNodeObject = { { "1", 0 } },
        CPositionObject = { { "CPositionObject-2", 1,1,1, 0,0,30, 1,1,1, true, true, true, 0,0,0, 0,0,0, 1,1,1 } },
        CMotionObject = { { "1", 2, 9, 1,0,0, 11, 0,0,9, 0xF, 0.5, -1, 0,0,-9, true } },
        CLayoutObject = { { "CLayoutObject-2", -1, 0x83 } },
        CBoundingInterface = { { "CBoundingInterface-2", 0, 0, 40, 30, RED, true, 0x101 } },
        CBoundingBox = { { "CBoundingBox-v001", -1,-1,-1, 1,1,1, 50 } },
        CBoundingSphere = { { "1", 1, 0,0,0 } },
        CRenderObject = { { "CRenderObject-2", 1,1,1,1, true, 0x20 } },
        CRender3D = { { "CRender3D-2", RED, true, true, IDENTITY, true } },
        CRender2D = {
            { "CRender2D-v008", WHITE, true, true, "text", RED, font, true, false, 1, image, true,
              true, 4, RED, GREEN, BLUE, WHITE, true, segments, segments },
            { "CRender2D-v008", WHITE, true, false, true, true, 1, image, true, false, false },
            { "CRender2D-6", WHITE, true, false, true, true, true, nineImages, true, false, false },
            { "CRender2D-6", WHITE, true, false, false, true, false, true, ID(cast.screen.graphic) },
        },
        CRenderResource = {
            { "CRenderResource-4", true, true, 1, true, false, 0,0,0, 90,0,0, 2,2,2 },
            { "CRenderResource-2", true, 1, 0, "sway.hwa", 25, true, 1, 0, "strip.hwm",
              1, "strip.hwm", "wide", "wide.morph", 5, true, true, true, true, IDENTITY },
        },
        CBody = { { "1", 2, 0, "strip.hwm", 1, "wide", "wide.morph", 5, true, true, 1, "cube.hwm", 0 } },
        CAnimationPlayer = { { "CAnimationPlayer-v001", 1, 0, 1, "sway.hwa", 1, true, 25, true } },
        CRenderLine = {
            { "CRenderLine-v001", RED, 2, true, 0,0,0, 1,1,1 },
            { "CRenderLine-v001", RED, 2, false, ID(cast.box), ID(cast.actor) },
        },
        CGridObject = {
            { "CGridObject-v001", 1, 1, GREEN, false },
            { "CGridObject-v001", 1, 1, GREEN, true, "paints.mat", "plain" },
        },
        C3DCamera = { { "C3DCamera-v002", 0,0,0, 0,0,1, true, 1, 100, 1, 0.8, -5,5,5,-5, 1, 2, 200, 0x408, true, SHADE } },
        C3DLight = { { "C3DLight-5", 0,0,0, 1, RED, WHITE, BLACK, 50, 10, 0.9, 0.5, true } },
        CBaseController = { { "CBaseController-v009", 0xC, true, -50,-50,-50, 50,50,50, 1, false, 1, range, range, true,
            1, 4, 2, true, 0.3, 1, 0xFFFF, range, true, true, 1, 2, 4, true, 0,0,1 } },
        CEnvironmentMapManager = { { "CEnvironmentMapManager-2", true, BLUE, 16 } },
        CShadowMapManager = {
            { "CShadowMapManager-v001", true, 16, 16, -9,-9,-9, 9,9,9, false, true, SHADE, false },
            { "CShadowMapManager-v001", true, 16, 16, -9,-9,-9, 9,9,9, false, true, SHADE, true,
              Nested { CPostEffector = { "CPostEffector-v001", 2, 0, 0, 0x44, 8, 8, 0, GAIN } }, SHADE },
        },
        CPostEffector = { { "CPostEffector-v001", 3, 0, 0, 0x84, 16, 16, 0x2, GAIN, 0, 0, 0x4 } },
        CFogObject = { { "1", 1, WHITE, 0.01 } },
        CScriptLoader = { { "1", "Idler.lua" } },
        CLogicInfo = { { "CLogicInfo-2", 1, "red green", "" } },
        CWindow = { { "1", "window", 0, 0, 40, 40, 0 } },
        CGUIObject = { { "1", 1, "1" } },
        CFrameBase = { { "CFrameBase-v001", true, 7, BLUE, 1, 1, -1, -1 } },
        CFrame = { { "1", true } },
        CMoveHeader = { { "CMoveHeader-v001", MSG_LBUTTON_DOWN, MSG_LBUTTON_UP, 2, ID(cast.panel), true } },
        CButton = { { "CButton-v001", 1, true, TILE, true, TILE, true, TILE, true, true, TILE } },
        CEditBox = {
            { "CEditBox-3", "two words", WHITE, 12, "sans", 0, 30, 40, 2, 2, 2, true, RED, GREEN, "" },
            { "1", "text", WHITE, 12, "sans", 0, -1, -1, 2, 2, 2, false, 2, 0, false, TILE, 1, true, "spare", false },
        },
        CListBox = { { "CListBox-v002", 0, 2, 8, 8, 2, 2, 2, 2, true, false, false, 20,
            2, 10, false, TILE, 11, false, TILE,
            3, false, FOID_GUI_OBJECT, TILE, false, 0, true, "spare", false, true, true } },
        CScrollBar = { { "1", ID(cast.list), false, 5, FOID_GUI_OBJECT, TILE, FOID_BUTTON, TILE, FOID_GUI_OBJECT, TILE } },
    }
end

-- The sections that each kind of component reads, beside those of any graphic object.
KIND_SECTIONS = {
    [FOID_DATA_STORAGE] = {},
    [FOID_NODE_OBJECT] = { "CNodeObject" },
    [FOID_NOTIFIER_SET] = {},
    [FOID_POSITION_OBJECT] = { "CPositionObject", "CMotionObject", "CLayoutObject" },
    [FOID_BOUNDING_INTERFACE] = { "CBoundingInterface" },
    [FOID_BOUNDING_SPHERE] = { "CBoundingSphere", "CBoundingInterface" },
    [FOID_BOUNDING_BOX] = { "CBoundingBox", "CBoundingInterface" },
    [FOID_BLOCK_OBJECT] = {},
    [FOID_GRAPHIC_NODE_OBJECT] = { "CNodeObject" },
    [FOID_RENDER_OBJECT] = { "CRenderObject" },
    [FOID_RENDER_2D] = { "CRender2D", "CRenderObject" },
    [FOID_RENDER_3D] = { "CRender3D", "CRenderObject" },
    [FOID_RENDER_RESOURCE] = { "CRenderResource", "CBody", "CAnimationPlayer", "CRenderObject" },
    [FOID_RENDER_REDIRECT_OBJECT] = { "CRenderObject" },
    [FOID_RENDER_LINE] = { "CRenderLine" },
    [FOID_GRID_OBJECT] = { "CGridObject" },
    [FOID_ANIMATION_PLAYER] = { "CAnimationPlayer" },
    [FOID_ENVIRONMENT_MAP_MANAGER] = { "CEnvironmentMapManager" },
    [FOID_SHADOW_MAP_MANAGER] = { "CShadowMapManager" },
    [FOID_POST_EFFECTOR] = { "CPostEffector" },
    [FOID_FOG_OBJECT] = { "CFogObject" },
    [FOID_SCRIPT_LOADER] = { "CScriptLoader" },
    [FOID_MOVE_HEADER] = { "CMoveHeader" },
    [FOID_LOGIC_INFO] = { "CLogicInfo" },
    [FOID_LOGIC_NODE_OBJECT] = { "CNodeObject" },
    [FOID_GRAPHIC_OBJECT] = { "CGraphicObject" },
    [FOID_3D_OBJECT] = { "CBaseController" },
    [FOID_3D_CAMERA] = { "C3DCamera", "CBaseController" },
    [FOID_3D_LIGHT] = { "C3DLight", "CBaseController" },
    [FOID_GUI_OBJECT] = { "CGUIObject" },
    [FOID_FRAME_BASE] = { "CFrameBase" },
    [FOID_FRAME] = { "CFrame", "CFrameBase", "CMoveHeader" },
    [FOID_VIEW] = { "CFrameBase" },
    [FOID_WINDOW] = { "CWindow" },
    [FOID_SUB_WINDOW] = { "CWindow" },
    [FOID_BUTTON] = { "CButton" },
    [FOID_EDIT_BOX] = { "CEditBox", "CFrameBase" },
    [FOID_LIST_BOX] = { "CListBox", "CFrameBase" },
    [FOID_SCROLL_BAR] = { "CScrollBar" },
}

---------------------------------------------------------------------------------------------------- objects

-- A scene with all three passes, and a GUI with every widget over it. Gives the objects by name.
function Cast()
    local cast = { window = Object(G.GetMainWindow()) }
    cast.space, cast.camera, cast.view = Scene({ 0, -9, 5 }, ORBIT)
    cast.light = Light(cast.space, { 20, -50, 50 })
    cast.box = Box(cast.space, 2, 0, 1, RED)

    local function Solid(file, ...)
        local solid = Make(FOID_3D_OBJECT, cast.space, Kinds(FOID_BOUNDING_BOX, FOID_RENDER_RESOURCE), {
            CRenderResource = { "CRenderResource-4", true, true, 1, false },
            CAnimationPlayer = { "CAnimationPlayer-v001", 0 },
        }, ...)
        G.SetModel(solid, 0, file, 0)
        return solid
    end
    cast.actor = Solid("strip.hwm", At(0, 0, 1, { 90, 0, 0 }, { 3, 3, 3 }))
    cast.hero = Solid("hero.bin", At(0, 2, 1))
    cast.cube = Solid("cube.hwm", At(-2, 0, 1))
    cast.floor = Solid("cube.hwm", At(0, 0, -1, nil, { 9, 9, 1 }))
    G.SetAnimation(cast.actor, 0, "sway.hwa")
    G.SetMaterialWithProperty(cast.floor, 0, 0, MIRROR, false, 0)

    cast.panel = Panel(nil, 0, 0, 30, 30, GREEN)
    cast.label = Text(cast.panel, 0, 0, 30, 14, "label")
    cast.screen = Make(FOID_FRAME, nil, Tile(16, 16, BLUE), { CFrameBase = { "CFrameBase-v001", true, 1, RED, 0,0,0,0 } })
    G.SetMaterialWithProperty(cast.cube, 0, 0, PAINT, false, 0, cast.screen)
    cast.frame = Make(FOID_FRAME, nil, Tile(30, 30, RED), At(32, 0, 0))
    cast.button = Button(nil, 64, 0, 30, 30, BLUE, { type = 1, over = RED, tooltip = Tile(8, 8, WHITE) })
    cast.edit = EditBox(nil, 96, 0, 30, 30, { text = "some text", wrap = 24 })
    cast.list = ListBox(nil, 0, 96, 30, 30, { columns = 2, icons = { [11] = Tile(4, 4, RED) } })
    cast.bar = ScrollBar(nil, 32, 88, 40, cast.list, 5)
    cast.badge = Panel(cast.box, 0, 0, 8, 8, WHITE)
    for _ = 1, 8 do
        cast.item = Part(Tile(10, 10, GREEN))
        G.AppendListItem(cast.list, cast.item, true)
    end
    cast.spare = Part(Tile(10, 10, WHITE))
    G.SetInstanceName(cast.spare, "spare")
    cast.thumb = Object(G.GetScrollbarButton(cast.bar, 2))
    cast.idler = Logic(false, "Idler.lua")
    cast.connector = Object(G.CreateConnector("", 1, "", 0))

    local sections = Sections(cast)
    local function Newest(name)
        return { [name] = sections[name][1] }
    end
    cast.line = Make(FOID_3D_OBJECT, cast.space, Kinds(FOID_BOUNDING_BOX, FOID_RENDER_LINE), Newest "CRenderLine")
    cast.grid = Make(FOID_3D_OBJECT, cast.space, Kinds(FOID_BOUNDING_SPHERE, FOID_GRID_OBJECT), Newest "CGridObject")
    cast.walker = Box(cast.space, -3, 0, 2, BLUE, Newest "CPositionObject", Newest "CMotionObject")
    for _, kind in ipairs { FOID_ENVIRONMENT_MAP_MANAGER, FOID_SHADOW_MAP_MANAGER, FOID_POST_EFFECTOR } do
        G.SetProperty(cast.camera.graphic, kind, Props(Newest(KIND_SECTIONS[kind][1])), true)
    end

    cast.gone = Panel(nil, 0, 0, 1, 1, RED)
    Delete(cast.gone)
    return cast
end

---------------------------------------------------------------------------------------------------- calls

-- The arguments of a call that works, for each function that reads any. `method` is a method of the page.
function Calls(c, method)
    local tile, key = Tile(8, 8, RED), { "key", key = { "SShaderInfo-v001", 2, 0, 0, 0 } }
    local vertexCode, pixelCode = "void main() { gl_Position = vec4(0.0); }", "void main() { gl_FragColor = vec4(1.0); }"
    return {
        AddGraphicChild = { c.panel, c.button },
        AddLogicChild = { c.box, c.actor },
        AddToMainWindow = { c.spare },
        AppendListItem = { c.list, c.spare, true },
        AttachCamera = { c.view, c.camera },
        CalcLeftDay = { 2000, 1, 1, 0, 0, 0, 2001, 2, 3, 4, 5, 6 },
        CalcLeftTime = { 2000, 1, 1, 0, 0, 0, 2001, 2, 3, 4, 5, 6 },
        ChangeImage = { "a.bmp", 8, 8, "b.png" },
        ChangeMaterialProperty = { "paints.mat", "plain", PAINT },
        CheckOcclusion = { c.box, -5, 0, 0, true },
        ClearAreaBox = { c.camera },
        CopyFile = { "a.bmp", "b.bmp", false },
        CreateConnector = { "server", 1, "", 80 },
        CreateGraphicObject = { "made", "Idler.lua", c.panel, FOID_GUI_OBJECT, tile },
        CreateLogicObject = { "made", "Idler.lua", CLIENT_OBJECT },
        DeleteFile = { "b.bmp" },
        DoModal = { c.panel },
        DoResourceGarbageCollection = {},
        EnableButton = { c.button, false },
        EnableListItem = { c.list, 1, false },
        FindObject = { "spare" },
        GetAnimationBoneData = { "sway.hwa" },
        GetAnimationData = { "sway.hwa", 1 },
        GetAnimationFrame = { "sway.hwa" },
        GetBoneData = { c.actor },
        GetBoundingArea = { c.box, false },
        GetCameraVector = { c.camera, 1 },
        GetCurrentAnimationFrameTime = { c.actor, 0 },
        GetCurrentCameraView = {},
        GetCurrentTime = { 1, false },
        GetDestination = { c.walker, 0 },
        GetEffectMotion = { c.box, 1 },
        GetFullMatrix = { c.camera, c.box },
        GetGUIText = { c.edit },
        GetGraphicParent = { c.label },
        GetImagePixel = { "a.bmp", 0.5, 0.5 },
        GetImageSize = { "a.bmp" },
        GetLightColor = { c.light, 1 },
        GetLightProperties = { c.light },
        GetLightVector = { c.light, 1 },
        GetListItemID = { c.list, 1 },
        GetListItemIndex = { c.list, c.item },
        GetLocalPath = { "a.bmp" },
        GetLogicParent = { c.box },
        GetMaterialData = { c.cube, 0, 0, 0x1 },
        GetModelBoundingBox = { c.cube, 0 },
        GetModelSlotList = { c.cube },
        GetMoonwickAnimationIndex = { "hero.bin", "walk" },
        GetMoonwickAnimationNameList = { "hero.bin", 0 },
        GetMoonwickAnimationTotalGroup = { "hero.bin" },
        GetMoonwickModelBodyGroupIndex = { "hero.bin", "body" },
        GetMoonwickModelBodyGroupList = { "hero.bin" },
        GetMoonwickModelTextureData = { "hero.bin", 0, 0 },
        GetMotionData = { c.walker, 3 },
        GetObjectsAround = { c.box, -5,-5,-5, 5,5,5 },
        GetOwnerLogicObjectID = { c.item },
        GetPickupData = { true, true },
        GetPickupDataFromView = { c.view, 64, 64, true, true },
        GetPickupDataWith3DLine = { c.camera, 2,0,9, 2,0,-9, true, true },
        GetProjectionInfo = { c.camera, 3 },
        GetScrollbarButton = { c.bar, 1 },
        GetScrollbarPos = { c.bar },
        GetSpecificFolder = { 1, "data" },
        GetTextSize = { "some text", "sans", 12, 0, 1, 30 },
        GetTotalMaterialGroupList = { c.cube, 0 },
        GetUsedMaterialBitList = { c.cube, 0, 0 },
        GoToURL = { "missing.txt" },
        HasModel = { c.hero, "hero.bin", 0 },
        InsertListItem = { c.list, c.spare, 12, false },
        LoadManually = { "a.bmp", 4, page, method, 0, "a.bmp", 1,1,1,1, 8, method },
        LoadScript = { "Idler.lua", true, true },
        NotifyAllChilds = { c.space, MSG_REDRAW, "1 2" },
        OpenMoonwickBinaryFile = { "hero.bin" },
        PauseAnimation = { c.actor, true },
        PauseSound = { "beep.wav", true },
        PickupPositionOnPlane = { c.camera, 0,0,1,0, 64, 64 },
        PlaySound = { "beep.wav", false, 1, true, 0 },
        RegisterMessage = { page, c.button, MSG_LBUTTON_DOWN, method, true },
        RegisterMessage2 = { c.box, MSG_RENDER, page, method, false },
        RegisterModel = { "made.hwm", MODEL, true },
        RegisterMoonwickModel = { "hero.bin", 0, "cube.hwm" },
        RegisterShaderInfo = { key, vertexCode, pixelCode, 1, true },
        RegisterStringMessage = { page, c.camera, "Enable", method, true },
        RegisterStringMessage2 = { c.box, "Enable", page, method, false },
        ReleaseResource = { "cube.hwm", 7, false, 0, "", 0,0,0,0 },
        RemoveAllListItems = { c.list },
        RemoveListItem = { c.list, c.item, true },
        RemoveNode = { c.box },
        ReserveTexture = { 16, 16, FOID_ENVIRONMENT_MAP_MANAGER },
        ResetBoneCustomizingData = { c.actor, "key" },
        ResetLoopTimer = { page, "tick" },
        ResetMaterial = { c.cube, 0, 0, 0 },
        ResetModel = { c.actor, 0 },
        ResetMorphing = { c.actor, "strip.hwm", "wide" },
        ResetMoveTarget = { c.actor, c.box },
        SaveAnimation = { "sway.hwa" },
        SaveScreen = { c.camera, "shot.png", 16, 16, 1, 1, true },
        SelectListItem = { c.list, 5, true, true },
        SendMessage = { c.idler, c.list, MSG_SCROLL_POINT, "1 2", 0 },
        SendRequest = { c.connector, { "a", a = { "x", 5 } }, "/a", "Enable", 0, "a.bmp", "data" },
        SendStringMessage = { c.idler, c.camera.graphic, "Enable", "false", 0 },
        SetAnimation = { c.actor, 1, "sway.hwa", 25, true, false, 100, -1, false, "alias", 0, 2 },
        SetAnimationData = { "sway.hwa", 1, 1, 0,1,0, 0,0,9, 1,1,1 },
        SetAnimationFrame = { "sway.hwa", 2 },
        SetAnimationFrameTime = { c.actor, 0, 1 },
        SetAnimationNotification = { c.actor, FOLDER .. "sway.hwa", 1, true },
        SetAreaBox = { c.camera, -20,-20,-20, 20,20,20 },
        SetBoneCustomizingData = { c.actor, "key", "tip", 2, 0,0,1, true, true, 0,1,0 },
        SetCameraFlag = { c.camera, true, 0x400 },
        SetCameraVector = { c.camera, 1,-9,5, 0,0,0, 0,0,1 },
        SetClientBlockSize = { c.space, 5, 5, 5 },
        SetColorAdjust = { c.actor, 0, 0, true, 0.2, 0.5, 0.5, false, "a.bmp" },
        SetContentsTime = { 2 },
        SetController = { c.box, true, Props(ORBIT) },
        SetCubeMap = { c.cube, "a.bmp" },
        SetCustomShaderVariable = { c.camera.graphic, 0, 1, "gain", 1, 0.7 },
        SetDestination = { c.walker, 3,1,1, 0,0,90, 2,2,2, false, 0, false, 100 },
        SetDirection = { c.box, 1,1,0, true },
        SetEffectMotion = { c.box, 2, 1,1,1,1 },
        SetFocus = { c.edit, true },
        SetFollowCamera = { c.camera, c.walker, 0,0,1 },
        SetGUIText = { c.edit, "new text", 255, 0, 0 },
        SetGraphicObject = { c.idler, c.box, false },
        SetImageContainer = { "a.bmp", 0, 0, 2, 2, FOLDER .. "a.bmp", 4, 4 },
        SetInstanceName = { c.box, "1" },
        SetLightVector = { c.light, 9,-9,9, 0,0,0, 0,0,1 },
        SetLightmap = { c.cube, "a.bmp", 1 },
        SetLookatTarget = { c.box, c.walker, 0,0,0, 0,0,0, 1,1,1 },
        SetLoopTimer = { page, "tick", 30, method, 2 },
        SetMaterial = { c.cube, 0, 0, "paints.mat", "plain", 1 },
        SetMaterialMask = { true, 0x1, false },
        SetMaterialWithProperty = { c.actor, 0, "plain", MIRROR, true, 0, c.frame },
        SetMaterialWithRedirection = { c.actor, 0, 0, c.screen },
        SetModel = { c.actor, 1, "cube.hwm", 0 },
        SetMorphing = { c.actor, "strip.hwm", "wide", "wide.morph", true, 5, true },
        SetMorphingFrame = { c.actor, "strip.hwm", "wide", 1.5 },
        SetMotionByContentsTime = { c.actor, true, 3 },
        SetMotionData = { c.walker, 9, 1,1,1 },
        SetMoveTarget = { c.actor, c.box, "tip", 0,0,0, 0,0,0, 1,1,1, 0,0,0, 0,0,0, 1,1,1 },
        SetNodeFlag = { c.panel, 0x1, true, false },
        SetProperty = { c.label, FOID_RENDER_OBJECT, tile, true },
        SetRenderObjectFlag = { c.cube, true, 0x8 },
        SetSendMovingTimer = { c.walker, 30 },
        SetShaderFlag = { false, true },
        SetSilhouette = { c.actor, true, PAINT },
        SetSoundVolume = { 0.5, "beep.wav" },
        SetStateProperty = { c.button, 2, tile },
        SetTimeAverageCount = { 5 },
        SetTooltip = { c.button, true, tile },
        ShowBoundingArea = { c.actor, true },
        ShowModel = { c.cube, 0, false },
        StopAnimation = { c.actor, 1 },
        StopMoving = { c.walker },
        StopSound = { "beep.wav" },
        ToolGetModelData = { FOLDER .. "hero.bin" },
        UnregisterMessage = { c.box, MSG_RENDER, page },
        UnregisterStringMessage = { c.box, "Enable", page },
        UpgradeLuaFile = { "Idler.lua" },
    }
end

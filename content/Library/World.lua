-- The things of a 3D scene. Points are { x, y, z }, with +z up. Each maker takes further tables of sections.

World = {}

local LEFT_DRAG, WHEEL = 1, 0xFFFF
local DEGREES_PER_PIXEL, ZOOM_PER_NOTCH = 0.4, 0.1
local DIRECTIONAL = 0
local CLEAR_DEPTH = 2

local function AtPoint(point)
    return At(point[1], point[2], point[3])
end

function World.Space()
    return Logic(false, "", "", SPACE_OBJECT)
end

-- The space's main light, which shines from `position` toward the origin.
function World.Light(space, position, ambient, diffuse, ...)
    local light = { "C3DLight-5", InPlace { 0, 0, 0 }, DIRECTIONAL, ambient, diffuse, BLACK, true }
    return Make(FOID_3D_LIGHT, space, AtPoint(position), Kinds(0, 0), { C3DLight = light }, ...)
end

function World.MoveLight(light, position)
    G.SetLightVector(light, position[1], position[2], position[3], 0, 0, 0, 0, 0, 1)
end

function World.Camera(space, eye, target, ...)
    return Make(FOID_3D_CAMERA, space, AtPoint(eye), Kinds(0, 0), { C3DCamera = { "1", InPlace(target) } }, ...)
end

-- For a camera: a drag turns it about its target, and the wheel zooms. Each range is { least, most }.
function World.Orbit(pitchRange, distanceRange)
    local anyHeading, noPanning = false, 0
    return { CBaseController = {
        "1", 1, LEFT_DRAG, anyHeading, true, InPlace(pitchRange), DEGREES_PER_PIXEL,
        noPanning,
        1, WHEEL, true, InPlace(distanceRange), ZOOM_PER_NOTCH,
    } }
end

-- Shows what the camera sees, in an area of the GUI.
function World.View(parent, area, camera, ...)
    local frame = { CFrameBase = { "CFrameBase-v001", true, CLEAR_DEPTH, BLACK, 0, 0, 0, 0 } }
    local view = Make(FOID_VIEW, parent, area, Kinds(FOID_BOUNDING_INTERFACE, 0), frame, ...)
    G.AttachCamera(view, camera)
    return view
end

-- Bounds by which cameras find an object: { minX, minY, minZ, maxX, maxY, maxZ }.
function World.Bounds(box)
    return { CBoundingBox = { "1", InPlace(box) } }
end

-- A lit cube that reaches 1 from its centre.
function World.Box(parent, color, ...)
    local filled, hasMatrix = true, false
    return Make(FOID_3D_OBJECT, parent, Kinds(FOID_BOUNDING_BOX, FOID_RENDER_3D), World.Bounds { -1, -1, -1, 1, 1, 1 },
        { CRender3D = { "1", color, filled, hasMatrix } }, ...)
end

-- An object that draws a list of model files, one to a slot, and can play animations. The pointer passes through it.
function World.Model(parent, files, ...)
    local hasPlayer, hasBody, lightmapIntensity, hasMatrix = true, true, 1, false
    local object = Make(FOID_3D_OBJECT, parent, Kinds(FOID_BOUNDING_BOX, FOID_RENDER_RESOURCE),
        { CRenderResource = { "CRenderResource-4", hasPlayer, hasBody, lightmapIntensity, hasMatrix } },
        RenderFlags(RENDER_NO_FADE_IN), NodeFlags(NODE_IGNORE_INPUT), ...)
    for index, file in ipairs(files) do
        G.SetModel(object, index - 1, file)
    end
    return object
end

-- A model that is infinitely far away, behind all else.
function World.Sky(space, file)
    return World.Model(space, { file },
        RenderFlags(RENDER_NO_FADE_IN + RENDER_NO_LIGHTING + RENDER_NO_SHADOW + RENDER_NO_SHADOW_RECEIVING), {
            CGraphicObject = { "CGraphicObject-2", FOID_BOUNDING_BOX, FOID_RENDER_RESOURCE, RENDER_ORDER_SKY, 0 },
            CBoundingInterface = { "CBoundingInterface-2", 0, 0, 1, 1, WHITE, false, BOUNDING_ALWAYS_VISIBLE },
        })
end

-- Keeps a child of the model at an offset from one of its bones. The child's own position, rotation and scale give way
-- to the bone's: to turn or size it, do that to a child of its own.
function World.FollowBone(model, bone, child, offset)
    local x, y, z = table.unpack(offset)
    G.SetMoveTarget(model, child, bone, x, y, z, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1)
end

-- Plays an animation as its file says. It takes over from the last one within `fadeTime` milliseconds.
function World.Play(object, file, fadeTime)
    local slot, keep = 0, true
    G.SetAnimation(object, slot, file, nil, nil, keep, fadeTime)
end

-- The 3D scene, and all that the controls can do to it. scripts/make-sample-art makes the files in Art.

Aquarium = {}

local EYE, TARGET = { 10.6, -1.6, 5.4 }, { 0, 0, 0.8 }
local PITCH_RANGE, DISTANCE_RANGE = { 5, 70 }, { 8, 24 }

local AMBIENT_LIGHT, SUNLIGHT = 0xFF687090, 0xFFC8BC9C
local SUN_HEIGHT, SUN_DISTANCE, SUN_ARC = 10, 10, math.rad(240)

local OCTOPUS = { "Art/Head.hwm", "Art/Arms1.hwm", "Art/Arms2.hwm", "Art/Arms3.hwm", "Art/Arms4.hwm" }
local OCTOPUS_BOX = { -4, -4, 0, 4, 4, 5 }
local SCENE_BOX = { -5, -5, -0.2, 5, 5, 5 }
local FADE_TIME = 500

local SHADOW_MAP_SIZE, SHADOW_SOFTNESS, MIRROR_SIZE = 1024, 0.008, 512
local FLOOR_SLOT, FLOOR_GROUP, FIRST_PASS = 0, 0, 0

-- The images in a material table need full paths.
local POLISHED = Effects.MirrorMaterial("polished", { 1, 1, 1 },
    "$(_CURPATH_)Art/Polish.png", "$(_CURPATH_)Art/Floor.png")

local TAG_WIDTH, TAG_HEIGHT, TAG_OFFSET = 150, 32, { 0, 0, 2.65 }

local camera, sun, floor, octopus, nameTag, look

-- A GUI object below a 3D object is placed where that object is seen. This one is a point above the head.
local function CreateNameTag()
    local anchor = Make(FOID_3D_OBJECT, octopus, Kinds(FOID_BOUNDING_BOX, FOID_RENDER_OBJECT),
        World.Bounds { -0.1, -0.1, -0.1, 0.1, 0.1, 0.1 })
    World.FollowBone(octopus, "head", anchor, TAG_OFFSET)
    return Widgets.Tag(anchor, Anchored(LAYOUT_CENTER, 0, 0, TAG_WIDTH, TAG_HEIGHT),
        { "", size = 18, style = STYLE_BOLD })
end

local function ApplyLook()
    Effects.SetPostEffect(camera, look.Stages(G.GetScreenSize()))
end

-- The view fills the window, and is moved `shift` pixels to the right.
function Aquarium.Create(shift)
    local space = World.Space()
    camera = World.Camera(space, EYE, TARGET, World.Orbit(PITCH_RANGE, DISTANCE_RANGE))
    sun = World.Light(space, EYE, AMBIENT_LIGHT, SUNLIGHT)

    World.Sky(space, "Art/Sky.hwm")
    floor = World.Model(space, { "Art/Floor.hwm" }, World.Bounds(SCENE_BOX))
    World.Model(space, { "Art/Pearls.hwm" }, World.Bounds(SCENE_BOX))
    octopus = World.Model(space, OCTOPUS, World.Bounds(OCTOPUS_BOX))
    nameTag = CreateNameTag()

    Effects.SetMirrors(camera, MIRROR_SIZE)
    World.View(nil, Anchored(LAYOUT_FILL, shift, 0, 1, 1), camera)
    On(Object(G.GetMainWindow()), MSG_VIEW_RECT_CHANGED, ApplyLook)
end

function Aquarium.SetName(name)
    G.SetGUIText(nameTag, name)
end

-- "Rest", "Wave" or "Swim".
function Aquarium.Play(move)
    World.Play(octopus, "Art/" .. move .. ".hwa", FADE_TIME)
end

-- From 0, on the left, to 1.
function Aquarium.SetSun(ratio)
    local angle = (ratio - 0.5) * SUN_ARC
    World.MoveLight(sun, { SUN_DISTANCE * math.cos(angle), SUN_DISTANCE * math.sin(angle), SUN_HEIGHT })
end

function Aquarium.SetShadow(on)
    if on then
        Effects.SetShadows(camera, SCENE_BOX, SHADOW_MAP_SIZE, SHADOW_SOFTNESS)
    else
        Effects.ResetShadows(camera)
    end
end

function Aquarium.SetMirror(on)
    if on then
        G.SetMaterialWithProperty(floor, FLOOR_SLOT, FLOOR_GROUP, POLISHED, false, FIRST_PASS)
    else
        G.ResetMaterial(floor, FLOOR_SLOT, FLOOR_GROUP, FIRST_PASS)
    end
end

-- One of Looks.
function Aquarium.SetLook(newLook)
    look = newLook
    ApplyLook()
end

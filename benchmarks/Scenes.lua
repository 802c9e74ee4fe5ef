-- The scenes that the benchmarks time. They build on the prelude of the page tests.

local POSITION, VELOCITY = 0, 9
local ROW = 100

-- A hundred rows of a hundred places, two units apart, which the camera of Stage sees whole.
local function InView(index)
    return index % ROW * 2 - ROW, 0, index / ROW * 2 - ROW
end

local function Stage()
    space = Scene({ 0, -300, 0 })
end

local function ModelProperties(animated)
    return Props(Kinds(FOID_BOUNDING_BOX, FOID_RENDER_RESOURCE), {
        CBoundingBox = { "CBoundingBox-v001", -0.5, -0.5, -0.5, 0.5, 0.5, 0.5, 50 },
        CRenderResource = { "CRenderResource-4", animated, true, 1, false },
        CAnimationPlayer = animated and { "CAnimationPlayer-v001", 0 } or nil,
    })
end

local CUBE, WORM = ModelProperties(false), ModelProperties(true)

-- Without the prelude's wrappers, which would cost more than the engine does.
local function AddModel(properties, file, x, y, z)
    local id, contextId = ZARNGLUE.CreateLogicObject("", "", CLIENT_OBJECT)
    ZARNGLUE.CreateGraphicObject("", "", id, contextId, FOID_3D_OBJECT, properties)
    ZARNGLUE.SetMotionData(id, contextId, POSITION, x, y, z)
    ZARNGLUE.SetModel(id, contextId, 0, file)
    ZARNGLUE.AddLogicChild(space.id, space.contextId, id, contextId)
    return id, contextId
end

function AddCubes(count)
    for index = 0, count - 1 do
        AddModel(CUBE, "cube.hwm", InView(index))
    end
end

function Cubes(count)
    Stage()
    AddCubes(count)
end

-- The hidden ones lie on a plain behind the camera, 25 to a block.
function CubesAmong(count, total)
    Cubes(count)
    local side = math.ceil(math.sqrt(total))
    for index = 0, total - count - 1 do
        AddModel(CUBE, "cube.hwm", (index % side - side / 2) * 20, -1000 - math.floor(index / side) * 20, 0)
    end
end

-- They recede slowly, and so stay in view. The global `watched` is the last.
function MovingCubes(count)
    Stage()
    for index = 0, count - 1 do
        watched = Object(AddModel(CUBE, "cube.hwm", InView(index)))
        G.SetMotionData(watched, VELOCITY, 0, 1, 0)
    end
end

function Worms(count)
    Stage()
    for index = 0, count - 1 do
        watched = Object(AddModel(WORM, "worm.hwm", InView(index)))
        G.SetAnimation(watched, 1, "wriggle.hwa")
    end
end

function CreateAndDelete(count)
    local ids, contextIds = {}, {}
    for index = 1, count do
        ids[index], contextIds[index] = AddModel(CUBE, "cube.hwm", InView(index))
    end
    assert(Object(ZARNGLUE.GetLogicParent(ids[count], contextIds[count])) == space)
    for index = 1, count do
        ZARNGLUE.SendMessage(0, 0, ids[index], contextIds[index], MSG_DELETE, "", 0)
    end
    assert(not ZARNGLUE.GetLogicParent(ids[count], contextIds[count]))
end

-- A column of labels, 16 pixels each, that moves by 7 pixels in every frame, to and fro over the first hundred.
-- The global `lastInReach` is the last of those.
function ScrollingList(count)
    local HEIGHT, STEP = 16, 7
    local list = Make(FOID_LIST_BOX, nil, Area(0, 0, 64, 64), Filled(BLUE), {
        CListBox = { "1", -1, 1, 64, HEIGHT, 0, 0, 0, 0, false, 0, 0 },
    })
    for index = 1, count do
        local label = Text(false, 0, 0, 64, HEIGHT, "The item with the number " .. index)
        G.AppendListItem(list, label.graphic, false)
        lastInReach = index <= 100 and label or lastInReach
    end

    local reach, way = 100 * HEIGHT - 64, 0
    Every(1, function()
        way = way + STEP
        local scrolled = reach - math.abs(way % (2 * reach) - reach)
        ZARNGLUE.SendMessage(0, 0, list.graphic.id, list.graphic.contextId, MSG_SCROLL_POINT, "0 " .. scrolled, 0)
    end)
end

-- Calls a function of ZARNGLUE as one asks for an object's position, and gives the last answer.
function CallOften(name, count)
    local id, contextId = watched.id, watched.contextId
    for _ = 2, count do
        ZARNGLUE[name](id, contextId, POSITION)
    end
    return ZARNGLUE[name](id, contextId, POSITION)
end

function OneCube()
    Stage()
    watched = Object(AddModel(CUBE, "cube.hwm", 1, 2, 3))
end

local MODEL, FILE_ONLY_AT_ONCE = 7, 12

function ReadModel(file)
    assert(G.LoadManually(file, MODEL, page, "Unused", FILE_ONLY_AT_ONCE, ""))
end

function ReleaseModel(file)
    G.ReleaseResource(file, MODEL, false)
end

-- Two pages with something of everything.

function Gallery()
    Worms(5)
    AddCubes(50)
    Text(nil, 0, 0, 64, 16, "Gallery")
end

function Menu()
    ScrollingList(20)
    Listen(Image(nil, 0, 0, 16, 16, "crate.bmp"), MSG_LBUTTON_CLICK, "click")
end

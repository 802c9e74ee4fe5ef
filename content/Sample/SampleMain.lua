-- An octopus on a polished floor, and a panel that changes the scene.

ZARNGLUE.LoadScript("../Library/Library.lua")
ZARNGLUE.LoadScript("Aquarium.lua")
ZARNGLUE.LoadScript("Looks.lua")
ZARNGLUE.LoadScript("Controls.lua")

function SampleMain_ClassDefinition()
    SampleMain = {}

    function SampleMain:Constructor()
        UsePage(self)
        Aquarium.Create(-Controls.PANEL_WIDTH / 2)
        Controls.Create()
    end
end

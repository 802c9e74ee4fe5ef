-- The sample page. A page is a property script, which names the script that does the work.

version = "1"
mainPage = "Sample/SampleMain.lua"

windowColorR, windowColorG, windowColorB = 8, 16, 36

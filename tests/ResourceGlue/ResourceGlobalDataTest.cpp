/*
 * Checks the context that owns the resource manager: how its configuration reaches loading, what
 * happens when the manager is replaced, what a child context shares with its parent and when the
 * parts of a file can be loaded. Files are written to the engine's folder before they are
 * requested. Where loading goes on in the background, the tests run frames until the device has
 * the resource.
 */
#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "Main/GraphicAPI/Types/VertexElement.h"
#include "Main/ResourceFramework/Assets/Material/MaterialResource.h"
#include "Main/ResourceFramework/Loading/Image/Image.h"
#include "Main/ResourceFramework/Loading/Script/LuaScriptObject.h"
#include "tests/Support/Assets/MoonwickBuilder.h"
#include "tests/Support/ResourceGlue/ResourceContextTest.h"

namespace zarn {
namespace {

using ResourceGlobalData = CResourceContextTest<>;

TEST(ResourceGlobalDataThread, TheConfigurationChoosesThreadsAndTheMemoryLimit)
{
    const struct {
        const char* key;
        int value;
        ResourceFlag state;
    } cases[] = {
        {"other", 0, FLAG_FILE_LOADING},
        {"loadingThread", 0, FLAG_FILE_LOADED},
        {"limitMemory", -2, 0},
    };
    for (const auto& [key, value, state] : cases) {
        // The configuration is filled before the engine is built from it, and is declared first so
        // that it outlives the engine.
        CDataStorage configuration;
        *configuration.GetData(key, false) << value;
        CLoadingContext<CResourceGlobalData> engine(&configuration);
        engine.folder.Write("empty.lua", "empty = {}");
        const CResourceObject* library = engine.Resources().GetMaterial("empty.lua", REQUEST_LOAD_AT_ONCE);
        // An unrelated key leaves the file loading after the call returns. With "loadingThread" at
        // 0 it is loaded within the call, and with "limitMemory" at -2 neither flag is set.
        EXPECT_EQ(library->GetFlags() & (FLAG_FILE_LOADING | FLAG_FILE_LOADED), state) << key;
    }
}

TEST_F(ResourceGlobalData, ANewManagerIsReadyAndTheOldOneGivesItsTexturesBack)
{
    m_engine.folder.Write("a.bmp", MakeBMP(2, 2, colors::kRed));
    const CGeneralID<2> id = Resources().GetImage("a.bmp", {}, 0)->GetID();
    ASSERT_TRUE(RunUntilOnDevice(id));
    // The texture's id is noted now because the old manager, and the image with it, goes away in
    // the swap.
    const CGeneralID<1> texture = Resources().GetImage(id)->GetTextureID();
    ASSERT_TRUE(m_device.FindTexture(texture));

    CResourceGlobalData& context = *m_engine.GetContext();
    context.SetResourceManager(std::make_unique<CResourceManager>(&context, "", false, 0));
    EXPECT_FALSE(m_device.FindTexture(texture));
    // The new manager has the image ready as soon as the call returns, with no frames run.
    EXPECT_TRUE(Resources().GetImage("a.bmp", {}, 0)->IsDownloaded());

    CMaterialData* material = Resources().GetDefaultMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->SetMaterial(&Resources(), &m_device, MATERIAL_ALL, VERTEX_POSITION, DRAW_UNLIT, 0, nullptr),
              RESULT_OK);

    // The context is taken down inside the test, so that checks which fail during the shutdown are
    // still counted.
    context.Uninitialize();
    m_engine.DestroyContext();
    EXPECT_EQ(m_engine.log.FailedChecks(), 0) << m_engine.log.Text();
}

TEST_F(ResourceGlobalData, AChildKnowsTheScriptsThatItsParentChecked)
{
    m_engine.folder.Write("page.lua", "page = 1");
    Resources().GetLuaScript("page.lua", REQUEST_DOWNLOAD_ONLY, false, false);
    const std::unique_ptr<CGlobalData> child = m_engine.GetContext()->CreateChildGlobalData(nullptr);
    // A request that may only find things cannot load the script itself, so a hit means that the
    // child knows it from its parent.
    EXPECT_TRUE(FindResourceManager(child.get())->GetLuaScript("page.lua", REQUEST_FIND_ONLY, false, false));
    EXPECT_TRUE(child->GetData(GLOBAL_LUA_CHECKER));
}

TEST_F(ResourceGlobalData, FullLoadReachesThePartsOfAFileOnlyOnceThatIsLoaded)
{
    const moonwick::SMainFile hero = {.bones = {{"root"}},
                                      .sequences = {{"idle"}},
                                      .textures = {"skin"},
                                      .bodyParts = {{"body", {{"plain", {moonwick::Square(0, 1)}}}}}};
    m_engine.folder.Write("hero.bin", moonwick::BuildMain(hero).bytes);
    m_engine.folder.Write("empty.lua", "empty = {}");
    const auto load = [&](ResourceType type, const char* path) {
        return Resources().FullLoad(type, path, MakeHandler([] { return RESULT_OK; }), {}, FULLLOAD_SYNCHRONOUS);
    };

    // No model has been loaded yet, so there is nothing that the lightmap coordinates could belong
    // to.
    EXPECT_EQ(load(RESOURCE_LIGHTMAPUV, "room.hwm"), RESULT_FAIL);
    EXPECT_TRUE(m_engine.log.Contains("FullLoad - you must load model before getting lightmap uv object."));
    EXPECT_EQ(load(RESOURCE_MOONWICK_EXTERN_MODEL_RESOURCE, "hero.bin"), RESULT_FAIL);
    EXPECT_TRUE(m_engine.log.Contains("[RESOURCE_MOONWICK_EXTERN_MODEL_RESOURCE] moonwick resource is not loaded."));

    EXPECT_EQ(load(RESOURCE_MATERIAL, "empty.lua"), RESULT_OK);
    EXPECT_EQ(load(RESOURCE_MOONWICKRESOURCE, "hero.bin"), RESULT_OK);
    // Frames run between loading the file and asking for its parts. The same model request that
    // failed above succeeds afterwards.
    m_engine.RunFrames(5, 100);
    EXPECT_EQ(load(RESOURCE_MOONWICK_EXTERN_MODEL_RESOURCE, "hero.bin"), RESULT_OK);
    EXPECT_EQ(load(RESOURCE_MOONWICK_EXTERN_ANIMATION_RESOURCE, "hero.bin"), RESULT_OK);
}

} // namespace
} // namespace zarn

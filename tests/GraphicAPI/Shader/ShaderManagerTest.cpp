/*
 * Exercises the life of a shader id: registration under a key, loading, use, release, reuse of its
 * slot and survival of a lost device. The tests go through the device where they can and through
 * the manager where they need to supply their own sources, and they judge the outcome by ids, log
 * lines and drawn pixels. A program can be registered without being loaded, and a source that
 * fails to build still gets an id, so errors show up when SetShader returns null. Tests that count
 * log lines or instances depend on what was registered before them in the same test.
 */
#include "Base/BaseLibrary/Files/WorkingDirectoryGuard.h"
#include "tests/GraphicAPI/Shader/ShaderTest.h"
#include "tests/Support/BaseLibrary/TemporaryFolder.h"

namespace zarn {
namespace {

constexpr const char* kRed = "void main() { gl_FragColor = vec4(1, 0, 0, 1); }";
constexpr const char* kGreen = "void main() { gl_FragColor = vec4(0, 1, 0, 1); }";

class ShaderManager : public CShaderTest {
protected:
    // Both members exist before this body runs, so the guard is in place before the current
    // directory changes. Shader error files go to the current directory, which is how
    // ABrokenProgramKeepsItsIdAndLeavesTheFailingSource finds them in m_folder.
    ShaderManager() { CFile::SetCurrentDirectory(m_folder.Path()); }

    CWorkingDirectoryGuard m_directory;
    CTemporaryFolder m_folder;
};

TEST_F(ShaderManager, AKeyKeepsItsFirstProgram)
{
    const SShaderInfo key(MATERIAL_AMBIENT, 0, VERTEX_POSITION, 0, CalcMode::kUnlit, 1);
    // The last argument asks for loading at once. With false the sources are kept, and Use loads
    // them later.
    const CGeneralID<1> id = Shaders().RegisterShader(&m_device, key, kPlainVertexShader, kRed, 1, false);
    EXPECT_FALSE(Shaders().FindInstance(id)->IsLoaded());
    // The same key yields the first id and the green source is dropped, which the red pixel below
    // confirms.
    EXPECT_EQ(Shaders().RegisterShader(&m_device, key, kPlainVertexShader, kGreen, 1, true), id);
    EXPECT_EQ(m_device.RegisterShader(key), id);
    // Two repeated registrations have been made by now, one with sources and one through the
    // device, but just one of them logs this.
    EXPECT_EQ(m_log.Count("CShaderManager::RegisterShader - already registered."), 1);
    Use(id);
    DrawQuad();
    EXPECT_TRUE(IsColor(PixelAt(1, 1), 0xFFFF0000));

    const SShaderInfo other(MATERIAL_DIFFUSE, 0, VERTEX_POSITION, 0, CalcMode::kUnlit, 1);
    const CGeneralID<1> composed = m_device.RegisterShader(other);
    EXPECT_NE(composed, id);
    EXPECT_EQ(m_device.RegisterShader(other), composed);
}

TEST_F(ShaderManager, RefusalsGiveTheNullIdAndAreNotRemembered)
{
    // Here the refusal comes from the key itself, while the shader type is still valid.
    EXPECT_TRUE(m_device.RegisterShader({0, 0, VERTEX_POSITION | VERTEX_BONE_INDEX, 5, 0, 1}).IsNull());
    EXPECT_TRUE(Shaders().CreateShader(&m_device, "a.vs", nullptr).IsNull());

    const SShaderInfo key(0, 0, VERTEX_POSITION, 0, 0, 1);
    // FreshKey differs at each call, so the key is stored in order to be refused and registered
    // again as the same key.
    const SShaderInfo scripted = FreshKey();
    const size_t programs = Shaders().GetInstanceCount();
    // With no shader type set, the composed, the scripted and the file-based way are each refused,
    // and the instance count must not grow.
    Shaders().SetShaderType(CShaderData::ShaderType::None);
    EXPECT_TRUE(m_device.RegisterShader(key).IsNull());
    EXPECT_TRUE(Shaders().RegisterShader(&m_device, scripted, kPlainVertexShader, kRed, 1, true).IsNull());
    EXPECT_TRUE(m_device.CreateShader("a.vs\tb.ps").IsNull());
    EXPECT_EQ(Shaders().GetInstanceCount(), programs);
    EXPECT_EQ(m_log.Count("CShaderManager::RegisterShader[2] - "), 1) << "the time is logged all the same";

    Shaders().SetShaderType(CShaderData::ShaderType::OpenGLES2);
    // The refused keys now register and load. Had a refusal been stored under its key, the null id
    // would come back, or the log would report a repeat.
    EXPECT_NE(m_device.SetShader(m_device.RegisterShader(key)), nullptr);
    EXPECT_NE(m_device.SetShader(Shaders().RegisterShader(&m_device, scripted, kPlainVertexShader, kRed, 1, true)),
              nullptr);
    EXPECT_EQ(m_log.Count("already registered."), 0);
}

TEST_F(ShaderManager, AReleasedIdFindsNothingAndItsSlotIsReusedOldestFirst)
{
    const CGeneralID<1> first = Register(kRed);
    const CGeneralID<1> second = Register(kRed);
    const CGeneralID<1> third = Register(kGreen);
    EXPECT_EQ(second.ID, first.ID + 1);
    EXPECT_EQ(third.ID, first.ID + 2);

    Use(third);
    // The loop works on copies, since DeleteShader clears the id it is given. The originals keep
    // their old values for the checks further down.
    for (CGeneralID<1> released : {second, first, third}) {
        EXPECT_EQ(m_device.DeleteShader(released), RESULT_OK);
        EXPECT_TRUE(released.IsNull()) << "the caller's id is cleared";
    }
    EXPECT_EQ(m_device.GetCurrentShader(), nullptr) << "the current program was released";
    CGeneralID<1> gone = first;
    EXPECT_EQ(m_device.DeleteShader(gone), RESULT_OK);
    EXPECT_EQ(gone, first) << "an id that finds nothing is left as it is";

    // Elements of a braced list are evaluated from left to right, so the registration order is
    // fixed. Slots come back in order of release: second, first, third.
    const CGeneralID<1> reused[] = {Register(kRed), Register(kRed), Register(kGreen)};
    // A reused slot keeps its ID but gets a ContextID one higher, so an old id no longer matches
    // it and finds nothing.
    EXPECT_EQ(reused[0], CGeneralID<1>(second.ID, second.ContextID + 1));
    EXPECT_EQ(reused[1], CGeneralID<1>(first.ID, first.ContextID + 1));
    EXPECT_EQ(reused[2], CGeneralID<1>(third.ID, third.ContextID + 1));
    EXPECT_EQ(Shaders().FindInstance(first), nullptr);
    EXPECT_EQ(m_device.SetShader(second), nullptr);

    Use(reused[2]);
    DrawQuad();
    EXPECT_TRUE(IsColor(PixelAt(1, 1), 0xFF00FF00));
}

TEST_F(ShaderManager, UninitializeDeletesEveryProgramAndForgetsEveryKey)
{
    const SShaderInfo key(MATERIAL_DIFFUSE, 0, VERTEX_POSITION, 0, CalcMode::kUnlit, 1);
    const CGeneralID<1> composed = m_device.RegisterShader(key);
    const CGeneralID<1> scripted = Register(kRed);
    // Neither file exists in the temporary folder; the id is given all the same, because the files
    // are not needed until the program is used.
    const CGeneralID<1> fromFiles = m_device.CreateShader("a.vs\tb.ps");
    // The device may hold programs of its own, so the count is a lower bound.
    EXPECT_GE(Shaders().GetInstanceCount(), 3u);

    Shaders().Uninitialize(&m_device);
    EXPECT_EQ(Shaders().GetInstanceCount(), 0u);
    for (const CGeneralID<1>& id : {composed, scripted, fromFiles})
        EXPECT_EQ(Shaders().FindInstance(id), nullptr);
    // A second call on the emptied manager has to be harmless.
    Shaders().Uninitialize(&m_device);
    EXPECT_EQ(Shaders().GetInstanceCount(), 0u);

    const CGeneralID<1> again = m_device.RegisterShader(key);
    EXPECT_NE(again, composed) << "the key is composed anew";
    EXPECT_NE(m_device.SetShader(again), nullptr);
}

TEST_F(ShaderManager, ABrokenProgramKeepsItsIdAndLeavesTheFailingSource)
{
    // The rows depend on their order, because the error files stay between them. In the last row
    // the vertex shader fails first, so the fragment source "worse" is not reached and
    // ps_error.txt still holds the text of the row before.
    const struct {
        const char *vertex, *fragment, *complaint, *vertexFile, *fragmentFile;
    } cases[] = {
        {"varying float v;", kRed, "Failed to link program", "", ""},
        {kPlainVertexShader, "bad pixels", "Failed to load fragShader.", "", "bad pixels"},
        {"bad vertices", "worse", "Failed to load vertex shader.", "bad vertices", "bad pixels"},
    };
    // A file that was not written reads as an empty string, which is what the first row expects:
    // both of its stages compile and the link fails for want of a vertex main.
    const auto read = [&](const char* name) { return m_folder.Exists(name) ? m_folder.Read(name) : ""; };
    for (const auto& row : cases) {
        const CGeneralID<1> id = Shaders().RegisterShader(&m_device, FreshKey(), row.vertex, row.fragment, 1, true);
        EXPECT_FALSE(id.IsNull());
        EXPECT_EQ(m_device.SetShader(id), nullptr);
        // One attempt is made by the registration, which loads at once, and one by SetShader.
        EXPECT_EQ(m_log.Count(row.complaint), 2) << "each use tries again";
        EXPECT_EQ(read("vs_error.txt"), row.vertexFile);
        EXPECT_EQ(read("ps_error.txt"), row.fragmentFile);
    }

    const CGeneralID<1> fromFiles = m_device.CreateShader("a.vs\tb.ps");
    EXPECT_FALSE(fromFiles.IsNull());
    EXPECT_EQ(m_device.SetShader(fromFiles), nullptr);
}

TEST_F(ShaderManager, BindsAttributesDenselyInTableOrder)
{
    // The plain vertex shader declares no texture coordinate, so the indices below follow from the
    // mask and not from the source. The bits of 0xE000 take no index, as the highest one stays 1.
    const int mask = AttributeBit(kAttributePosition) | AttributeBit(kAttributeTexCoord) | 0xE000;
    const CShaderData& program = Use(Register(kRed, kPlainVertexShader, mask));
    EXPECT_EQ(program.GetAttributeIndex(kAttributePosition), 0);
    EXPECT_EQ(program.GetAttributeIndex(kAttributeColor), -1);
    EXPECT_EQ(program.GetAttributeIndex(kAttributeTexCoord), 1);
    EXPECT_EQ(program.GetMaxAttribute(), 1);
}

TEST_F(ShaderManager, SamplersOfTwoTypesCanDrawBeforeAnyTextureIsSet)
{
    // GL refuses the draw while both stand on unit 0. A unit without a texture samples opaque black.
    Use(Register("uniform sampler2D DIFFUSE_TEXTURE; uniform samplerCube CUSTOM1_TEXTURE; void main() { gl_FragColor ="
                 " vec4(0, texture2D(DIFFUSE_TEXTURE, vec2(0)).a, textureCube(CUSTOM1_TEXTURE, vec3(1)).a, 1); }"));
    DrawQuad();
    // The two alphas go to separate channels, so cyan appears only if both samplers read an alpha
    // of 1.
    EXPECT_TRUE(IsColor(PixelAt(1, 1), 0xFF00FFFF));
}

TEST_F(ShaderManager, LinkingLeavesTheCurrentProgramCurrent)
{
    const CGeneralID<1> red = Register(kRed);
    Use(red);
    // Register loads and links the green program between two uses of red. The second Use names a
    // program the device already regards as current, so the draw would show a different one left
    // bound in GL.
    Register(kGreen);
    Use(red);
    DrawQuad();
    EXPECT_TRUE(IsColor(PixelAt(1, 1), 0xFFFF0000));
}

TEST_F(ShaderManager, IdsOutliveTheContext)
{
    const CGeneralID<1> id = Register("uniform sampler2D DIFFUSE_TEXTURE; uniform vec4 tint;"
                                      "void main() { gl_FragColor = tint * texture2D(DIFFUSE_TEXTURE, vec2(0.5)); }",
                                      "attribute vec3 vPosition; uniform mat4 WORLDVIEWPROJ_MATRIX;"
                                      "void main() { gl_Position = WORLDVIEWPROJ_MATRIX * vec4(vPosition, 1.0); }");
    const CGeneralID<1> texture = MakeTexture(1, 1, {0xFF00FFFF});
    const auto draw = [&] {
        CShaderData& program = Use(id);
        EXPECT_EQ(program.SetShaderParam("tint", CVector4(1, 1, 0, 1)), RESULT_OK);
        EXPECT_EQ(program.SetShaderParam(DIFFUSE_TEXTURE, texture, {}, false), RESULT_OK);
        DrawQuad();
        return PixelAt(1, 1);
    };
    // The tint (1, 1, 0) times the cyan texel (0, 1, 1) leaves green. After the loss a white texel
    // lets the whole tint through, which is yellow.
    EXPECT_TRUE(IsColor(draw(), 0xFF00FF00));

    LoseDevice();
    // The instance is still found, but it has no linked program until Use loads it again, so a
    // value set now goes nowhere.
    EXPECT_EQ(Shaders().FindInstance(id)->SetShaderParam("tint", CVector4()), RESULT_NOT_HANDLED);
    EXPECT_TRUE(IsColor(draw(), 0xFFFFFF00)) << "the texture is gone and samples white";
}

} // namespace
} // namespace zarn

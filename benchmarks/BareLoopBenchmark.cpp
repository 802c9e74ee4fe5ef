// The least that any program must ask of GL to draw the cubes: the yardstick for the engine's frame.

#include "benchmarks/BenchmarkPage.h"
#include "benchmarks/Meters.h"
#include "tests/Support/Assets/ModelFiles.h"
#include "tests/Support/GraphicAPI/DeviceTest.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace zarn {
namespace {

// The light's direction has length 1, as 0.36 + 0.64 = 1. A cube face towards x gets 0.6, one
// towards z 0.8, and those turned away the floor of 0.2. Only the normal goes through world: the
// position uses worldToClip alone, which therefore has to contain the whole placement.
constexpr const char* kVertexShader = R"(
    uniform mat4 world, worldToClip;
    attribute vec3 position, normal;
    varying float light;
    void main() {
        light = max(dot((world * vec4(normal, 0.0)).xyz, vec3(0.6, 0.0, 0.8)), 0.2);
        gl_Position = worldToClip * vec4(position, 1.0);
    })";

constexpr const char* kFragmentShader = R"(
    varying mediump float light;
    void main() { gl_FragColor = vec4(light); })";

using Matrix = std::array<float, 16>;

GLuint UseProgram()
{
    const GLuint program = glCreateProgram();
    for (const auto& [stage, source] :
         {std::pair(GL_VERTEX_SHADER, kVertexShader), {GL_FRAGMENT_SHADER, kFragmentShader}}) {
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    glLinkProgram(program);
    glUseProgram(program);
    return program;
}

// Leaves the buffer bound, which the callers rely on. Its name is not kept, so it lives until the
// context ends.
template <class T>
void BindBuffer(GLenum target, const std::vector<T>& content)
{
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, content.size() * sizeof(T), content.data(), GL_STATIC_DRAW);
}

void BindAttribute(GLint location, const STestMesh& mesh, std::vector<float> STestVertex::*part)
{
    std::vector<float> values;
    for (const STestVertex& vertex : mesh.vertices)
        values.insert(values.end(), (vertex.*part).begin(), (vertex.*part).end());
    BindBuffer(GL_ARRAY_BUFFER, values);
    // Captures the buffer that is bound now, so the next attribute may bind another. Stride 0
    // means tightly packed, which holds only if the part has exactly three floats in each vertex.
    glVertexAttribPointer(location, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(location);
}

// Column by column, as GL reads it, so the move sits in the last four values. It is scaled too: a
// scale of 0.0001 and an x of 5000 put the cube at 0.5.
Matrix ScaleAndMove(float scale, float x)
{
    return {scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, scale, 0, x * scale, 0, 0, 1};
}

void BareLoop(benchmark::State& state)
{
    const auto count = size_t(state.range(0));
    // A page from an earlier benchmark stays open until it is closed, so its engine is ended
    // before this loop makes its own context.
    CBenchmarkPage::Close();
    const CGLContext context(CBenchmarkPage::kSide, CBenchmarkPage::kSide);

    const GLuint program = UseProgram();
    const GLint worldUniform = glGetUniformLocation(program, "world");
    const GLint worldToClipUniform = glGetUniformLocation(program, "worldToClip");
    const STestMesh cube = MakeCubeModel().meshes[0];
    BindAttribute(glGetAttribLocation(program, "position"), cube, &STestVertex::position);
    BindAttribute(glGetAttribLocation(program, "normal"), cube, &STestVertex::normal);
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, cube.indices);
    glEnable(GL_DEPTH_TEST);

    // Computed ahead, so that the timed loop holds the GL calls and no matrix arithmetic.
    std::vector<std::pair<Matrix, Matrix>> cubes;
    for (size_t index = 0; index < count; ++index)
        cubes.emplace_back(ScaleAndMove(1, float(index)), ScaleAndMove(1.0f / float(count), float(index)));

    const auto drawFrame = [&] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (const auto& [world, worldToClip] : cubes) {
            glUniformMatrix4fv(worldUniform, 1, GL_FALSE, world.data());
            glUniformMatrix4fv(worldToClipUniform, 1, GL_FALSE, worldToClip.data());
            glDrawElements(GL_TRIANGLES, GLsizei(cube.indices.size()), GL_UNSIGNED_SHORT, nullptr);
        }
        // Hands the commands on without waiting for them to finish.
        glFlush();
    };

    // One frame outside the timing proves that the loop draws what it claims: with 10,000 cubes
    // the counter must rise by 10,000.
    const size_t before = CountDraws();
    drawFrame();
    EXPECT_EQ(CountDraws() - before, count);
    EXPECT_TRUE(HasNoGLError());
    for (auto _ : state)
        drawFrame();
}
BENCHMARK(BareLoop)->Arg(10'000);

} // namespace
} // namespace zarn

#pragma once

#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicAPI/Device/ShaderManager.h"
#include "Main/GraphicAPI/GLES2/OpenGLES2ShaderData.h"
#include "Main/GraphicAPI/Types/VertexElement.h"
#include "tests/Support/GraphicAPI/DeviceTest.h"

#include <stdexcept>
#include <vector>

namespace zarn {

/// Draws quads in clip space with programs of the test's choice.
class CShaderTest : public CDeviceTest {
protected:
    using enum ShaderVarNames;

    static constexpr const char* kPlainVertexShader =
        "attribute vec3 vPosition; void main() { gl_Position = vec4(vPosition, 1.0); }";

    CShaderManager& Shaders() { return *m_device.GetShaderManager(); }

    /// A key that no material would build, and that differs at each call.
    SShaderInfo FreshKey() { return SShaderInfo(0, 0, 0, 0, 0, 100 + m_keyCount++); }

    CGeneralID<1> Register(const STRING& fragment, const STRING& vertex = kPlainVertexShader,
                           int attributeMask = AttributeBit(kAttributePosition))
    {
        return Shaders().RegisterShader(&m_device, FreshKey(), vertex, "precision mediump float;" + fragment,
                                        attributeMask, true);
    }

    /// Makes the program current and starts a pass. Throws when it cannot be used.
    COpenGLES2ShaderData& Use(const CGeneralID<1>& id)
    {
        auto* program = static_cast<COpenGLES2ShaderData*>(m_device.SetShader(id));
        if (!program)
            throw std::runtime_error("the program cannot be used");
        program->PrepareShader();
        return *program;
    }

    /// Clears to black and draws the square from -extent to extent. `rest` follows the position in every vertex.
    void DrawQuad(uint32_t elements = VERTEX_POSITION, const std::vector<float>& rest = {}, float extent = 1.0f)
    {
        constexpr uint32_t kFormatWithOneWeight = 0x8;
        constexpr uint16_t kIndices[] = {0, 1, 2, 2, 1, 3};
        std::vector<float> vertices;
        for (int corner = 0; corner < 4; ++corner) {
            vertices.insert(vertices.end(), {corner & 1 ? extent : -extent, corner & 2 ? extent : -extent, 0.0f});
            vertices.insert(vertices.end(), rest.begin(), rest.end());
        }
        const auto bytes = unsigned(vertices.size() * sizeof(float));
        CGeneralID<1> buffer =
            m_device.CreateVertexBuffer(bytes / 4, bytes, vertices.data(), kFormatWithOneWeight, true);
        CGeneralID<1> indices = m_device.CreateIndexBuffer(4, 2, sizeof kIndices, kIndices, true);

        m_device.ClearScreen(CLEAR_ALL);
        m_device.SetShaderDefaultMatrices();
        EXPECT_EQ(m_device.SetVertexData(0, buffer, false, 0, 0, 0, elements), RESULT_OK);
        EXPECT_EQ(m_device.Draw(indices), RESULT_OK);
        m_device.DeleteVertexBuffer(buffer);
        m_device.DeleteIndexBuffer(indices);
    }

private:
    int m_keyCount = 0;
};

} // namespace zarn

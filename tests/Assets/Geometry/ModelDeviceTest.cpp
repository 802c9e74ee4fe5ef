/*
 * Tests how vertex and index buffers reach the device, by checking buffer numbers, memory use and
 * drawn pixels. Models are loaded through the shared fixture, changed in memory and sent to the
 * device again, as a change does not show in the picture before that. The last test speaks to the
 * device directly with commands that it must refuse.
 */
#include "Main/ResourceFramework/Assets/Geometry/BufferCommands.h"
#include "Main/ResourceFramework/Assets/Material/DrawFlag.h"
#include "tests/Support/Assets/ModelTest.h"

namespace zarn {
namespace {

using ModelBuffers = CModelTest;

TEST_F(ModelBuffers, ReplacesAStaticBufferAndUpdatesADynamicOneInPlace)
{
    CModel& model = Load(MakeQuadModel());
    CVertexData& vertices = *model.GetMesh(0)->GetVertexData();
    CGeneralID<1> buffer = vertices.GetBufferID();
    EXPECT_EQ(vertices.LoadDataOnDevice(ModelDevice()), RESULT_OK);
    EXPECT_NE(vertices.GetBufferID(), buffer);
    // Four vertices of 32 bytes and six indices of 2 bytes: the buffer that was replaced no longer
    // counts.
    EXPECT_EQ(ModelDevice()->GetDeviceMemoryUsed(), 4 * 32 + 6 * 2);
    EXPECT_EQ(vertices.SetBufferType(ModelDevice(), false, true), RESULT_OK);

    // The number is read again here, after the change of buffer type, so that the comparison below
    // covers the update alone.
    buffer = vertices.GetBufferID();
    for (CVector3& position : vertices.GetPositionForModification())
        position.x += 0.25f;
    // All positions were moved in memory but only vertices 1 and 2 are sent. The right edge
    // therefore moves from 48 to 56 while the left one stays at 16.
    EXPECT_EQ(vertices.LoadDataOnDevice(ModelDevice(), false, 1, 2), RESULT_OK);
    EXPECT_EQ(vertices.GetBufferID(), buffer);
    Draw(model, DRAW_UNLIT);
    EXPECT_TRUE(ReadWindow().HasOnlyIn({16, 16, 56, 48}, colors::kWhite));
}

TEST_F(ModelBuffers, DrawsStripsAndRefusesWideIndices)
{
    CModel& model = Load(MakeCubeModel());
    CFaceData& faces = *model.GetMesh(0)->GetFaceData();
    faces.Optimize(0);
    EXPECT_EQ(faces.LoadDataOnDevice(ModelDevice()), RESULT_OK);
    Draw(model, DRAW_UNLIT);
    EXPECT_TRUE(ReadWindow().HasOnlyIn(kQuadRect, colors::kWhite));

    // This many vertices need 32-bit indices, which this device does not take.
    faces.SetTotalVertex(70000);
    EXPECT_EQ(faces.LoadDataOnDevice(ModelDevice()), RESULT_FAIL);
}

TEST_F(ModelBuffers, NewFacesReplaceTheStrips)
{
    CModel& model = Load(MakeQuadModel());
    CFaceData& faces = *model.GetMesh(0)->GetFaceData();
    faces.Optimize(0);
    const uint16_t lowerRight[] = {0, 1, 2};
    EXPECT_EQ(faces.ModifyIndex(ModelDevice(), 1, lowerRight), RESULT_OK);
    Draw(model, DRAW_UNLIT);
    EXPECT_EQ(PixelAt(44, 44), colors::kWhite);
    // With the old strips still in use the upper left triangle would be drawn as well, and this
    // pixel would be white.
    EXPECT_EQ(PixelAt(20, 20), colors::kBlack);
}

TEST_F(ModelBuffers, RefusesCommandsThatAreNotItsOwn)
{
    CBinarySet forImages, answer;
    forImages << 1 << 3;
    EXPECT_EQ(ModelDevice()->LoadDataOnDevice(&forImages, &answer), RESULT_FAIL);
    CBinarySet release = StartModelCommand(CModelDevice::kGroupedIndexBuffer);
    EXPECT_EQ(ModelDevice()->ReleaseData(&release), RESULT_FAIL);
    EXPECT_TRUE(m_engine.log.Contains("Wrong Buffer Type."));
    // The command ends right after its start. It must fail without leaving anything in the answer.
    CBinarySet cut = StartModelCommand(CModelDevice::kVertexBuffer);
    EXPECT_EQ(ModelDevice()->LoadDataOnDevice(&cut, &answer), RESULT_FAIL);
    EXPECT_TRUE(answer.IsAllRead());
}

} // namespace
} // namespace zarn

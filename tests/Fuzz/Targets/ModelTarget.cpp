#include "Main/ResourceFramework/Assets/Model/LightmapUVObject.h"
#include "Main/ResourceFramework/Assets/Model/Model.h"
#include "tests/Fuzz/Targets/AssetTarget.h"
#include "tests/Support/Assets/ModelFiles.h"

#include <utility>

namespace zarn::fuzz {
namespace {

enum Form : uint8_t { kModel, kLightmapMeshes, kFormCount };

/// Binary models and their ".uv" files. The script form is a program, so it is left out: it yields the same stream.
class CModelTarget final : public CAssetTarget {
    std::vector<SSeed> MakeSeeds() override
    {
        STestModel strip = MakeSkinnedStripModel();
        strip.meshes.push_back(MakeQuadMesh(0, 0, 1, 1));
        STestMesh baked = MakeQuadMesh(0, 0, 1, 1);
        for (STestVertex& vertex : baked.vertices) {
            vertex.texCoords.resize(4);
            vertex.color = {0x80FF4020};
        }

        std::vector<SSeed> seeds = {{kLightmapMeshes, WriteLightmapMeshes({baked}, 256, 128).Bytes()},
                                    {kModel, WriteModel(MakeQuadModel({.texture = "a.bmp"})).Bytes()}};
        for (const int version : {1, 2, 3, 4, 5})
            seeds.push_back({kModel, WriteModel(strip, version).Bytes()});
        return seeds;
    }

    bool ReadAsset(uint8_t form, const std::string& bytes) override
    {
        return form % kFormCount == kModel ? ReadModel(bytes) : ReadLightmapMeshes(bytes);
    }

    bool ReadModel(const std::string& bytes)
    {
        CModel model(GetContext(), Write("model.hwm", bytes));
        if (IsFailed(model.Load(LOAD_FILE)))
            return false;
        Save(model);
        CModel(GetContext(), "merged.hwm").MergeMeshesFromForLightmap(&model);
        Draw(model);
        return true;
    }

    bool ReadLightmapMeshes(const std::string& bytes)
    {
        CLightmapUVObject object(GetContext(), Write("model.uv", bytes));
        if (IsFailed(object.Load(LOAD_FILE)))
            return false;
        object.Optimize();
        Save(object);

        // The object gives its meshes away, as its own device load does: a model leaves on the device each mesh that
        // another still holds.
        MeshList meshes = object.GetMeshes();
        object.Unload(LOAD_FILE);
        CModel model(GetContext(), m_quadFile);
        model.Load(LOAD_ALL);
        model.SetLightmapUVData(std::exchange(meshes, {}));
        Draw(model);
        return true;
    }

    const STRING m_quadFile = Write("quad.hwm", WriteModel(MakeQuadModel()).Bytes());
};

} // namespace

std::unique_ptr<CTarget> MakeModelTarget()
{
    return std::make_unique<CModelTarget>();
}

} // namespace zarn::fuzz

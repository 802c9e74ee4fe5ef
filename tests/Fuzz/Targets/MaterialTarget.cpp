#include "Base/BaseLibrary/Streams/BinarySet.h"
#include "Main/ResourceFramework/Assets/Material/MaterialResource.h"
#include "Main/ResourceFramework/Assets/Model/Model.h"
#include "tests/Fuzz/Targets/AssetTarget.h"
#include "tests/Support/Assets/ModelFiles.h"

namespace zarn::fuzz {
namespace {

/// A library's table yields numbers of any type; a model's file has the exact ones.
enum FormBit : uint8_t { kLenient = 0x1 };

/// Has no elements, and a shader of its own with one variable, whose colour adjustment is `code`.
std::string MakeCustomMaterial(std::string_view code = "return LAST_COLOR;")
{
    CBinarySet set;
    set << 4 << "CMaterialData-v001"
        << "custom" << 0u << true << "SShaderInfo-v001" << 8.0f;
    set << 1 << 8 << "drift" << 2 << 0.5 << 4.0 << 0 << 0u << 1 << 7 << STRING(code);
    return AsText(set.GetBytes());
}

/// One material record behind its format version. A library's Lua is a program, so it is left out.
class CMaterialTarget final : public CAssetTarget {
    std::vector<SSeed> MakeSeeds() override
    {
        const STestMaterial materials[] = {
            {.mirror = STestMaterial::kCubeMirror},
            {.texture = "maps/a.bmp", .opacityMap = "http://host/b.bmp", .mirror = STestMaterial::kPlanarMirror},
        };
        std::vector<SSeed> seeds = {{kLenient, MakeCustomMaterial()}};
        for (const int version : {1, 2, 3, 4}) {
            for (const STestMaterial& material : materials) {
                CTaggedWriter record;
                WriteMaterial(record.Int(version), material, version);
                seeds.push_back({0, record.Bytes()});
            }
        }
        return seeds;
    }

    bool ReadAsset(uint8_t form, const std::string& bytes) override
    {
        CBinarySet set(AsBytes(bytes), true, false, true);
        set.SetStrictTypeCheck(!(form & kLenient));
        int version = 0;
        const auto material = CMaterialResource::LoadWithParam(nullptr, &set, LOAD_FILE, version, m_quadFile.GetPath());
        if (!material)
            return false;

        for (const int savedVersion : {3, 4}) {
            CBinarySet saved;
            material->SaveData(savedVersion, &saved);
        }
        const auto copy = std::make_shared<CMaterialData>(&Resources(), *material);
        copy->IsEqual(material.get());

        CModel quad(GetContext(), m_quadFile);
        quad.Load(LOAD_FILE);
        quad.GetMaterialSlots()[0].material->TakeAllDataFrom(*copy);
        Draw(quad);
        return true;
    }

    const STRING m_quadFile = Write("quad.hwm", WriteModel(MakeQuadModel()).Bytes());
};

} // namespace

std::unique_ptr<CTarget> MakeMaterialTarget()
{
    return std::make_unique<CMaterialTarget>();
}

std::string MakeCustomMaterialInput(std::string_view colorAdjustment)
{
    return CTarget::SSeed{kLenient, MakeCustomMaterial(colorAdjustment)}.GetInput();
}

} // namespace zarn::fuzz

/*
 * Loads a set of three files, one of them from the input and the others intact, and then uses what
 * the main resource gives out: it draws the models, plays the animations and looks up names. An
 * input is accepted only if the main file loads and each model and animation that is asked for can
 * be read.
 */
#include "Main/ResourceFramework/Assets/Animation/Animation.h"
#include "Main/ResourceFramework/Assets/Model/Model.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickResource.h"
#include "tests/Fuzz/Targets/AssetTarget.h"
#include "tests/Support/Assets/MoonwickHero.h"

#include <array>

namespace zarn::fuzz {
namespace {

using namespace moonwick;

enum Form : uint8_t { kMain, kBody, kAnimation, kFormCount };

// In the order of Form, as m_files is, because one index serves both.
constexpr const char* kFileNames[kFormCount] = {"hero.bin", "sleeve.bin", "wave.bin"};

/// A Moonwick main file and its two companions. The input takes the place of one of the three.
class CMoonwickTarget final : public CAssetTarget {
    std::vector<SSeed> MakeSeeds() override
    {
        return {{kMain, m_files[kMain]}, {kBody, m_files[kBody]}, {kAnimation, m_files[kAnimation]}};
    }

    bool ReadAsset(uint8_t form, const std::string& bytes) override
    {
        std::array<STRING, kFormCount> paths;
        // All three are written anew, so nothing of an earlier input stays. Form 4 replaces the
        // body, as 4 % 3 is 1.
        for (int file = 0; file < kFormCount; ++file)
            paths[file] = Write(kFileNames[file], file == form % kFormCount ? bytes : m_files[file]);

        CMoonwickResource hero(GetContext(), paths[kMain]);
        if (IsFailed(hero.Load(LOAD_ALL)))
            return false;

        bool whole = true;
        for (const int key : {0, kSleeve}) {
            CModel* model = hero.GetModel(key, REQUEST_NO_CHECK);
            // `&=` does not cut the loop short, so a part that fails still lets the others be
            // tried. IsRead has to come before the question below, because it is what loads a
            // model that is not loaded yet.
            whole &= IsRead(model);
            if (model && model->IsFileLoaded())
                Draw(*model);
        }
        for (const int number : {0, kWave}) {
            CAnimation* animation = hero.GetAnimation(number, REQUEST_NO_CHECK);
            whole &= IsRead(animation);
            if (animation)
                Play(*animation);
        }
        for (const int group : {0, 1, 2}) {
            CMoonwickResource::NameMap names;
            hero.GetAnimationNameList(names, group);
            hero.GetOpamapName(group, hero.GetMaterialName(group));
        }
        return whole;
    }

    static bool IsRead(CResourceObject* part)
    {
        // A missing part counts as unread, and one that is already loaded is not loaded again.
        return part && (part->IsFileLoaded() || IsSucceeded(part->Load(LOAD_FILE)));
    }

    const std::array<std::string, kFormCount> m_files = {BuildMain(Hero()).bytes, Sleeve().bytes, Wave().bytes};
};

} // namespace

std::unique_ptr<CTarget> MakeMoonwickTarget()
{
    return std::make_unique<CMoonwickTarget>();
}

} // namespace zarn::fuzz

/*
 * Reads a Moonwick main file into an SMoonwickContents. The shared data is read first, because the
 * models and animations are built from it; body parts with their models follow, and then the
 * sequences. CContentsReader walks the records with one reader, whose failure state tells whether
 * the values just read can be used. What lies in a companion file is listed without a resource,
 * and what lies inside is built on the spot. An item that cannot be built is logged and left out,
 * while a failure still standing at the end fails the load.
 */
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickContents.h"

#include "Main/ResourceFramework/Assets/Moonwick/MoonwickFile.h"

namespace zarn {
namespace {

using namespace Moonwick;

constexpr SFileKind kMainFile{"CMoonwickResource", "model", MainFile::kMagics, MainFile::kPrefixSize};

/// Walks the body parts and the sequences of a main file.
class CContentsReader {
public:
    // The content version is read once here and handed on with every model and animation that is
    // built.
    CContentsReader(const CResourceObject& owner, CMoonwickReader& reader, SMoonwickContents& contents)
        : m_context(owner.GetGlobalData()),
          m_namePrefix(owner.GetFullPath().GetPath() + '/' + owner.GetLocalPath().GetFileName()),
          m_reader(reader),
          m_contents(contents),
          m_version(reader.Read<int32_t>(MainFile::kContentVersion))
    {}

    void ReadBodyParts()
    {
        int part = 0;
        for (const int64_t record : ListRecords(m_reader, 0, MainFile::kBodyParts)) {
            // If two parts share a name, the later one takes it over.
            m_contents.bodyPartNames[m_reader.ReadName(record, BodyPartRecord::kNameSize)] = part;
            int model = 0;
            // The part's number goes above the low 16 bits and the model's into them, so model 3
            // of part 2 has the key 2 * 65536 + 3 = 131075. The count also goes up for a model
            // that is left out, so keys follow the place in the file.
            for (const int64_t modelRecord : ListRecords(m_reader, record, BodyPartRecord::kModels))
                ReadModel(modelRecord, part << SMoonwickContents::kModelBits | model++);
            ++part;
        }
    }

    void ReadSequences()
    {
        int number = 0;
        for (const int64_t record : ListRecords(m_reader, 0, MainFile::kSequences))
            ReadSequence(record, number++);
    }

private:
    void ReadModel(int64_t record, int key)
    {
        const STRING name = m_reader.ReadName(record, ModelRecord::kNameSize);
        const auto meshCount = m_reader.Read<int32_t>(record + ModelRecord::kMeshCount);
        const auto meshOffset = m_reader.Read<int32_t>(record + ModelRecord::kMeshes);
        // A failed read leaves no usable values, so nothing is listed. The failure is not
        // recovered here and therefore fails the file.
        if (m_reader.HasFailed())
            return;
        // The offset marks a companion only when there are meshes. A model with none goes on to be
        // built, whatever its offset says.
        if (meshCount > 0 && meshOffset == kExternal) {
            m_contents.models.push_back({key, name, nullptr});
            return;
        }

        const CMoonwickSharedData& shared = *m_contents.shared;
        const auto meshes = ReadMeshes(m_reader, meshOffset, meshCount, m_version, shared.HasBones());
        auto model = std::make_unique<CModel>(m_context, m_namePrefix + STRING::Formatted(".model_%d", key));
        // The reader is asked first, so meshes from a failed read never reach LoadOneModel.
        if (!m_reader.HasFailed() && IsSucceeded(shared.LoadOneModel(model.get(), m_version, meshes)))
            m_contents.models.push_back({key, name, std::move(model)});
        else
            LeaveOut("can not load model.");
    }

    void ReadSequence(int64_t record, int number)
    {
        using namespace SequenceRecord;
        const STRING name = m_reader.ReadName(record, kNameSize);
        const SMoonwickTiming timing{m_reader.Read<float>(record + kFPS),
                                     (m_reader.Read<uint32_t>(record + kFlags) & kLoopingFlag) != 0,
                                     m_reader.Read<int32_t>(record + kFrameCount)};
        const auto channels = m_reader.Read<int32_t>(record + kChannels);
        if (m_reader.HasFailed())
            return;

        // Of the sequences inside the file, only the first is ever played.
        m_contents.animationNames[name] = number;
        if (channels == kExternal)
            m_contents.animations.push_back({number, name, timing, nullptr});
        else if (number == 0)
            BuildFirstAnimation(name, timing, channels);
    }

    void BuildFirstAnimation(const STRING& name, const SMoonwickTiming& timing, int64_t channels)
    {
        const CMoonwickSharedData& shared = *m_contents.shared;
        // With 45 bones the name ends in ".ani0_45.hwa".
        const STRING ending = STRING::Formatted(".ani%d_%d.hwa", 0, shared.GetBoneStructure().GetTotalBone());
        auto animation = std::make_unique<CFrameAnimation>(m_context, m_namePrefix + ending);
        if (IsSucceeded(shared.LoadOneAnimation(animation.get(), m_version, timing, m_reader, channels)))
            m_contents.animations.push_back({0, name, {}, std::move(animation)});
        else
            LeaveOut("can not load animation.");
    }

    // Recovering lets the walk go on. With the failure left standing, the next record would be
    // given up at once and the whole file would fail.
    void LeaveOut(const char* reason)
    {
        LogRead(kMainFile, reason);
        m_reader.Recover();
    }

    CGlobalData* m_context;
    STRING m_namePrefix; ///< Of the resources that are built.
    CMoonwickReader& m_reader;
    SMoonwickContents& m_contents;
    int m_version;
};

} // namespace

Result SMoonwickContents::LoadBody_DEF_FORMAT_OF_3D_RESOURCE(const CResourceObject& owner)
{
    if (!Verify(owner.GetResourceManager())) {
        LogRead(kMainFile, "no resource manager.");
        return RESULT_FAIL;
    }
    CFile file(owner.GetLocalPath());
    std::optional<CMoonwickReader> reader = OpenFile(file, kMainFile);
    if (!reader)
        return RESULT_FAIL;

    shared->Read(*reader);
    animationGroupCount = reader->Read<int32_t>(MainFile::kAnimationGroupCount);
    CContentsReader parts(owner, *reader, *this);
    parts.ReadBodyParts();
    parts.ReadSequences();
    return reader->HasFailed() ? RESULT_FAIL : RESULT_OK;
}

} // namespace zarn

/*
 * Keeps a morph as a table of vertex data by frame and mesh, and applies it to the vertex data
 * that a helper lends. Loading reads the table whole and then subtracts the first frame from each
 * frame, so playing works on offsets. PlayAnimation blends two frames picked by the play settings,
 * whereas CalcCustomizing reads three frames as the stops of a slider and adds the difference
 * between two settings. A morph can also be built in memory, where SetTotalSamples has to size the
 * table before SetFrameDataForExporter fills it. Unloading empties the table but not the counts,
 * so code that indexes frames checks the table itself.
 */
#include "Main/ResourceFramework/Assets/Animation/Morphing.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Include/ParamSet.h"
#include "Main/ResourceFramework/Assets/Animation/AnimationStream.h"
#include "Main/ResourceFramework/Assets/Animation/HelperForMorphing.h"
#include "Main/ResourceFramework/Assets/Geometry/VertexData.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

#include <algorithm>

namespace zarn {

struct CMorphingFrame {
    int32_t number = 0; ///< Only stored.
    std::vector<CVertexData> meshes;
};

namespace {

constexpr int kShapeFrames = 3;
constexpr int kLastShapeFrame = kShapeFrames - 1;

/// The offsets of one mesh at one setting of a shape control.
class CShape {
public:
    CShape(std::span<const CMorphingFrame> frames, size_t mesh, float setting)
    {
        // The whole part of the setting picks the lower frame and the rest is the fraction: 1.25
        // lies a quarter of the way from frame 1 to frame 2. At 2 the upper frame is held at 2 and
        // the fraction is 0. Nothing is checked here, so the caller must have tested the setting
        // and the frame count.
        const int frame = static_cast<int>(setting);
        m_below = frames[frame].meshes[mesh].GetPosition();
        m_above = frames[std::min(frame + 1, kLastShapeFrame)].meshes[mesh].GetPosition();
        m_fraction = setting - static_cast<float>(frame);
    }

    size_t GetTotalVertex() const { return std::min(m_below.size(), m_above.size()); }
    CVector3 operator[](size_t vertex) const { return m_below[vertex].Lerp(m_above[vertex], m_fraction); }

private:
    std::span<const CVector3> m_below;
    std::span<const CVector3> m_above;
    float m_fraction;
};

bool IsShapeSetting(float setting)
{
    // NaN fails both comparisons, so it is refused before CShape would cast it to an integer.
    return setting >= 0 && setting <= kLastShapeFrame;
}

CVertexData* FindResult(const CHelperForMorphing& helper, size_t mesh, int meshIndex)
{
    // With kAllMeshes the morph's meshes pair off with the model's by number. Otherwise the index
    // given replaces the loop's own, which is why CheckMeshCount then expects exactly one mesh.
    return helper.GetResultVertexData(meshIndex == CMorphing::kAllMeshes ? mesh : static_cast<size_t>(meshIndex));
}

} // namespace

CMorphing* CResourceManager::GetMorphing(const STRING& path, ResourceFlag request)
{
    return GetResource<CMorphing>(path, request);
}

CMorphing* CResourceManager::GetMorphing(CGeneralID<2> id)
{
    return GetResource<CMorphing>(id);
}

CMorphing::CMorphing(CGlobalData* context, const STRING& fileName) : CResourceObject(context, fileName)
{
    SetFormatVersion(kCurrentFormatVersion);
}

CMorphing::CMorphing(const CMorphing* source) : CResourceObject(source)
{
    // Set after the base constructor has run, so a clone has the current version whatever its
    // source had.
    SetFormatVersion(kCurrentFormatVersion);
}

CMorphing::~CMorphing()
{
    // Done here and not left to the base destructor, because a virtual call reaches this class's
    // overrides only while its own destructor is still running.
    Unload(LOAD_ALL);
}

std::unique_ptr<CResourceObject> CMorphing::CloneBody(CloneType) const
{
    return std::make_unique<CMorphing>(this);
}

int CMorphing::GetMemoryUsed() const
{
    // An empty table has no front() to measure.
    if (m_frames.empty())
        return 0;
    uint64_t frameSize = 0;
    for (const CVertexData& mesh : m_frames.front().meshes)
        frameSize += mesh.GetMemoryUsed();
    // The first frame stands for the size of all the others. The product is formed in 64 bits and
    // capped, so 3,000,000,000 bytes are reported as 2,147,483,647 and not as a negative number.
    return static_cast<int>(std::min<uint64_t>(frameSize * m_frames.size(), INT32_MAX));
}

CVertexData* CMorphing::GetVertexDataAtFrame(unsigned frame, unsigned mesh)
{
    // The frame is tested against the table and not against m_frameCount, which keeps its value
    // after an unload.
    return Verify(frame < m_frames.size() && mesh < m_meshCount) ? &m_frames[frame].meshes[mesh] : nullptr;
}

Result CMorphing::GetVertexData(unsigned mesh, unsigned& vertexCount, uint32_t& layout) const
{
    // On failure both outputs keep the values the caller gave them.
    if (m_frames.empty() || mesh >= m_meshCount)
        return RESULT_BAD_DATA;
    const CVertexData& vertices = m_frames.front().meshes[mesh];
    vertexCount = vertices.GetTotalVertex();
    layout = vertices.GetVertexDataType();
    return RESULT_OK;
}

// Playing

void CMorphing::CheckMeshCount(const CHelperForMorphing& helper, int meshIndex) const
{
    Verify(m_meshCount == (meshIndex == kAllMeshes ? helper.GetTotalMesh() : 1));
}

float CMorphing::PlayAnimation(float position, const SAniInfo* info, CHelperForMorphing* helper, int meshIndex) const
{
    if (m_frames.empty() || !Verify(info && helper))
        return 0.0f;
    CheckMeshCount(*helper, meshIndex);

    // Located once for the whole call, so that every mesh is blended at the same instant. The
    // position that comes back is also the return value, which lets the caller carry it into the
    // next call.
    const SFrameBlend blend = info->Locate(position, static_cast<int>(m_frames.size()));
    for (size_t mesh = 0; mesh < m_meshCount; ++mesh) {
        const CVertexData& first = m_frames[blend.first].meshes[mesh];
        const CVertexData& second = m_frames[blend.second].meshes[mesh];
        Verify(IsSucceeded(first.Morphing(blend.fraction, &second, FindResult(*helper, mesh, meshIndex))));
    }
    return blend.position;
}

Result CMorphing::CalcCustomizing(float from, float to, CHelperForMorphing* helper, int meshIndex) const
{
    if (m_frames.empty())
        return RESULT_OK;
    // These tests guard CShape, which indexes the frames unchecked. A morph without frames has
    // already left with success, since it has nothing to add.
    if (!Verify(IsShapeSetting(from) && IsShapeSetting(to) && m_frames.size() == kShapeFrames && helper))
        return RESULT_INVALID_CALL;
    CheckMeshCount(*helper, meshIndex);

    for (size_t mesh = 0; mesh < m_meshCount; ++mesh) {
        CVertexData* result = FindResult(*helper, mesh, meshIndex);
        // A missing result is skipped, so the remaining meshes still get their change.
        if (!Verify(result))
            continue;
        const CShape before(m_frames, mesh, from);
        const CShape after(m_frames, mesh, to);
        const std::span<CVector3> positions = result->GetPositionForModification();
        // The shortest of the three lists sets the count, so no index runs past any of them.
        const size_t count = std::min({positions.size(), before.GetTotalVertex(), after.GetTotalVertex()});
        // If a vertex has x offsets 0, 2 and 6 in the three frames, going from 0.5 to 1.5 adds 4 -
        // 1 = 3. The results accumulate, so `from` must be the setting they already contain; going
        // back from 1.5 to 0.5 takes the 3 away again, apart from rounding.
        for (size_t vertex = 0; vertex < count; ++vertex)
            positions[vertex] += after[vertex] - before[vertex];
    }
    return RESULT_OK;
}

// The file

Result CMorphing::LoadBody(unsigned flags, CParamSet* set)
{
    if (!(flags & LOAD_FILE))
        return RESULT_OK;
    if (const Result head = LoadData(set); IsFailed(head))
        return head;
    // The steps follow the order of the file: head, version, frames, play defaults. RecalcSamples
    // needs the frames in place; running it again would change nothing, as the first frame is zero
    // by then.
    SkipBodyVersion(GetFormatVersion(), *set);
    if (const Result result = ReadFrames(*set); !Verify(IsSucceeded(result)))
        return result;
    ReadPlayDefaults(*set, m_defaultInfo);
    RecalcSamples();
    return RESULT_OK;
}

Result CMorphing::ReadFrames(CParamSet& set)
{
    const auto meshCount = set.Read<uint32_t>();
    const auto frameCount = set.Read<uint32_t>();
    // The product is formed in 64 bits because 70,000 frames of 70,000 meshes would wrap in 32
    // bits to 605,032,704 and be tested as that smaller number.
    if (!set.CheckCount(frameCount) || !set.CheckCount(int64_t{frameCount} * meshCount))
        return RESULT_FAIL;
    Verify(meshCount > 0 && frameCount > 0);

    // Read into a local list, so that a failure halfway leaves the present frames and counts
    // untouched. The lists grow as records are read instead of being sized by the counts up front.
    std::vector<CMorphingFrame> frames;
    while (frames.size() < frameCount) {
        CMorphingFrame& frame = frames.emplace_back();
        set >> frame.number;
        while (frame.meshes.size() < meshCount) {
            if (const Result result = frame.meshes.emplace_back().LoadData(GetFormatVersion(), &set); IsFailed(result))
                return result;
        }
        // Tested in each frame because with zero meshes nothing else in this loop can fail.
        if (set.IsWrongFormat())
            return RESULT_FAIL;
    }

    m_frames = std::move(frames);
    // Without a frame nothing in the file bounds the count, and players size their lists by it.
    m_meshCount = frameCount > 0 ? meshCount : 0;
    m_frameCount = frameCount;
    return RESULT_OK;
}

void CMorphing::RecalcSamples()
{
    // From the last frame down, so that the first one is taken from itself last.
    for (auto frame = m_frames.rbegin(); frame != m_frames.rend(); ++frame) {
        for (size_t mesh = 0; mesh < m_meshCount; ++mesh) {
            // For x values 5, 7 and 4 in frames 0, 1 and 2, the pass makes frame 2 -1, frame 1 2
            // and frame 0 0. Starting with frame 0 would zero the origins first and leave 7 and 4
            // as whole positions.
            const std::span<const CVector3> origins = m_frames.front().meshes[mesh].GetPosition();
            const std::span<CVector3> positions = frame->meshes[mesh].GetPositionForModification();
            Verify(positions.size() == origins.size());
            for (size_t vertex = 0; vertex < std::min(positions.size(), origins.size()); ++vertex)
                positions[vertex] -= origins[vertex];
        }
    }
}

Result CMorphing::UnloadBody(unsigned flags)
{
    if (!(flags & LOAD_DEVICE))
        return RESULT_OK;
    const CResourceManager* manager = GetResourceManager();
    CResourceDevice* device = manager ? manager->GetResourceDevice(CResourceDevice::DEVICE_MODEL) : nullptr;
    // Leaves before the frames are cleared, so without a device they stay in memory.
    if (!device) {
        LogDebug("There is no resource device for loading model.");
        return RESULT_NO_DEVICE;
    }

    // The device data has to be released while the vertex data that owns it still exists, hence
    // before the clear.
    for (CMorphingFrame& frame : m_frames) {
        for (CVertexData& mesh : frame.meshes)
            Verify(IsSucceeded(mesh.UnloadDataOnDevice(device, true)));
    }
    m_frames.clear();
    return RESULT_OK;
}

Result CMorphing::SaveBody(CParamSet* set, const STRING& /*path*/)
{
    // The order written here must match what LoadBody and ReadFrames read. A loaded morph is
    // written with its offsets, and reading them back leaves them unchanged because their first
    // frame is zero.
    if (const Result head = SaveData(set); IsFailed(head))
        return head;
    WriteBodyVersion(GetFormatVersion(), *set);

    set->WriteTag("meshes");
    *set << m_meshCount;
    set->WriteTag("");
    // The count comes from the table and not from m_frameCount, so it agrees with the number of
    // frame records that follow even after an unload.
    set->WriteTag("morphing");
    *set << static_cast<uint32_t>(m_frames.size());
    set->WriteTag("");
    for (const CMorphingFrame& frame : m_frames) {
        set->WriteTag("time");
        *set << frame.number;
        set->WriteTag("");
        for (const CVertexData& mesh : frame.meshes) {
            if (const Result result = mesh.SaveData(GetFormatVersion(), set); !Verify(IsSucceeded(result)))
                return result;
        }
        set->WriteTag("");
    }
    WritePlayDefaults(*set, m_defaultInfo);
    return RESULT_OK;
}

// Building one in memory

Result CMorphing::SetTotalSamples(unsigned meshCount, unsigned frameCount)
{
    // Replaces all earlier frames, so pointers obtained from GetVertexDataAtFrame are dead after
    // this call.
    m_frames.assign(frameCount, {0, std::vector<CVertexData>(meshCount)});
    m_meshCount = meshCount;
    m_frameCount = frameCount;
    return RESULT_OK;
}

Result CMorphing::SetFrameDataForExporter(unsigned frame, unsigned mesh, const CVertexData& vertexData)
{
    // The third test is for a morph that was unloaded: its counts still admit the indices although
    // the table is empty.
    const char* refusal = frame >= m_frameCount ? "frameIndex is over totalFrame"
                          : mesh >= m_meshCount ? "meshIndes is over totalMesh"
                          : m_frames.empty()    ? "memory is not allocated"
                                                : nullptr;
    if (!Verify(!refusal)) {
        LogDebug("%s", refusal);
        return RESULT_FAIL;
    }
    m_frames[frame].number = static_cast<int32_t>(frame);
    // Stored as given. Only loading from a file turns positions into offsets.
    m_frames[frame].meshes[mesh] = vertexData;
    return RESULT_OK;
}

} // namespace zarn

#pragma once

#include "Main/ResourceFramework/Loading/Manager/ResourceObject.h"

#include <optional>

namespace zarn {

/// What one request to play a sound asked for.
struct SSoundPlayData {
    STRING fullPath;
    STRING localPath;
    bool loop = false;
    float volume = 1.0f;
    bool keep = false;    ///< Never unloaded for being idle. The host hears of it too.
    bool reserved = true; ///< Scripts pass it; nothing reads it.
    bool stopped = false; ///< A stop came before the file did.
};

/// A sound file. The engine only fetches it: the host reads and plays it.
class CSound final : public CResourceObject {
public:
    static constexpr ResourceType kResourceType = RESOURCE_SOUND;

    CSound(CGlobalData* context, const STRING& fileName) : CResourceObject(context, fileName) {}
    explicit CSound(const CSound* source) : CResourceObject(source), m_playData(source->m_playData) {}
    ~CSound() override;

    ResourceType GetResourceType() const override { return kResourceType; }
    bool IsResourceType(ResourceType type) const override { return type == kResourceType || type == RESOURCE_OBJECT; }

    /// Pins a sound that loops or is to be kept, and unpins any other.
    void SetSoundPlayData(const SSoundPlayData& data);
    /// Null until it is first played.
    SSoundPlayData* GetSoundPlayData() { return m_playData ? &*m_playData : nullptr; }
    /// From now on it counts as loaded, and so can be unloaded.
    void PrepareToPlay() { SetFlag(FLAG_FILE_LOADED); }

    /// The sound that was started last stays: it may still be playing.
    bool IsUsedNoMoreAtCheckingNotUsingResource() override;

private:
    std::unique_ptr<CResourceObject> CloneBody(CloneType) const override { return std::make_unique<CSound>(this); }
    Result UnloadBody(unsigned flags) override;

    std::optional<SSoundPlayData> m_playData;
};

} // namespace zarn

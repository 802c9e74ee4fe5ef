#pragma once

#include "Base/BaseFramework/Messages/HandlerKey.h"
#include "Base/BaseFramework/Objects/Common.h"
#include "Base/BaseLibrary/Core/String.h"
#include "Include/GeneralID.h"
#include "Include/Result.h"

#include <map>

namespace zarn {

class CAndroidInterface;
class CResourceManager;
class CSound;
struct SSoundPlayData;

/// Tells the host which sounds to play, once their files are there. Each one-shot sound has the id that the host gave
/// it; all looping sounds share the id 0. Owned by the resource manager, main thread only.
///
/// It does nothing until Init. A `path` is resolved against the context's current path, a `fullPath` is not.
class CSoundPlayer final : public CCommon {
public:
    explicit CSoundPlayer(CGlobalData* context);
    CSoundPlayer(const CSoundPlayer&) = delete;
    CSoundPlayer& operator=(const CSoundPlayer&) = delete;
    ~CSoundPlayer() override;

    void Init();
    bool IsInitialized() const { return m_initialized; }
    /// Releases every sound, and leaves the player as it was before Init.
    void Reset();

    /// Now, or when the file has arrived. The two flags are those of SSoundPlayData.
    void Play(const STRING& path, bool loop, float volume, bool keep, bool reserved);
    /// Also a sound that has not started yet.
    void Stop(const STRING& path);
    /// An empty path means all sounds.
    void Pause(const STRING& fullPath, bool pause);
    /// Has the host release a sound. RESULT_NOT_HANDLED when it was never started.
    Result Unload(const STRING& path);
    /// Whether this is the sound that was started last.
    bool IsPlayed(const STRING& fullPath) const { return fullPath == m_lastStarted; }

    /// The master volume. It scales the sounds that have been started by now, and no later one.
    void SetVolume(float volume);
    float GetVolume() const { return m_masterVolume; }
    /// Silences, whatever the argument: SetVolume is the way back.
    void Mute(bool /*mute*/) { SetVolume(0.0f); }
    /// The master volume is not applied.
    void SetFileVolume(const STRING& path, float volume);
    /// 0 for a sound that has not been started.
    float GetFileVolume(const STRING& path);

private:
    static constexpr int kNotPaused = -1;

    /// A sound that the host has been told to play.
    struct SSoundInternalData {
        int id = 0;
        bool loop = false;
        float volume = 1.0f;
        int pausedPosition = kNotPaused;

        /// False for a one-shot sound that got no id.
        bool IsAddressable() const { return loop || id != 0; }
    };

    CAndroidInterface& GetHost() const;
    CResourceManager* GetResourceManager() const;
    STRING Resolve(const STRING& path, STRING* localPath = nullptr) const;
    SSoundInternalData* FindStarted(const STRING& fullPath);

    CSound* RequestSound(CResourceManager& manager, const STRING& fullPath);
    Result Start(CGeneralID<2> soundID);
    void Replay(SSoundInternalData& sound, const SSoundPlayData& data);
    void PauseBody(SSoundInternalData& sound, bool pause);
    bool Release(const STRING& fullPath);

    bool m_initialized = false;
    float m_masterVolume = 1.0f;
    std::map<STRING, SSoundInternalData> m_sounds; ///< By full path.
    std::map<STRING, CGeneralID<2>> m_requested;   ///< Likewise. Each is held.
    STRING m_lastStarted;
    const HandlerKey m_key = NewHandlerKey();
};

} // namespace zarn

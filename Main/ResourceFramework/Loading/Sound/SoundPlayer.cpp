/*
 * Plays sounds by path through the host, once their files have been fetched. `m_requested` keeps
 * the resource ids by full path, and `m_sounds` what has been started on the host. Play attaches
 * its wishes to the resource and then waits for the download notice, replays what was started
 * before, or starts anew; both the notice and a new start end in Start. Init must come before
 * playing, stopping or changing the master volume, and Reset gives back the sounds and the
 * resources.
 */
#include "Main/ResourceFramework/Loading/Sound/SoundPlayer.h"

#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Host/AndroidInterface.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"
#include "Main/ResourceFramework/Loading/Sound/Sound.h"

#include <algorithm>

namespace zarn {

CSoundPlayer* CResourceManager::GetSoundPlayer()
{
    // Without a file loader no player is handed out, and none is created late.
    if (!m_fileLoader)
        return nullptr;
    if (!m_soundPlayer)
        m_soundPlayer = std::make_shared<CSoundPlayer>(GetGlobalData());
    return m_soundPlayer.get();
}

CSoundPlayer::CSoundPlayer(CGlobalData* context) : CCommon(context)
{
    Verify(context);
}

CSoundPlayer::~CSoundPlayer()
{
    // Reset treats a player that was not initialized as a failed check, so it is called only when
    // needed.
    if (m_initialized)
        Reset();
}

void CSoundPlayer::Init()
{
    if (Verify(!m_initialized))
        m_initialized = true;
}

void CSoundPlayer::Reset()
{
    if (!Verify(m_initialized))
        return;

    // The map is emptied before the loop starts, so a call that comes back to the player finds no
    // entry and cannot disturb the iteration.
    for (const auto& [path, sound] : std::exchange(m_sounds, {}))
        GetHost().ResetSound(sound.id);

    CResourceManager* manager = GetResourceManager();
    for (auto& [path, id] : std::exchange(m_requested, {})) {
        if (CResourceObject* sound = manager ? manager->FindInstance(id) : nullptr) {
            // The handler holds a pointer to this player, so it has to go before the resource is
            // closed; a later download would otherwise call a player that may be gone.
            sound->UnregisterNotifyHandler(m_key);
            manager->CloseResourceID(id, false);
        }
    }
    m_initialized = false;
    m_masterVolume = 1.0f;
}

/// Without a host, one that does nothing.
CAndroidInterface& CSoundPlayer::GetHost() const
{
    static CAndroidInterface absentHost;
    CAndroidInterface* host = GetGlobalData()->GetHostInterface();
    return Verify(host) ? *host : absentHost;
}

CResourceManager* CSoundPlayer::GetResourceManager() const
{
    return FindResourceManager(GetGlobalData());
}

/// The full path, or nothing without a resource manager.
STRING CSoundPlayer::Resolve(const STRING& path, STRING* localPath) const
{
    CResourceManager* manager = GetResourceManager();
    if (!Verify(manager))
        return {};
    STRING fullPath;
    // A relative path is resolved against the current path, so the same text can mean different
    // sounds at different times.
    const STRING local = manager->GetSubLocalPath(GetGlobalData()->GetCurrentPath(), path, fullPath, true);
    if (localPath)
        *localPath = local;
    return fullPath;
}

CSoundPlayer::SSoundInternalData* CSoundPlayer::FindStarted(const STRING& fullPath)
{
    const auto entry = m_sounds.find(fullPath);
    return entry != m_sounds.end() ? &entry->second : nullptr;
}

// Starting

void CSoundPlayer::Play(const STRING& path, bool loop, float volume, bool keep, bool reserved)
{
    CResourceManager* manager = GetResourceManager();
    if (!Verify(m_initialized && !path.empty() && manager))
        return;

    // A negative volume becomes 0, while one above 1 is kept. `stopped` starts as false.
    SSoundPlayData data{{}, {}, loop, std::max(0.0f, volume), keep, reserved};
    data.fullPath = Resolve(path, &data.localPath);
    CSound* sound = RequestSound(*manager, data.fullPath);
    if (!sound) {
        LogDebug("CSoundPlayer::Play - can not get pSound.");
        return;
    }
    // Replaces all that an earlier Play left, `stopped` included: a stop that came while the file
    // was awaited does not silence this new request.
    sound->SetSoundPlayData(data);

    SSoundInternalData* started = FindStarted(data.fullPath);
    if (!sound->IsDownloaded()) {
        // Also for a sound that is fetched anew after it was unloaded. A start that waits already is replaced.
        sound->RegisterNotifyHandler(NOTIFY_DOWNLOADED, m_key,
                                     MakeHandler([this, id = sound->GetID()] { return Start(id); }));
    } else if (started && started->loop == loop) {
        Replay(*started, data);
    } else {
        // Reached for a sound not yet started or one whose loop mode changes. The old host sound
        // is released first, because Start overwrites the entry and its id would be lost.
        Release(data.fullPath);
        Start(sound->GetID());
    }
}

CSound* CSoundPlayer::RequestSound(CResourceManager& manager, const STRING& fullPath)
{
    // A script that releases a sound gives back the player's holder, and may still play it again.
    const auto entry = m_requested.find(fullPath);
    const CResourceObject* known = entry != m_requested.end() ? manager.FindInstance(entry->second) : nullptr;
    if (known && known->GetAccessCount() > 0)
        return manager.GetSound(known->GetID());

    // Reached on the first play of a path, or when its resource is gone or has no holder left. The
    // id noted below is the one that Reset closes.
    CSound* sound = manager.GetSound(fullPath, REQUEST_DOWNLOAD_ONLY);
    if (Verify(sound))
        m_requested[fullPath] = sound->GetID();
    return sound;
}

// Called by Play directly or by the download notice. It takes an id, not a pointer, because the
// resource may have gone while the file was awaited.
Result CSoundPlayer::Start(CGeneralID<2> soundID)
{
    CResourceManager* manager = GetResourceManager();
    CSound* sound = Verify(manager) ? manager->GetSound(soundID) : nullptr;
    const SSoundPlayData* data = sound ? sound->GetSoundPlayData() : nullptr;
    if (!data) {
        LogDebug("CSoundPlayer::Play - can not find sound resource.");
        return RESULT_FAIL;
    }

    // Done before the test for a stop, so that a sound that was stopped early can be unloaded too.
    sound->PrepareToPlay();
    if (data->stopped) {
        LogDebug("CSoundPlayer::Play - already stopped.");
        return RESULT_OK;
    }
    m_lastStarted = data->fullPath;
    const int id = GetHost().PlaySound(data->localPath, data->volume, data->loop && data->keep, data->loop);
    // A loop is entered with id 0, which sends a later Replay by path. If the host answers 7, a
    // one-shot sound is entered with 7 and can be replayed by that id.
    m_sounds[data->fullPath] = {data->loop ? 0 : id, data->loop, data->volume};
    return RESULT_OK;
}

void CSoundPlayer::Replay(SSoundInternalData& sound, const SSoundPlayData& data)
{
    if (sound.id != 0) {
        GetHost().PlaySoundByID(sound.id, data.volume, 0);
    } else {
        // The last argument is true also for a one-shot sound: that is what hosts are used to.
        const int id = GetHost().PlaySound(data.localPath, data.volume, data.keep, true);
        sound.id = sound.loop ? 0 : id;
    }
    // A loop replayed at volume 0 keeps its former volume: one started at 0.8 is still entered
    // with 0.8. A one-shot sound takes the 0.
    if (!sound.loop || data.volume > 0.0f)
        sound.volume = data.volume;
}

// Stopping

void CSoundPlayer::Stop(const STRING& path)
{
    if (!Verify(m_initialized && !path.empty()))
        return;

    const STRING fullPath = Resolve(path);
    if (const SSoundInternalData* started = FindStarted(fullPath)) {
        // The entry stays in the map, so the next Play with the same loop mode replays the sound
        // instead of starting it anew.
        if (started->IsAddressable())
            GetHost().StopSound(started->id);
    } else if (const auto entry = m_requested.find(fullPath); entry != m_requested.end()) {
        CSound* sound = ResourceCast<CSound>(GetResourceManager()->FindInstance(entry->second));
        // The file is still on its way, so there is nothing to stop on the host; Start sees the
        // mark and ends without playing.
        if (Verify(sound && sound->GetSoundPlayData()))
            sound->GetSoundPlayData()->stopped = true;
    }
}

void CSoundPlayer::Pause(const STRING& fullPath, bool pause)
{
    for (auto& [path, sound] : m_sounds) {
        // An empty path means all started sounds. Unlike in Stop, the path is not resolved and
        // must be the full one.
        if (fullPath.empty() || path == fullPath)
            PauseBody(sound, pause);
    }
}

void CSoundPlayer::PauseBody(SSoundInternalData& sound, bool pause)
{
    // The position at which the host stopped is kept for the resume. A sound paused at 1200 goes
    // on from 1200, and the exchange clears the mark so that a second resume does not start it
    // again.
    if (pause)
        sound.pausedPosition = GetHost().StopSound(sound.id);
    else if (sound.pausedPosition >= 0)
        GetHost().PlaySoundByID(sound.id, sound.volume, std::exchange(sound.pausedPosition, kNotPaused));
}

Result CSoundPlayer::Unload(const STRING& path)
{
    if (!m_initialized)
        return RESULT_FAIL;
    // RESULT_NOT_HANDLED means that the sound had not been started; `m_requested` is not touched
    // in either case.
    return Release(Resolve(path)) ? RESULT_OK : RESULT_NOT_HANDLED;
}

bool CSoundPlayer::Release(const STRING& fullPath)
{
    // The entry leaves the map before the host is called. Without one the node handle is empty,
    // and the result is false; a started sound that cannot be addressed still gives true.
    const auto entry = m_sounds.extract(fullPath);
    if (entry && entry.mapped().IsAddressable())
        GetHost().ResetSound(entry.mapped().id);
    return !entry.empty();
}

// Volume

void CSoundPlayer::SetVolume(float volume)
{
    if (!m_initialized)
        return;
    m_masterVolume = volume;
    for (const auto& [path, sound] : m_sounds) {
        // The sound's own volume is left as it was, so repeated changes do not add up. For a sound
        // at 0.8, a master volume of 0.5 gives 0.4, and one of 2 gives 1.6, cut to 1.
        if (sound.IsAddressable())
            GetHost().SetVolume(sound.id, std::min(volume * sound.volume, 1.0f));
    }
}

void CSoundPlayer::SetFileVolume(const STRING& path, float volume)
{
    SSoundInternalData* sound = FindStarted(Resolve(path));
    if (!sound)
        return;
    if (sound->IsAddressable())
        GetHost().SetVolume(sound->id, volume);
    // Entered even when the host cannot be told, as GetFileVolume and a resume after a pause read
    // it from here.
    sound->volume = volume;
}

float CSoundPlayer::GetFileVolume(const STRING& path)
{
    const SSoundInternalData* sound = FindStarted(Resolve(path));
    // The 0 for a sound that is not started looks the same as that of a silent one. The master
    // volume is not included.
    return sound ? sound->volume : 0.0f;
}

} // namespace zarn

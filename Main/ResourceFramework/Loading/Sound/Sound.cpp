#include "Main/ResourceFramework/Loading/Sound/Sound.h"

#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"
#include "Main/ResourceFramework/Loading/Sound/SoundPlayer.h"

namespace zarn {
namespace {

/// Null also while the manager shuts down: then the player releases all sounds itself.
CSoundPlayer* FindPlayer(const CSound& sound)
{
    CResourceManager* manager = sound.GetResourceManager();
    return manager ? manager->GetSoundPlayer() : nullptr;
}

} // namespace

CSound* CResourceManager::GetSound(const STRING& path, ResourceFlag request)
{
    return GetResource<CSound>(path, request);
}

CSound* CResourceManager::GetSound(CGeneralID<2> id)
{
    return GetResource<CSound>(id);
}

CSound::~CSound()
{
    Unload(LOAD_ALL);
}

void CSound::SetSoundPlayData(const SSoundPlayData& data)
{
    m_playData = data;
    ReplaceFlags(FLAG_PINNED, data.loop || data.keep ? FLAG_PINNED : 0);
}

bool CSound::IsUsedNoMoreAtCheckingNotUsingResource()
{
    const CSoundPlayer* player = m_playData ? FindPlayer(*this) : nullptr;
    if (!player || !player->IsPlayed(m_playData->fullPath))
        return true;
    SetAccessTime();
    return false;
}

Result CSound::UnloadBody(unsigned /*flags*/)
{
    // A clone that only read the file has started nothing, and must not silence the sound that it was made from.
    if (CSoundPlayer* player = HasFlag(FLAG_LOADING_CLONE) ? nullptr : FindPlayer(*this))
        player->Unload(GetFullPath());
    return RESULT_OK;
}

} // namespace zarn

#include "Main/ResourceFramework/Loading/Sound/Sound.h"
#include "Main/ResourceFramework/Loading/Sound/SoundPlayer.h"
#include "tests/Support/Loading/DownloadTest.h"

namespace zarn {
namespace {

using Calls = std::vector<std::string>;

class SoundThreads : public CDownloadTest {
protected:
    SoundThreads()
    {
        for (const char* name : {"a.wav", "b.wav", "music.wav"})
            folder.Write(name, "sound");
        m_server.Serve("/remote.wav", "sound");
        m_host.Replace("playSound", "7");
        m_host.Replace("stopSound", "1500");
        GetContext()->SetCurrentPath(folder.Path() + "/");
        Player().Init();
    }

    CSoundPlayer& Player() const { return *Resources().GetSoundPlayer(); }

    /// The host's sound calls since the last time, with each path cut down to its file name.
    Calls Heard()
    {
        Calls calls = m_host.TakeCalls();
        std::erase_if(calls, [](const std::string& call) { return call.starts_with("getHttpFile"); });
        for (std::string& call : calls) {
            if (const size_t start = call.find(folder.Path()); start != std::string::npos)
                call.erase(start, call.rfind('/') + 1 - start);
        }
        return calls;
    }

    bool RunUntilRemoteArrives() { return RunUntilFlag(Resources().FindByName(Url("/remote.wav")), FLAG_DOWNLOADED); }
};

TEST_F(SoundThreads, AOneShotSoundIsAddressedByTheIdThatTheHostGaveIt)
{
    Player().Play("a.wav", false, 0.8f, true, true);
    EXPECT_EQ(Heard(), Calls{"playSound(a.wav, 0.8, false, false)"});

    Player().SetVolume(0.5f);
    Player().SetVolume(2.0f);
    Player().SetFileVolume("a.wav", 0.25f);
    EXPECT_EQ(Heard(), (Calls{"setVolume(7, 0.4)", "setVolume(7, 1.0)", "setVolume(7, 0.25)"}));

    Player().Pause("a.wav", true); // Not its full path.
    Player().Pause(folder.Path("a.wav"), true);
    Player().Pause(folder.Path("a.wav"), false);
    Player().Pause(folder.Path("a.wav"), false);
    EXPECT_EQ(Heard(), (Calls{"stopSound(7)", "playSoundByID(7, 0.25, 1500)"}));

    Player().Stop("a.wav");
    Player().Play("a.wav", false, -1.0f, false, true);
    EXPECT_EQ(Heard(), (Calls{"stopSound(7)", "playSoundByID(7, 0.0, 0)"}));

    EXPECT_EQ(Player().Unload("a.wav"), RESULT_OK);
    EXPECT_EQ(Player().Unload("a.wav"), RESULT_NOT_HANDLED);
    EXPECT_EQ(Heard(), Calls{"resetSound(7)"});
    EXPECT_EQ(log.FailedChecks(), 0) << log.Text();
}

TEST_F(SoundThreads, LoopingSoundsShareChannelZero)
{
    Player().Play("music.wav", false, 1.0f, false, true);
    Heard();
    Player().Play("music.wav", true, 0.5f, true, true);
    Player().Play("music.wav", true, 0.0f, false, true);
    EXPECT_EQ(Heard(), (Calls{"resetSound(7)", "playSound(music.wav, 0.5, true, true)",
                              "playSound(music.wav, 0.0, false, true)"}));
    EXPECT_EQ(Player().GetFileVolume("music.wav"), 0.5f);

    Player().Play("a.wav", false, 1.0f, false, true);
    Heard();
    Player().Pause("", true);
    Player().Pause("", false);
    Player().Mute(false);
    Player().Stop("music.wav");
    EXPECT_EQ(Heard(),
              (Calls{"stopSound(7)", "stopSound(0)", "playSoundByID(7, 1.0, 1500)", "playSoundByID(0, 0.5, 1500)",
                     "setVolume(7, 0.0)", "setVolume(0, 0.0)", "stopSound(0)"}));

    GetContext()->StopResources();
    EXPECT_EQ(Heard(), (Calls{"resetSound(7)", "resetSound(0)"}));
    EXPECT_EQ(log.FailedChecks(), 0) << log.Text();
}

TEST_F(SoundThreads, AOneShotSoundThatGotNoIdIsLeftAloneAndStartedAnew)
{
    m_host.Replace("playSound", "0");
    Player().Play("a.wav", false, 1.0f, false, true);
    Heard();
    Player().SetVolume(0.5f);
    Player().Stop("a.wav");
    m_host.Replace("playSound", "9");
    Player().Play("a.wav", false, 0.5f, true, true);
    Player().Stop("a.wav");
    EXPECT_EQ(Heard(), (Calls{"playSound(a.wav, 0.5, true, true)", "stopSound(9)"}));
}

TEST_F(SoundThreads, ARemoteSoundStartsOnArrivalWithTheLastParametersAlsoAfterAnUnload)
{
    Player().Play(Url("/remote.wav"), true, 1.0f, false, true);
    Player().Play(Url("/remote.wav"), false, 0.5f, false, true);
    EXPECT_EQ(Heard(), Calls{});
    ASSERT_TRUE(RunUntilRemoteArrives());
    EXPECT_EQ(Heard(), Calls{"playSound(remote.wav, 0.5, false, false)"});
    EXPECT_EQ(Fetched().size(), 1u);

    // Of idle sounds, the looping, the kept and the last started stay.
    m_host.Replace("playSound", "8");
    Player().Play("music.wav", true, 1.0f, false, true);
    Player().Play("a.wav", false, 1.0f, true, true);
    Player().Play("b.wav", false, 1.0f, false, true);
    Heard();
    RunFrames(80, 100);
    EXPECT_EQ(Heard(), Calls{"resetSound(7)"});

    Player().Play(Url("/remote.wav"), false, 0.25f, false, true);
    ASSERT_TRUE(RunUntilRemoteArrives());
    EXPECT_EQ(Heard().at(0), "playSound(remote.wav, 0.25, false, false)");
}

TEST_F(SoundThreads, AReleasedSoundCanBePlayedAgainBeforeAndAfterItIsCollected)
{
    const auto release = [this] {
        CGeneralID<2> id = Resources().FindByName(folder.Path("music.wav"))->GetID();
        Resources().CloseResourceID(id);
    };
    const std::string play = "playSound(music.wav, 1.0, false, true)";

    Player().Play("music.wav", true, 1.0f, false, true);
    release();
    Player().Play("music.wav", true, 1.0f, false, true);
    RunFrames(40, 100);
    ASSERT_EQ(Heard(), (Calls{play, play}));

    release();
    RunFrames(40, 100);
    Player().Play("music.wav", true, 1.0f, false, true);
    EXPECT_EQ(Heard(), (Calls{"resetSound(0)", play}));
}

TEST_F(SoundThreads, AStopBeforeTheFileArrivesCancelsTheStart)
{
    Player().Play(Url("/remote.wav"), false, 1.0f, false, true);
    Player().Stop(Url("/remote.wav"));
    ASSERT_TRUE(RunUntilRemoteArrives());
    EXPECT_EQ(Heard(), Calls{});
    EXPECT_TRUE(log.Contains("CSoundPlayer::Play - already stopped."));

    Player().Play(Url("/remote.wav"), false, 1.0f, false, true);
    EXPECT_EQ(Heard(), Calls{"playSound(remote.wav, 1.0, false, false)"});
}

TEST_F(SoundThreads, AResetGivesBackEverythingAndStartsNothingLater)
{
    Player().Play("a.wav", false, 1.0f, false, true);
    Player().Play(Url("/remote.wav"), false, 1.0f, false, true);
    Resources().GetSound(Url("/remote.wav"), REQUEST_FIND_ONLY);
    Heard();

    Player().Reset();
    Player().Play("b.wav", false, 1.0f, false, true);
    ASSERT_TRUE(RunUntilRemoteArrives());
    RunFrames(40, 100);
    EXPECT_EQ(Heard(), Calls{"resetSound(7)"});
    EXPECT_EQ(Resources().GetInstanceCount(), 1u);
}

} // namespace
} // namespace zarn

#pragma once

#include <cstdint>
#include <memory>

namespace zarn {

class CHostLink;
class CRect4;
class STRING;
struct tagSIZE;

/// What the engine asks of its host: text, sound and notifications. It is also the native window handle.
/// Owned by whoever starts the engine, GL thread only; workers reach the host through `GetLink`.
///
/// This class is a host that offers nothing: each call gives the answer that stands for a missing callback.
/// `CJniAndroidInterface` is the Java host. Colours are 32-bit words in the channel order that the caller chose.
class CAndroidInterface {
public:
    static constexpr int kNoAnswer = -1;

    CAndroidInterface() = default;
    CAndroidInterface(const CAndroidInterface&) = delete;
    CAndroidInterface& operator=(const CAndroidInterface&) = delete;
    virtual ~CAndroidInterface() = default;

    /// From now on no call of this object reaches the host, and no call through its link starts.
    virtual void Uninitialize() {}

    /// What a `CAndroidInterfaceMT` is made from. It stays usable, on any thread, after this object is gone.
    virtual std::shared_ptr<CHostLink> GetLink() const { return nullptr; }

    /// Only bit 0 of the style reaches the host.
    virtual void SetFont(const STRING& /*face*/, int /*size*/, unsigned /*style*/) {}
    virtual bool GetStringSize(const STRING& /*text*/, tagSIZE& /*size*/) { return false; }
    virtual void CreateTextBitmap(unsigned /*width*/, unsigned /*height*/) {}
    virtual void FillRect(const CRect4& /*rect*/, uint32_t /*color*/) {}

    /// Draws from the rectangle's top left corner; nothing when the rectangle has no width.
    virtual void DrawText(const STRING& /*text*/, const CRect4& /*rect*/, uint32_t /*color*/) {}

    /// Points `pixels` at width x height words of the text bitmap, top row first, valid until the next call.
    /// A failure leaves `pixels` as it was.
    virtual void GetPixels(int /*width*/, int /*height*/, const uint32_t*& /*pixels*/) {}
    virtual void CreateTemporaryBitmap(int /*width*/, int /*height*/, const uint32_t* /*pixels*/) {}

    /// Returns the host's id for the sound. Looping sounds share one channel, whose id is 0.
    virtual int PlaySound(const STRING& /*path*/, float /*volume*/, bool /*keep*/, bool /*loop*/) { return kNoAnswer; }
    virtual void PlaySoundByID(int /*id*/, float /*volume*/, int /*position*/) {}

    /// Returns the position from which `PlaySoundByID` resumes.
    virtual int StopSound(int /*id*/) { return 0; }
    virtual void SetVolume(int /*id*/, float /*volume*/) {}
    virtual void ResetSound(int /*id*/) {}

    virtual int NotifyToAndroid(const STRING& /*name*/, const STRING& /*value*/) { return kNoAnswer; }
};

} // namespace zarn

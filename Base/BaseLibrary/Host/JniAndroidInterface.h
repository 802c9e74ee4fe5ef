#pragma once

#include "Base/BaseLibrary/Host/AndroidInterface.h"

#include <jni.h>

#include <array>
#include <memory>
#include <vector>

namespace zarn {

class CJavaCall;
class CJavaHostLink;

/// The Java host, for the thread whose environment it is given. A callback that the host lacks, or that throws, gives
/// the answer of `CAndroidInterface`.
class CJniAndroidInterface final : public CAndroidInterface {
public:
    CJniAndroidInterface(JNIEnv* env, jobject host);
    ~CJniAndroidInterface() override;

    JNIEnv* GetEnv() const { return m_env; }
    JavaVM* GetJavaVM() const;
    const std::shared_ptr<CJavaHostLink>& GetJavaLink() const { return m_link; }

    /// Frees the storage that `GetPixels` keeps from call to call.
    void ResetArrayData();

    void Uninitialize() override;
    std::shared_ptr<CHostLink> GetLink() const override;

    void SetFont(const STRING& face, int size, unsigned style) override;
    bool GetStringSize(const STRING& text, tagSIZE& size) override;
    void CreateTextBitmap(unsigned width, unsigned height) override;
    void FillRect(const CRect4& rect, uint32_t color) override;
    void DrawText(const STRING& text, const CRect4& rect, uint32_t color) override;
    void GetPixels(int width, int height, const uint32_t*& pixels) override;
    void CreateTemporaryBitmap(int width, int height, const uint32_t* pixels) override;

    int PlaySound(const STRING& path, float volume, bool keep, bool loop) override;
    void PlaySoundByID(int id, float volume, int position) override;
    int StopSound(int id) override;
    void SetVolume(int id, float volume) override;
    void ResetSound(int id) override;

    int NotifyToAndroid(const STRING& name, const STRING& value) override;

private:
    enum Method {
        SET_FONT,
        GET_STRING_SIZE,
        CREATE_TEXT_BITMAP,
        FILL_RECT,
        DRAW_TEXT,
        GET_PIXELS,
        CREATE_TEMPORARY_BITMAP,
        PLAY_SOUND,
        PLAY_SOUND_BY_ID,
        STOP_SOUND,
        SET_VOLUME,
        RESET_SOUND,
        NOTIFY_TO_ANDROID,
        METHOD_COUNT
    };

    void FindMethods();
    CJavaCall Call(Method method) const;

    JNIEnv* m_env;
    std::shared_ptr<CJavaHostLink> m_link;
    jobject m_host = nullptr; ///< Borrowed from the link.
    std::array<jmethodID, METHOD_COUNT> m_methods{};

    jintArray m_pixelArray = nullptr; ///< A global reference, as long as `m_pixels`.
    std::vector<uint32_t> m_pixels;
};

} // namespace zarn

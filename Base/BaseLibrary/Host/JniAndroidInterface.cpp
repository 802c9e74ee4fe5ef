#include "Base/BaseLibrary/Host/JniAndroidInterface.h"

#include "Base/BaseLibrary/Core/SystemLog.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Geometry/Rect.h"
#include "Base/BaseLibrary/Host/JavaCall.h"
#include "Base/BaseLibrary/Host/JavaHostLink.h"

namespace zarn {

CJniAndroidInterface::CJniAndroidInterface(JNIEnv* env, jobject host) : m_env(env)
{
    if (!Verify(env)) {
        __android_log_print(ANDROID_LOG_ERROR, kHostLogTag, "CAndroidInterface::CAndroidInterface - env is null.");
        return;
    }
    m_link = std::make_shared<CJavaHostLink>(env, host);
    m_host = m_link->GetObject();
    if (!m_link->GetClass()) {
        __android_log_print(ANDROID_LOG_ERROR, kHostLogTag,
                            "CAndroidInterface::CAndroidInterface - failed to get class reference");
        return;
    }
    FindMethods();
}

CJniAndroidInterface::~CJniAndroidInterface()
{
    ResetArrayData();
}

void CJniAndroidInterface::FindMethods()
{
    static constexpr struct {
        Method method;
        const char* name;
        const char* signature;
    } kMethods[METHOD_COUNT] = {
        {SET_FONT, "setFont", "(Ljava/lang/String;II)V"},
        {GET_STRING_SIZE, "getStringSize", "(Ljava/lang/String;[I)V"},
        {CREATE_TEXT_BITMAP, "createTextBitmap", "(II)V"},
        {FILL_RECT, "fillRect", "(IIIII)V"},
        {DRAW_TEXT, "drawText", "(Ljava/lang/String;III)V"},
        {GET_PIXELS, "getPixels", "(II[I)V"},
        {CREATE_TEMPORARY_BITMAP, "createTemporaryBitmap", "(II[I)V"},
        {PLAY_SOUND, "playSound", "(Ljava/lang/String;FZZ)I"},
        {PLAY_SOUND_BY_ID, "playSoundByID", "(IFI)V"},
        {STOP_SOUND, "stopSound", "(I)I"},
        {SET_VOLUME, "setVolume", "(IF)V"},
        {RESET_SOUND, "resetSound", "(I)V"},
        {NOTIFY_TO_ANDROID, "notifyToAndroid", "(Ljava/lang/String;Ljava/lang/String;)I"},
    };
    for (const auto& [method, name, signature] : kMethods)
        m_methods[method] = m_link->FindMethod(m_env, "CAndroidInterface", name, signature);
}

CJavaCall CJniAndroidInterface::Call(Method method) const
{
    return {m_env, m_methods[method]};
}

JavaVM* CJniAndroidInterface::GetJavaVM() const
{
    return m_link ? m_link->GetJavaVM() : nullptr;
}

void CJniAndroidInterface::ResetArrayData()
{
    if (m_pixelArray)
        m_env->DeleteGlobalRef(m_pixelArray);
    m_pixelArray = nullptr;
    m_pixels = std::vector<uint32_t>();
}

void CJniAndroidInterface::Uninitialize()
{
    if (m_link)
        m_link->Close();
    __android_log_print(ANDROID_LOG_INFO, kHostLogTag, "CAndroidInterface::Uninitialize");
    m_methods.fill(nullptr);
}

std::shared_ptr<CHostLink> CJniAndroidInterface::GetLink() const
{
    return m_link;
}

void CJniAndroidInterface::SetFont(const STRING& face, int size, unsigned style)
{
    Call(SET_FONT).Void(m_host, face, size, style & 1);
}

bool CJniAndroidInterface::GetStringSize(const STRING& text, tagSIZE& size)
{
    jint sides[2];
    CJavaCall call = Call(GET_STRING_SIZE);
    const jintArray array = call.NewIntArray(std::size(sides));
    if (!call.Void(m_host, text, array))
        return false;
    m_env->GetIntArrayRegion(array, 0, std::size(sides), sides);
    size = {sides[0], sides[1]};
    return true;
}

void CJniAndroidInterface::CreateTextBitmap(unsigned width, unsigned height)
{
    if (Verify(CountPixels(int(width), int(height))))
        Call(CREATE_TEXT_BITMAP).Void(m_host, width, height);
}

void CJniAndroidInterface::FillRect(const CRect4& rect, uint32_t color)
{
    Call(FILL_RECT).Void(m_host, rect.left, rect.top, rect.right, rect.bottom, color);
}

void CJniAndroidInterface::DrawText(const STRING& text, const CRect4& rect, uint32_t color)
{
    if (rect.right != rect.left)
        Call(DRAW_TEXT).Void(m_host, text, rect.left, rect.top, color);
}

void CJniAndroidInterface::GetPixels(int width, int height, const uint32_t*& pixels)
{
    const auto count = CountPixels(width, height);
    if (!m_methods[GET_PIXELS] || !Verify(count))
        return;

    CJavaCall call = Call(GET_PIXELS);
    if (!m_pixelArray || m_pixels.size() < size_t(*count)) {
        __android_log_print(ANDROID_LOG_INFO, kHostLogTag, "CAndroidInterface::GetPixels - newSize %d (%d,%d)", *count,
                            width, height);
        ResetArrayData();
        m_pixels.resize(*count);
        m_pixelArray = static_cast<jintArray>(m_env->NewGlobalRef(call.NewIntArray(*count)));
    }
    if (!call.Void(m_host, width, height, m_pixelArray))
        return;
    m_env->GetIntArrayRegion(m_pixelArray, 0, *count, reinterpret_cast<jint*>(m_pixels.data()));
    pixels = m_pixels.data();
}

void CJniAndroidInterface::CreateTemporaryBitmap(int width, int height, const uint32_t* pixels)
{
    const auto count = CountPixels(width, height);
    if (!Verify(count && pixels))
        return;
    CJavaCall call = Call(CREATE_TEMPORARY_BITMAP);
    call.Void(m_host, width, height, call.NewIntArray(*count, reinterpret_cast<const jint*>(pixels)));
}

int CJniAndroidInterface::PlaySound(const STRING& path, float volume, bool keep, bool loop)
{
    return Call(PLAY_SOUND).Int(m_host, path, volume, keep, loop).value_or(kNoAnswer);
}

void CJniAndroidInterface::PlaySoundByID(int id, float volume, int position)
{
    Call(PLAY_SOUND_BY_ID).Void(m_host, id, volume, position);
}

int CJniAndroidInterface::StopSound(int id)
{
    return Call(STOP_SOUND).Int(m_host, id).value_or(0);
}

void CJniAndroidInterface::SetVolume(int id, float volume)
{
    Call(SET_VOLUME).Void(m_host, id, volume);
}

void CJniAndroidInterface::ResetSound(int id)
{
    Call(RESET_SOUND).Void(m_host, id);
}

int CJniAndroidInterface::NotifyToAndroid(const STRING& name, const STRING& value)
{
    return Call(NOTIFY_TO_ANDROID).Int(m_host, name, value).value_or(kNoAnswer);
}

} // namespace zarn

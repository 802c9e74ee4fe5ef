#include "Base/BaseLibrary/Host/AndroidInterfaceForImage.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Stopwatch.h"
#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Core/SystemLog.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Host/JavaCall.h"
#include "Base/BaseLibrary/Host/JavaHostLink.h"
#include "Base/BaseLibrary/Host/JniAndroidInterface.h"

namespace zarn {
namespace {

constexpr const char* kClassName = "CAndroidInterfaceForImage";

void LogConstruction(int priority, const char* text)
{
    __android_log_print(priority, kHostLogTag, "%s::%s%s", kClassName, kClassName, text);
}

} // namespace

CAndroidInterfaceForImage::CAndroidInterfaceForImage(const CJniAndroidInterface* host)
    : m_link(host ? host->GetJavaLink() : nullptr), m_thread(host ? host->GetJavaVM() : nullptr)
{
    if (!Verify(host)) {
        LogConstruction(ANDROID_LOG_ERROR, ": interface is null.");
        return;
    }
    if (!Verify(host->GetJavaVM())) {
        LogConstruction(ANDROID_LOG_ERROR, " - failed to get vm.");
        return;
    }
    JNIEnv* env = m_thread.GetEnv();
    if (env != host->GetEnv())
        LogConstruction(ANDROID_LOG_INFO, " - is multi thread.");
    if (!Verify(env && m_link->GetClass())) {
        LogConstruction(ANDROID_LOG_ERROR, " - failed to get (env, objectClass).");
        return;
    }
    m_getImageSize = m_link->FindMethod(env, kClassName, "getImageSize", "(Ljava/lang/String;[I)V", true);
    m_getImagePixels = m_link->FindMethod(env, kClassName, "getImagePixels", "(Ljava/lang/String;[I)I", true);
}

bool CAndroidInterfaceForImage::GetImageData(const STRING& path, int& width, int& height, std::vector<uint32_t>& pixels,
                                             bool& hasAlpha)
{
    width = height = 0;
    pixels.clear();
    if (path.empty() || !m_getImageSize || !m_getImagePixels || m_link->IsClosed())
        return false;

    JNIEnv* env = m_thread.GetEnv();
    CStopwatch stopwatch;
    stopwatch.Start();

    jint sides[2];
    CJavaCall sizeCall(env, m_getImageSize);
    const jintArray sizeArray = sizeCall.NewIntArray(std::size(sides));
    if (!sizeCall.StaticVoid(m_link->GetClass(), path, sizeArray))
        return false;
    stopwatch.Stop(LOG_CONSOLE, "ImageLoading1 - ");
    env->GetIntArrayRegion(sizeArray, 0, std::size(sides), sides);
    const jsize count = CountPixels(sides[0], sides[1]).value_or(0);
    if (count == 0 || m_link->IsClosed())
        return false;

    CJavaCall pixelCall(env, m_getImagePixels);
    const jintArray pixelArray = pixelCall.NewIntArray(count);
    // The host answers 1 for pixels with alpha, 0 for pixels without, and a negative number when it has none.
    const auto answer = pixelCall.StaticInt(m_link->GetClass(), path, pixelArray);
    // Once the link is closed nobody is left for the pixels.
    if (!answer || *answer < 0 || m_link->IsClosed())
        return false;
    stopwatch.Stop(LOG_CONSOLE, "ImageLoading2 - ");

    pixels.resize(count);
    env->GetIntArrayRegion(pixelArray, 0, count, reinterpret_cast<jint*>(pixels.data()));
    width = sides[0];
    height = sides[1];
    hasAlpha = *answer == 1;
    return true;
}

} // namespace zarn

// The native methods of com.zarn.zarnqe.launcher.Surface.

#include "desktop/Surface/Surface.h"

#include <jni.h>

using zarn::desktop::CSurface;
using zarn::desktop::SHostMessage;

namespace {

CSurface* SurfaceOf(jlong handle)
{
    // The number is the address that open returned, so a method that goes on to use the result
    // needs a handle that is neither zero nor already closed.
    return reinterpret_cast<CSurface*>(handle);
}

} // namespace

#define ZARN_SURFACE_METHOD(result, name) extern "C" JNIEXPORT result Java_com_zarn_zarnqe_launcher_Surface_##name

ZARN_SURFACE_METHOD(jlong, open)(JNIEnv* env, jclass, jint width, jint height, jboolean offscreen)
{
    // release gives up the smart pointer's ownership, so the surface lives until close deletes it.
    CSurface* surface = CSurface::Open("Zarn", width, height, offscreen).release();
    // ThrowNew only leaves the exception pending. The code runs on and returns 0, which Java never
    // sees because the exception is raised instead.
    if (!surface)
        env->ThrowNew(env->FindClass("java/io/IOException"), SDL_GetError());
    return reinterpret_cast<jlong>(surface);
}

ZARN_SURFACE_METHOD(void, close)(JNIEnv*, jclass, jlong handle)
{
    // Deleting a null pointer does nothing, so a handle of 0 may be closed.
    delete SurfaceOf(handle);
}

ZARN_SURFACE_METHOD(jboolean, isOffscreen)(JNIEnv*, jclass, jlong handle)
{
    return SurfaceOf(handle)->IsOffscreen();
}

ZARN_SURFACE_METHOD(void, takeText)(JNIEnv*, jclass, jlong handle, jboolean take)
{
    SurfaceOf(handle)->TakeText(take);
}

/// Three numbers to a message.
ZARN_SURFACE_METHOD(jlongArray, pollMessages)(JNIEnv* env, jclass, jlong handle)
{
    std::vector<jlong> numbers;
    for (const SHostMessage& each : SurfaceOf(handle)->PollMessages())
        numbers.insert(numbers.end(), {each.message, each.wparam, each.lparam});
    const auto count = static_cast<jsize>(numbers.size());
    jlongArray array = env->NewLongArray(count);
    // NewLongArray returns null with an exception pending when memory runs out, and nothing may be
    // copied then. Without messages the result is an array of length 0, not null.
    if (array && count > 0)
        env->SetLongArrayRegion(array, 0, count, numbers.data());
    return array;
}

ZARN_SURFACE_METHOD(jbyteArray, readPixels)(JNIEnv* env, jclass, jint width, jint height)
{
    const std::vector<uint8_t> bytes = CSurface::ReadPixels(width, height);
    const auto count = static_cast<jsize>(bytes.size());
    jbyteArray array = env->NewByteArray(count);
    if (array)
        env->SetByteArrayRegion(array, 0, count, reinterpret_cast<const jbyte*>(bytes.data()));
    return array;
}

ZARN_SURFACE_METHOD(void, present)(JNIEnv*, jclass, jlong handle)
{
    SurfaceOf(handle)->Present();
}

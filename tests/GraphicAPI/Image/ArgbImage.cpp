/*
 * Builds small pictures for tests, compares their corners, and writes or reads them as files
 * through Java. From brings a loaded image into the same layout, so that one comparison serves for
 * both. Encode and Decode each open a codec call whose local references last until it is
 * destroyed, so they copy the pixels across before then.
 */
#include "tests/GraphicAPI/Image/ArgbImage.h"

#include "Base/BaseLibrary/Math/ClientColor.h"
#include "tests/Support/BaseLibrary/JavaHost.h"
#include "tests/Support/GraphicAPI/Picture.h"

#include <stdexcept>

namespace zarn {
namespace {

/// One call of the Java codec, and its local references.
class CCodecCall {
public:
    JNIEnv* const env = JavaEnvironment();

    // The frame frees the local references at the end of the scope, also when Run throws.
    CCodecCall() { env->PushLocalFrame(8); }
    ~CCodecCall() { env->PopLocalFrame(nullptr); }

    // The type of the answer follows from the JNI function passed in. A false or null answer
    // counts as failure just like a Java exception, so callers need not check the result.
    template <typename Answer>
    Answer Run(Answer (JNIEnv::*call)(jclass, jmethodID, ...), const char* name, const char* signature,
               auto... arguments)
    {
        const jclass codec = env->FindClass("com/zarn/zarnqe/test/ImageCodec");
        const Answer answer = (env->*call)(codec, env->GetStaticMethodID(codec, name, signature), arguments...);
        if (env->ExceptionCheck() || !answer) {
            env->ExceptionDescribe();
            throw std::runtime_error("ImageIO failed");
        }
        return answer;
    }
};

} // namespace

SArgbImage SArgbImage::Quarters(unsigned width, unsigned height, const Corners& colors)
{
    SArgbImage picture{width, {}};
    // The lower half adds 2 to the index and the right half adds 1. With an odd side the middle
    // goes right or down: of 5 columns, 2 are left and 3 right.
    for (unsigned i = 0; i < width * height; ++i)
        picture.pixels.push_back(colors[2 * (i / width >= height / 2) + (i % width >= width / 2)]);
    return picture;
}

SArgbImage SArgbImage::From(const SLoadedImage& image)
{
    SArgbImage picture{image.width, {}};
    // The bytes come as red, green, blue, alpha, and alpha moves to the front.
    for (const uint8_t* p = image.pixels.get(); p < image.pixels.get() + image.byteSize; p += kBytesPerPixel)
        picture.pixels.push_back(PackColor(p[3], p[0], p[1], p[2]));
    return picture;
}

::testing::AssertionResult SArgbImage::HasCorners(const Corners& expected, int tolerance) const
{
    for (unsigned corner = 0; corner < expected.size(); ++corner) {
        const uint32_t color = At(corner % 2 * (width - 1), corner / 2 * (GetHeight() - 1));
        if (auto result = IsColorAndAlpha(color, expected[corner], tolerance); !result)
            return result << " in corner " << corner;
    }
    return ::testing::AssertionSuccess();
}

void SArgbImage::Encode(const std::string& path, const char* format, bool alpha) const
{
    CCodecCall call;
    const auto count = static_cast<jsize>(pixels.size());
    const jintArray array = call.env->NewIntArray(count);
    call.env->SetIntArrayRegion(array, 0, count, reinterpret_cast<const jint*>(pixels.data()));
    call.Run(&JNIEnv::CallStaticBooleanMethod, "write", "(Ljava/lang/String;Ljava/lang/String;I[IZ)Z",
             call.env->NewStringUTF(path.c_str()), call.env->NewStringUTF(format), width, array, alpha);
}

SArgbImage SArgbImage::Decode(const std::string& path)
{
    CCodecCall call;
    const auto array = static_cast<jintArray>(call.Run(&JNIEnv::CallStaticObjectMethod, "read",
                                                       "(Ljava/lang/String;)[I", call.env->NewStringUTF(path.c_str())));
    const jsize count = call.env->GetArrayLength(array);
    SArgbImage picture{0, std::vector<uint32_t>(static_cast<size_t>(count))};
    call.env->GetIntArrayRegion(array, 0, count, reinterpret_cast<jint*>(picture.pixels.data()));
    // Java appends the width to the pixels, so a picture of 3 by 2 arrives as 7 numbers. It must
    // be taken off before the height is computed from the count.
    picture.width = picture.pixels.back();
    picture.pixels.pop_back();
    return picture;
}

} // namespace zarn

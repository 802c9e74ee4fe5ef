#pragma once

#include "Base/BaseLibrary/Host/JavaThread.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zarn {

class CJavaHostLink;
class CJniAndroidInterface;
class STRING;

/// The Java host's image decoder, for the thread that creates this object, which may be any. Once the host's link is
/// closed no call starts, and a decoding that the close overtook fails.
class CAndroidInterfaceForImage {
public:
    explicit CAndroidInterfaceForImage(const CJniAndroidInterface* host);

    /// Gives ARGB words, top row first. A failure gives no pixels and a size of 0 x 0.
    bool GetImageData(const STRING& path, int& width, int& height, std::vector<uint32_t>& pixels, bool& hasAlpha);

private:
    std::shared_ptr<CJavaHostLink> m_link;
    CJavaThread m_thread;
    jmethodID m_getImageSize = nullptr;
    jmethodID m_getImagePixels = nullptr;
};

} // namespace zarn

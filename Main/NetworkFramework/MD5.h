#pragma once

#include <cstddef>
#include <cstdint>

namespace Vo {

/// The MD5 message digest. A checksum that servers ask for; it protects nothing.
class CMD5 {
public:
    static constexpr size_t kDigestSize = 16;
    static constexpr size_t kBlockSize = 64;

    /// The running state of one digest.
    struct MD5_CTX {
        uint32_t state[4];
        uint64_t bitCount;
        uint8_t buffer[kBlockSize]; ///< Input that does not fill a block yet.
    };

    CMD5() = delete;

    static void MD5Init(MD5_CTX* context);
    static void MD5Update(MD5_CTX* context, const uint8_t* input, size_t length);

    /// Also wipes the context.
    static void MD5Final(uint8_t digest[kDigestSize], MD5_CTX* context);

    /// The digest of a text, up to its NUL.
    static void getMD5Encoding(const char* text, uint8_t digest[kDigestSize]);

private:
    static void MD5Transform(uint32_t state[4], const uint8_t block[kBlockSize]);

    /// Words to little-endian bytes and back. The length counts bytes.
    static void Encode(uint8_t* output, const uint32_t* input, size_t length);
    static void Decode(uint32_t* output, const uint8_t* input, size_t length);
};

} // namespace Vo

/*
 * Computes an MD5 digest, in one call for a text or piecewise through a context. MD5Init must come
 * first, then any number of MD5Update calls, then MD5Final. MD5Update gathers input in the
 * context's buffer and mixes each full block into the state with MD5Transform. The bit count
 * serves twice: it tells how full the buffer is, and MD5Final appends it to the message.
 */
#include "Main/NetworkFramework/MD5.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

namespace Vo {
namespace {

constexpr unsigned kWordsPerBlock = 16;

/// The first 32 bits of the fraction of |sin(step + 1)|.
constexpr uint32_t kSines[] = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391,
};

/// A round has one step for each word of the block, and takes the words from `firstWord` on, `stride` apart.
constexpr struct {
    unsigned firstWord;
    unsigned stride;
    int rotations[4];
} kRounds[] = {
    {0, 1, {7, 12, 17, 22}},
    {1, 5, {5, 9, 14, 20}},
    {5, 3, {4, 11, 16, 23}},
    {0, 7, {6, 10, 15, 21}},
};

// Combines three state words bit by bit. In round 0 each bit of b selects c or d, and in round 1
// each bit of d selects b or c.
uint32_t Mix(unsigned round, uint32_t b, uint32_t c, uint32_t d)
{
    switch (round) {
    case 0:
        return (b & c) | (~b & d);
    case 1:
        return (b & d) | (c & ~d);
    case 2:
        return b ^ c ^ d;
    default:
        return c ^ (b | ~d);
    }
}

size_t CountBuffered(const CMD5::MD5_CTX& context)
{
    return context.bitCount / 8 % CMD5::kBlockSize;
}

} // namespace

void CMD5::MD5Init(MD5_CTX* context)
{
    *context = {.state = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476}};
}

void CMD5::MD5Update(MD5_CTX* context, const uint8_t* input, size_t length)
{
    while (length > 0) {
        const size_t buffered = CountBuffered(*context);
        const size_t taken = std::min(length, kBlockSize - buffered);
        std::memcpy(context->buffer + buffered, input, taken);
        // Advancing the count also empties the buffer: once a block is full, the count is a
        // multiple of 512 bits, and CountBuffered answers 0.
        context->bitCount += taken * 8;
        input += taken;
        length -= taken;
        if (buffered + taken == kBlockSize)
            MD5Transform(context->state, context->buffer);
    }
}

void CMD5::MD5Final(uint8_t digest[kDigestSize], MD5_CTX* context)
{
    // The count is saved before padding, because MD5Update below would add the padding to it.
    const uint32_t countWords[] = {uint32_t(context->bitCount), uint32_t(context->bitCount >> 32)};
    uint8_t count[sizeof countWords];
    Encode(count, countWords, sizeof count);

    // A set bit, then as many zeros as make the count end a block.
    constexpr uint8_t kPadding[kBlockSize] = {0x80};
    // With 3 bytes buffered, this adds 64 - 11 = 53, and the 8 count bytes end the block. With 56
    // buffered it adds a whole 64, so the set bit is written in every case.
    MD5Update(context, kPadding, kBlockSize - (CountBuffered(*context) + sizeof count) % kBlockSize);
    MD5Update(context, count, sizeof count);

    Encode(digest, context->state, kDigestSize);
    *context = {};
}

void CMD5::getMD5Encoding(const char* text, uint8_t digest[kDigestSize])
{
    // The text must not be null. An empty one still has a digest, made from the padding block
    // alone.
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const uint8_t*>(text), std::strlen(text));
    MD5Final(digest, &context);
}

void CMD5::MD5Transform(uint32_t state[4], const uint8_t block[kBlockSize])
{
    uint32_t words[kWordsPerBlock];
    Decode(words, block, kBlockSize);

    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (unsigned step = 0; step < std::size(kSines); ++step) {
        const unsigned round = step / kWordsPerBlock;
        const auto& [firstWord, stride, rotations] = kRounds[round];
        // Step 17 is in round 1 and takes word (1 + 17 * 5) % 16 = 6. The strides are odd, so a
        // round uses each word once.
        const uint32_t sum =
            a + Mix(round, b, c, d) + kSines[step] + words[(firstWord + step * stride) % kWordsPerBlock];
        a = d;
        d = c;
        c = b;
        b += std::rotl(sum, rotations[step % std::size(rotations)]);
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void CMD5::Encode(uint8_t* output, const uint32_t* input, size_t length)
{
    // Byte 5, for example, is bits 8 to 15 of word 1.
    for (size_t i = 0; i < length; ++i)
        output[i] = uint8_t(input[i / 4] >> i % 4 * 8);
}

void CMD5::Decode(uint32_t* output, const uint8_t* input, size_t length)
{
    // The length must be a multiple of 4. The top byte is cast before its shift, since as an int
    // it could reach the sign bit.
    for (size_t i = 0; i < length; i += 4)
        output[i / 4] = input[i] | input[i + 1] << 8 | input[i + 2] << 16 | uint32_t(input[i + 3]) << 24;
}

} // namespace Vo

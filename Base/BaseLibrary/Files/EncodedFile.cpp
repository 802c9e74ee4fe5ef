#include "Base/BaseLibrary/Files/EncodedFile.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"

#include <algorithm>
#include <string_view>

namespace zarn {
namespace {

constexpr size_t kMarkerSize = 17;

/// Each byte of the body is exclusive-ored with a key, which may depend on the stored byte before it.
struct SEncoding {
    int version;
    std::string_view marker;
    size_t (*key)(size_t position, size_t length, uint8_t previous);
};

constexpr SEncoding kEncodings[] = {
    {1, "__ZARN_ENCODING__", [](size_t position, size_t, uint8_t) { return 0xA5 + position; }},
    {2, "__ZARN_ENCODING2_", [](size_t position, size_t length, uint8_t) { return 0x5A + 7 * position + length; }},
    {3, "__ZARN_ENCODING3_",
     [](size_t position, size_t length, uint8_t previous) { return 0xC3 + 13 * position + length + previous; }},
};

const SEncoding* FindEncoding(std::span<const uint8_t> file)
{
    for (const SEncoding& encoding : kEncodings) {
        if (file.size() >= kMarkerSize && std::equal(encoding.marker.begin(), encoding.marker.end(), file.begin()))
            return &encoding;
    }
    return nullptr;
}

std::vector<uint8_t> Encode(const SEncoding& encoding, std::span<const uint8_t> plain)
{
    std::vector<uint8_t> file(encoding.marker.begin(), encoding.marker.end());
    uint8_t previous = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        previous = static_cast<uint8_t>(plain[i] ^ encoding.key(i, plain.size(), previous));
        file.push_back(previous);
    }
    return file;
}

void DecodeInPlace(const SEncoding& encoding, std::vector<uint8_t>& file)
{
    const size_t length = file.size() - kMarkerSize;
    uint8_t previous = 0;
    for (size_t i = 0; i < length; ++i) {
        const uint8_t stored = file[kMarkerSize + i];
        file[i] = static_cast<uint8_t>(stored ^ encoding.key(i, length, previous));
        previous = stored;
    }
    file.resize(length);
}

} // namespace

bool CEncodedFile::IsEncodedFile()
{
    if (!Verify(IsOpen())) {
        LogDebug("CEncodedFile::IsEncodedFile - you must open file before calling this.");
        return false;
    }
    uint8_t start[kMarkerSize];
    const SEncoding* encoding = PeekStart(start) ? FindEncoding(start) : nullptr;
    m_version = encoding ? encoding->version : 0;
    return encoding != nullptr;
}

const uint8_t* CEncodedFile::GetFullData(unsigned& size)
{
    if (Verify(IsOpen()))
        return CFile::GetFullData(size);
    LogDebug("CEncodedFile::GetFullData - you must open file before calling this.");
    size = 0;
    return nullptr;
}

void CEncodedFile::DecodeContent(std::vector<uint8_t>& bytes)
{
    const SEncoding* encoding = FindEncoding(bytes);
    m_version = encoding ? encoding->version : 0;
    if (encoding)
        DecodeInPlace(*encoding, bytes);
}

bool CEncodedFile::SaveEncodedFile(const STRING& target, int version)
{
    const auto plain = IsOpen() || Open("rb") ? GetContent() : std::nullopt;
    if (!plain) {
        LogDebug("CEncodedFile::SaveEncodedFile - you can not open this file.");
        return false;
    }
    const std::vector<uint8_t> encoded = Encode(version == 1 ? kEncodings[0] : kEncodings[2], *plain);

    CFile other(target);
    CFile& output = target.empty() || target == GetFilePath() ? *this : other;
    if (!output.Open("wb")) {
        LogDebug("CEncodedFile::SaveEncodedFile - you can not open saving file.");
        return false;
    }
    const bool written = output.WriteData(static_cast<unsigned>(encoded.size()), encoded.data());
    output.Close();
    return written;
}

} // namespace zarn

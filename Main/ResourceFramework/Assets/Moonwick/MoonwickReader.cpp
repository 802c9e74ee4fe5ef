#include "Main/ResourceFramework/Assets/Moonwick/MoonwickReader.h"

#include "Base/BaseLibrary/Core/Verify.h"

namespace zarn {
namespace {

/// Tables may overlap, so a small file could list the same bytes without end. All its tables together may be this
/// many times its size.
constexpr int64_t kMostReuse = 16;

} // namespace

CMoonwickReader::CMoonwickReader(std::span<const uint8_t> data)
    : m_data(data), m_tableBytesLeft(kMostReuse * std::ssize(data))
{}

bool CMoonwickReader::Require(bool condition, int line, const char* file)
{
    m_failed = m_failed || !Verify(condition, line, file);
    return !m_failed;
}

bool CMoonwickReader::Holds(int64_t offset, int64_t size)
{
    return Require(offset >= 0 && size >= 0 && size <= std::ssize(m_data) - offset);
}

bool CMoonwickReader::ClaimTable(int64_t offset, int32_t count, size_t itemSize)
{
    // The offset of an empty table means nothing.
    const int64_t size = count * static_cast<int64_t>(itemSize);
    if (count == 0 || !Holds(offset, size) || !Require(size <= m_tableBytesLeft))
        return false;
    m_tableBytesLeft -= size;
    return true;
}

STRING CMoonwickReader::ReadName(int64_t offset, size_t fieldSize)
{
    if (!Holds(offset, 1))
        return {};
    const std::string_view bytes(reinterpret_cast<const char*>(m_data.data()), m_data.size());
    const std::string_view field = bytes.substr(static_cast<size_t>(offset), fieldSize);
    return Require(field.find('\0') != std::string_view::npos) ? STRING(field) : STRING();
}

std::vector<int64_t> CMoonwickReader::ListRecords(int64_t offset, int32_t count, size_t recordSize)
{
    std::vector<int64_t> records(ClaimTable(offset, count, recordSize) ? count : 0);
    for (int64_t& record : records)
        record = std::exchange(offset, offset + static_cast<int64_t>(recordSize));
    return records;
}

} // namespace zarn

/*
 * Makes small image files and joins the render device's fixture to a resource manager. SetUp
 * starts the device and then the manager; TearDown destroys the context while the device still
 * works.
 */
#include "tests/Support/Loading/ResourceTest.h"

namespace zarn {
namespace {

void AppendNumber(std::string& bytes, size_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>(value >> (8 * i));
}

} // namespace

std::string MakeCubeDDS()
{
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes, at the first of which a plain literal would end.
    std::string file = "DDS \x7C\0\0\0\0\0\x08\0\4\0\0\0\4\0\0\0\x08\0\0\0"s;
    file.resize(128);
    file.replace(84, 4, "DXT1");
    file.replace(108, 8, "\x08\x10\0\0\0\xFE\0\0"s);
    // A block is two 16-bit colours and then the indices. Zero indices pick the first colour:
    // 0xF800 is red, 0x001F blue.
    for (int face = 0; face < kCubeFaceCount; ++face)
        file += face < 5 ? "\0\xF8\0\0\0\0\0\0"s : "\x1F\0\0\0\0\0\0\0"s;
    return file;
}

std::string MakeBMP(unsigned width, unsigned height, const std::vector<uint32_t>& colors)
{
    std::string rows;
    // BMP rows run from the bottom up.
    for (unsigned y = height; y-- > 0;) {
        // The three low bytes of 0xAARRGGBB come out as B, G, R, and alpha is dropped.
        for (unsigned x = 0; x < width; ++x)
            AppendNumber(rows, colors.at(y * width + x), 3);
        // Rows are padded to four bytes: three pixels take 9 bytes and become 12.
        rows.resize((rows.size() + 3) / 4 * 4);
    }

    constexpr unsigned kHeadSize = 54;
    constexpr unsigned kInfoSize = 40;
    std::string file = "BM";
    for (const size_t word :
         std::initializer_list<size_t>{kHeadSize + rows.size(), 0, kHeadSize, kInfoSize, width, height})
        AppendNumber(file, word, 4);
    AppendNumber(file, 1, 2);  // Planes.
    AppendNumber(file, 24, 2); // Bits a pixel.
    // Only 30 bytes are written so far; the remaining fields are zero.
    file.resize(kHeadSize);
    return file + rows;
}

std::string MakeBMP(unsigned width, unsigned height, uint32_t color)
{
    return MakeBMP(width, height, std::vector(size_t{width} * height, color));
}

void CResourceTest::SetUp()
{
    CDeviceTest::SetUp();
    CFile::SetCurrentExternalDirectory(m_engine.folder.Path("cache"));
    Restart(0);
    m_engine.log.Clear();
}

void CResourceTest::TearDown()
{
    m_engine.DestroyContext();
    CFile::SetCurrentExternalDirectory({});
    CDeviceTest::TearDown();
}

void CResourceTest::Restart(int threads, int memoryLimit)
{
    m_engine.GetContext()->StartResources(threads, memoryLimit);
    // A new manager starts without the image device, so each restart installs it again.
    InstallDevice<CImageDevice>(Resources(), m_device);
}

bool CResourceTest::RunUntilOnDevice(CGeneralID<2> id)
{
    return m_engine.RunUntilOnDevice(id);
}

void CResourceTest::LoseDevice()
{
    CDeviceTest::LoseDevice();
    // The manager checks only after the device has come back.
    Resources().CheckForDeviceLost();
}

} // namespace zarn

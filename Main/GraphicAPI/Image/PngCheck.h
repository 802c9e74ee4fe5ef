#pragma once

#include <cstdint>
#include <span>

namespace zarn {

/// Whether a PNG file decodes to its end. FreeImage's PNG reader reports damage by throwing a C++ exception through
/// libpng (Debian's build does so for a file that ends early), which ends the process wherever libpng was built without
/// unwind tables (as on 32-bit ARM). This decodes the file first with libpng's own recovery, so that FreeImage is only
/// given what libpng reads without error. A file whose head claims more than `maxPixels` passes unread: the size alone
/// refuses it, and that needs no decoding. Logs why it refuses a file. Any thread.
bool DecodesAsPng(std::span<const uint8_t> file, uint64_t maxPixels);

/// Whether every PNG image in an icon file decodes to its end, as DecodesAsPng tells, and the directory and every image
/// lie inside the file. FreeImage's icon reader hands an image that begins as a PNG to its PNG reader with the rest of
/// the file, whatever size the directory gives the image, so each is checked from its start to the end of the file.
/// Logs why it refuses a file. Any thread.
bool IconPngsDecode(std::span<const uint8_t> file, uint64_t maxPixels);

} // namespace zarn

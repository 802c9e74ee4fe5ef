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

/// Whether FreeImage's icon reader reads the image that it takes from an icon file, the first of its directory, within
/// what it allocates. That image must lie inside the file and, when it is a PNG, decode to its end as DecodesAsPng
/// tells: the reader hands a PNG to its PNG reader with the rest of the file, whatever size the directory gives it, so
/// it is checked from its start to the end of the file. A bitmap's head must be whole and give positive sides and a bit
/// count that bitmaps have, since the reader allocates for any other by different numbers than it reads by. The other
/// images, and the sizes and the count of the directory, the reader never reads; nor does this. Logs why it refuses a
/// file. Any thread.
bool IconImageReads(std::span<const uint8_t> file, uint64_t maxPixels);

} // namespace zarn

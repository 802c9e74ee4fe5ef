#pragma once

#include <cstdint>
#include <span>

namespace zarn {

/// Whether a PNG file decodes to its end. FreeImage reports a damaged PNG by throwing a C++ exception out of libpng's
/// error callback, which ends the process wherever libpng was built without unwind tables (as on 32-bit ARM). This
/// decodes the file first with libpng's own recovery, so that FreeImage is only given what libpng reads without error.
/// A file whose head claims more than `maxPixels` passes unread: the size alone refuses it, and that needs no decoding.
/// Logs why it refuses a file. Any thread.
bool DecodesAsPng(std::span<const uint8_t> file, uint64_t maxPixels);

} // namespace zarn

#pragma once

#include "Base/BaseLibrary/Core/String.h"

#include <string_view>

namespace zarn {

/// An address as a log may show it. The user information and the query can hold a password or a token, and become
/// "***"; so does a fragment.
STRING MaskAddress(std::string_view address);

} // namespace zarn

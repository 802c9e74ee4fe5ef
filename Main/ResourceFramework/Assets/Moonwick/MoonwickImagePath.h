#pragma once

#include "Base/BaseLibrary/Core/String.h"

namespace zarn::Moonwick {

/// What a texture's file is called, whatever extension the artist gave it: "Skin.tga" is "skin.bin".
STRING GetImageFileName(const STRING& textureName);
/// A server spreads these files over a few folders, by their first letter.
STRING GetImageFolder(std::string_view fileName);
/// The image of a texture, relative to the folder of the model at `modelPath`. Empty for an empty name.
STRING GetImagePath(const STRING& textureName, const STRING& modelPath);

/// Names that start so have folders of their own on a server, which start with a "c".
constexpr std::string_view kSeparateMark = "__";

} // namespace zarn::Moonwick

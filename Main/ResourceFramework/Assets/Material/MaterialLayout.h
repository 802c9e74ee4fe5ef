#pragma once

namespace zarn {

/// The forms that a material record has had. They are described in docs/formats/materials.md.
enum class MaterialLayout {
    DEF_FORMAT_OF_3D_RESOURCE,
    FORMAT_OF_2008_09_16, ///< Its parameters are laid out as in the one before.
    FORMAT_OF_2009_08_08,
    FORMAT_OF_2009_08_28,
};

/// The layout of a resource's format version. Version 5 is older than 4, which is current.
constexpr MaterialLayout GetMaterialLayout(int version)
{
    switch (version) {
    case 1:
        return MaterialLayout::DEF_FORMAT_OF_3D_RESOURCE;
    case 2:
        return MaterialLayout::FORMAT_OF_2008_09_16;
    case 3:
    case 5:
        return MaterialLayout::FORMAT_OF_2009_08_08;
    default:
        return MaterialLayout::FORMAT_OF_2009_08_28;
    }
}

/// The layouts from before a material was a list of elements.
constexpr bool IsLegacyLayout(MaterialLayout layout)
{
    return layout < MaterialLayout::FORMAT_OF_2009_08_08;
}

} // namespace zarn

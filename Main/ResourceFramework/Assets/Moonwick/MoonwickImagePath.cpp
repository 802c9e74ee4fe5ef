/*
 * Derives the path of a texture's image from the texture's name. A model whose path has no domain
 * gets the bare file name, so the image is looked for beside it.
 */
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickImagePath.h"

#include "Base/BaseLibrary/Core/Verify.h"

namespace zarn::Moonwick {
namespace {

const char* FolderOfLetter(char letter)
{
    // This letter also lies between 'k' and 'q', so it must be tested before that range.
    if (letter == 'm')
        return "image0";
    if (letter == 'w')
        return "image1";
    if (letter >= 'a' && letter <= 'j')
        return "image2";
    return letter >= 'k' && letter <= 'q' ? "image3" : "image4";
}

} // namespace

STRING GetImageFileName(const STRING& textureName)
{
    return textureName.GetFileNameOnly(true) + ".bin";
}

STRING GetImageFolder(std::string_view fileName)
{
    // So "__skin.bin" gives "cimage4" and "skin.bin" gives "image4".
    const bool separate = fileName.starts_with(kSeparateMark);
    if (separate)
        fileName.remove_prefix(kSeparateMark.size());
    return STRING(separate ? "c" : "") + FolderOfLetter(fileName.empty() ? '\0' : fileName.front());
}

STRING GetImagePath(const STRING& textureName, const STRING& modelPath)
{
    if (!Verify(!textureName.empty()))
        return {};
    const STRING fileName = GetImageFileName(textureName);
    return modelPath.GetDomain().empty() ? fileName : "../" + GetImageFolder(fileName) + '/' + fileName;
}

} // namespace zarn::Moonwick

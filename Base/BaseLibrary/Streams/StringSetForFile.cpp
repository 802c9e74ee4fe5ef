#include "Base/BaseLibrary/Streams/StringSetForFile.h"

namespace zarn {
namespace {

/// A text that holds double quotes must be one quoted run already, and stays as it is.
STRING Quoted(const STRING& text)
{
    if (!text.Contains("\""))
        return "\"" + text + "\"";
    Verify(text.StartsWith("\"") && text.FindString("\"", 1) == text.GetLength() - 1);
    return text;
}

} // namespace

void CStringSetForFile::WriteTag(const STRING& tag)
{
    if (!tag.empty())
        Append(Quoted(tag));
    Append("\n");
}

void CStringSetForFile::WriteNumber(ParamType type, const void* value)
{
    Append(" " + FormatNumber(type, value));
}

void CStringSetForFile::WriteText(const STRING& text)
{
    Append(" " + Quoted(text));
}

void CStringSetForFile::ReadTag(STRING& /*tag*/)
{
    Verify(false);
}

void CStringSetForFile::ReadNumber(ParamType /*type*/, void* /*value*/)
{
    Verify(false);
}

void CStringSetForFile::ReadText(STRING& /*text*/)
{
    Verify(false);
}

} // namespace zarn

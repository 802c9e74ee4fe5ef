/*
 * Picks the bodies of generated shader functions, and answers the key questions that both stages
 * share.
 */
#include "Main/GraphicAPI/ShaderSource/ShaderStage.h"

#include "Main/GraphicAPI/Types/MaterialBit.h"

#include <algorithm>

namespace zarn {

STRING DefineFunction(std::string_view head, std::initializer_list<SBodyRow> rows)
{
    // The last row is left out of the search, so it is the result when no earlier row holds. An
    // empty list would break this.
    const SBodyRow* row = std::find_if(rows.begin(), rows.end() - 1, [](const SBodyRow& r) { return r.holds; });
    return STRING(head) + "\n{\n\t" + row->body + "\n}\n";
}

bool CShaderStage::VertexSpecular() const
{
    return VertexLit() && Material(MATERIAL_SPECULAR);
}

SBodyRow CShaderStage::Custom(SShaderInfo::CustomCode slot) const
{
    return {m_key.HasCustomShaderCode(slot), m_key.GetCustomShaderCode(slot).View()};
}

STRING CShaderStage::WithSpecPower(STRING text) const
{
    if (const double power = m_key.GetSpecPowerConstant(); power != 0.0)
        text.ReplaceWord("SPECULAR_POWER", STRING::Formatted("%f", power));
    return text;
}

} // namespace zarn

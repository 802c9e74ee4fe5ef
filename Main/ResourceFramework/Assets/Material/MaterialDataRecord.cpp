// Reading and writing a CMaterialData. The layouts are described in docs/formats/materials.md.

#include "Include/ParamSet.h"
#include "Main/GraphicAPI/ShaderSource/ShaderInfo.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"
#include "Main/ResourceFramework/Assets/Material/MaterialElements.h"
#include "Main/ResourceFramework/Loading/Image/ImageProp.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceTypes.h"

#include <algorithm>
#include <initializer_list>

namespace zarn {
namespace {

/// Also the first version that may carry a custom shader. It compares as text.
constexpr const char* kRecordVersion = "CMaterialData-v001";

/// Reads what follows the name in the two oldest layouts, where a type number says which parts there are.
/// Values that are missing at the end keep their defaults.
class CLegacyReader {
public:
    CLegacyReader(CMaterialData& material, CParamSet& set, MaterialLayout layout)
        : m_material(material), m_set(set), m_isFirstLayout(layout == MaterialLayout::DEF_FORMAT_OF_3D_RESOURCE)
    {}

    // Reads a whole record in stream order and fails only when the type number itself cannot be
    // read. What is missing after that falls back on the defaults of the single reads.
    Result Read()
    {
        m_set >> m_type;
        if (m_set.IsWrongFormat())
            return RESULT_FAIL;
        Verify(m_type < kTypeCount);

        // A record of this type ends after one image and one number. Both are read and dropped, so
        // the material is left with its name and no elements. In the first layout the same number
        // takes the ordinary path below and gives ambient and diffuse.
        if (!m_isFirstLayout && m_type == kTypeWithoutElements) {
            SkipTag();
            ReadImage();
            m_set.Read<int>();
            return RESULT_OK;
        }
        SkipTag();
        Insert<CMaterialAmbientData>(ReadColor());
        if (m_type != kAmbientOnlyType)
            ReadSurface();
        return RESULT_OK;
    }

private:
    static constexpr int kAmbientOnlyType = 0;
    static constexpr int kTypeWithoutElements = 9;
    static constexpr int kTypeCount = 58;

    struct SImage {
        STRING file;
        SImageProp properties;
    };

    // The parts follow one another in the record without lengths, so the order of these blocks is
    // the order in the stream and cannot be changed. Type 13, for example, has diffuse, opacity,
    // environment, specular and bump, but no glow; in the first layout it stops after the
    // environment.
    void ReadSurface()
    {
        ReadDiffuse();
        if (StartPart({2, 8, 11, 13, 14, 16}))
            ReadOpacity();
        if (StartPart({7, 8, 12, 13}))
            ReadEnvironment();
        if (m_isFirstLayout)
            return;
        if (StartPart({3, 6, 10, 11, 12, 13, 14, 15, 16}))
            ReadSpecular();
        if (StartPart({10, 11, 12, 13, 15, 16}))
            ReadBump();
        if (StartPart({15, 16}))
            ReadGlow();
    }

    void ReadDiffuse()
    {
        SkipTag();
        // Colour and image are read in statements of their own because C++ leaves the evaluation
        // order of function arguments open. The second colour is read just to move past it.
        const CVector4 color = ReadColor();
        const SImage image = ReadImage();
        ReadColor();
        Insert<CMaterialDiffuseData>(nullptr, color, image.file, image.properties);
    }

    void ReadOpacity()
    {
        // This part has a file name and a level but no property word, so ReadImage would take one
        // value too many.
        const STRING file = m_set.Read<STRING>();
        Insert<CMaterialOpaData>(nullptr, file, SImageProp{.ratio = ReadLevel()});
    }

    void ReadEnvironment()
    {
        // The first image is dropped. The level belongs to the second one, and the later layout
        // has a further number between the two.
        ReadImage();
        const CVector4 level = ReadLevel();
        if (!m_isFirstLayout)
            m_set.Read<float>();
        const SImage image = ReadImage(level);
        Insert<CMaterialEnvironmentData>(nullptr, image.file, image.properties, CGeneralID<1>(),
                                         CMaterialEnvironmentData::ENVIRONMENT_CUBE);
    }

    void ReadSpecular()
    {
        const CVector4 color = ReadColor();
        ReadImage();
        // The argument is evaluated before ReadImage starts, so the level is taken from the stream
        // ahead of the file name. In ReadGlow it is the other way round.
        const SImage image = ReadImage(ReadLevel());
        Insert<CMaterialSpecularData>(nullptr, color, image.file, image.properties);
    }

    void ReadBump()
    {
        const SImage image = ReadImage();
        m_set.Read<float>();
        Insert<CMaterialBumpData>(nullptr, image.file, image.properties);
    }

    void ReadGlow()
    {
        SImage image = ReadImage();
        image.properties.ratio = ReadLevel();
        Insert<CMaterialGlowData>(nullptr, image.file, image.properties);
    }

    /// Whether the material is of one of the types that have the part.
    bool StartPart(std::initializer_list<int> types)
    {
        // The tag is consumed only for a type that has the part. Each part must therefore be asked
        // for once, and in the order of the record.
        if (std::ranges::find(types, m_type) == types.end())
            return false;
        SkipTag();
        return true;
    }

    void SkipTag()
    {
        STRING tag;
        m_set.ReadTag(tag);
    }

    CVector4 ReadColor() { return m_set.Read(CVector4(kOneVector, 1.0f)); }

    /// As an image's ratio.
    CVector4 ReadLevel()
    {
        // A missing level counts as 1. The value is limited to 0..1, so 1.5 becomes 1 and -0.2
        // becomes 0; NaN fails the comparison and also gives 0. The fourth component stays 1
        // whatever the level.
        const float stored = m_set.Read(1.0f);
        const float level = stored > 0.0f ? std::min(stored, 1.0f) : 0.0f;
        return {level, level, level, 1.0f};
    }

    SImage ReadImage(const CVector4& ratio = {kOneVector, 1.0f})
    {
        SImage image{{}, {.ratio = ratio}};
        m_set >> image.file >> image.properties.props;
        return image;
    }

    // The nullptr that callers pass is the resource manager: elements are built from the record
    // alone, and the device step of LoadData comes later.
    template <class Element, class... Arguments>
    void Insert(const Arguments&... arguments)
    {
        m_material.InsertMaterialElementDirectly(std::make_unique<Element>(arguments...));
    }

    CMaterialData& m_material;
    CParamSet& m_set;
    const bool m_isFirstLayout;
    int m_type = 0;
};

} // namespace

// The two steps can be asked for separately or together, the file first. The set is needed only
// for LOAD_FILE, the manager is used only for LOAD_DEVICE.
Result CMaterialData::LoadData(unsigned flags, int version, CResourceManager* manager, CParamSet* set)
{
    if (!(flags & LOAD_ALL))
        return RESULT_FAIL;
    if (flags & LOAD_FILE) {
        if (!Verify(set))
            return RESULT_INVALID_CALL;
        ResetAllElement();
        // Elements read before the error are dropped as well, so a failed load does not leave half
        // a material behind.
        if (const Result read = LoadRecord(version, *set); IsFailed(read)) {
            ResetAllElement();
            return read;
        }
        // This waits for the complete record, since a level map and the image that takes it in
        // belong to different elements.
        MergeAlphaImages();
    }
    return flags & LOAD_DEVICE ? LoadDataOnDevice(manager) : RESULT_OK;
}

Result CMaterialData::LoadRecord(int version, CParamSet& set)
{
    const MaterialLayout layout = GetMaterialLayout(version);
    // Only the newest layout begins with this text. For the others it stays default-constructed,
    // which sorts before kRecordVersion, so the shader flag further down is not read from records
    // that lack it.
    const STRING recordVersion = layout == MaterialLayout::FORMAT_OF_2009_08_28 ? set.Read<STRING>() : STRING();
    set >> m_name;
    if (IsLegacyLayout(layout))
        return CLegacyReader(*this, set, layout).Read();

    if (const Result read = LoadElements(version, set); IsFailed(read))
        return read;
    if (recordVersion >= kRecordVersion && set.Read<bool>()) {
        m_shaderInfo = std::make_unique<SShaderInfo>();
        m_shaderInfo->LoadData(&set, false);
        CreateCustomShaderParams();
        m_shaderInfo->DeleteTempData();
    }
    return RESULT_OK;
}

Result CMaterialData::LoadElements(int version, CParamSet& set)
{
    const auto count = set.Read<uint32_t>();
    if (!set.CheckCount(count))
        return RESULT_FAIL;

    for (uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<CMaterialElement> element =
            CMaterialElementFactory::CreateMaterialElement(set.Read<uint32_t>());
        // Elements are stored without a length, so one of an unknown kind cannot be skipped and
        // ends the load.
        if (!element)
            return RESULT_FAIL;
        // An element that fails is left out while the loop goes on with the next, unless the set
        // itself has turned out to be malformed.
        if (Verify(IsSucceeded(element->LoadData(version, nullptr, &set))))
            InsertMaterialElementDirectly(std::move(element));
        if (set.IsWrongFormat())
            return RESULT_FAIL;
    }
    return RESULT_OK;
}

Result CMaterialData::SaveData(int version, CParamSet* set) const
{
    if (!Verify(set))
        return RESULT_INVALID_CALL;
    const MaterialLayout layout = GetMaterialLayout(version);
    // The legacy layouts can be read but not written.
    if (!Verify(!IsLegacyLayout(layout)))
        return RESULT_FAIL;

    const bool isNewest = layout == MaterialLayout::FORMAT_OF_2009_08_28;
    if (isNewest)
        *set << kRecordVersion;
    *set << m_name << uint32_t(m_elements.size());
    set->WriteTag("");
    for (const auto& element : m_elements) {
        *set << uint32_t(element->GetMaterialBit());
        set->WriteTag("");
        element->SaveData(version, set);
    }
    set->WriteTag("");

    if (isNewest) {
        // The flag is written even when it is false, because LoadRecord expects it in this layout.
        // A simple description counts as none and is gone after saving and loading.
        const bool hasDescription = m_shaderInfo && !m_shaderInfo->IsSimple();
        *set << hasDescription;
        if (hasDescription)
            m_shaderInfo->SaveData(set);
    }
    return RESULT_OK;
}

} // namespace zarn

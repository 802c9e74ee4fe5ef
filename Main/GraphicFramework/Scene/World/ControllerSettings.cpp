/*
 * Converts controller settings to and from a section whose values have no names, so their order is
 * the format. The reader walks the section once, and the version decides which values it expects;
 * skipping or adding a single read would shift everything after it. Options come first, because
 * later steps depend on them. The writer produces just the newest layout, filling places that no
 * longer carry meaning with fixed values.
 */
#include "Main/GraphicFramework/Scene/World/ControllerSettings.h"

#include "Include/ParamSet.h"

#include <cmath>
#include <utility>

namespace zarn {

namespace {

// Each version is named for what it added. They compare as texts.
constexpr const char* kVersionVerticalPanning = "CBaseController-2";
constexpr const char* kVersionLookAround = "CBaseController-3"; ///< Also moving up and down.
constexpr const char* kVersionPanningLimits = "CBaseController-4";
constexpr const char* kVersionInertia = "CBaseController-5";
// The later names still sort after the earlier ones, since 'v' follows the digits: "-5" < "-v006"
// < "-v007".
constexpr const char* kVersionGroundZoom = "CBaseController-v006";
constexpr const char* kVersionRange = "CBaseController-v007"; ///< In the place of the panning limits.
constexpr const char* kVersionPivot = "CBaseController-v008";
constexpr const char* kVersionOptions = SControllerSettings::kVersion;

// Good for one Read, which moves the settings out. It keeps references to the section and the
// version, so both must outlive it.
class CSettingsReader {
public:
    CSettingsReader(CParamSet& section, const STRING& version) : m_section(section), m_version(version) {}

    SControllerSettings Read()
    {
        if (Since(kVersionOptions))
            m_settings.options = static_cast<uint32_t>(m_section.Read<int32_t>());
        if (Since(kVersionRange) && m_section.Read<bool>()) {
            // Read into a local first: two reads among the arguments of one call could run in
            // either order and swap the corners.
            const CVector3 min = m_section.Read<CVector3>();
            m_settings.range.emplace(min, m_section.Read<CVector3>());
        }
        ReadRotation();
        ReadPanning();
        ReadZoom();
        ReadMoving();
        if (Since(kVersionPivot) && m_section.Read<bool>())
            m_settings.pivot = m_section.Read<CVector3>();
        return std::move(m_settings);
    }

private:
    bool Since(const char* version) const { return m_version >= version; }

    /// Each option had a switch of its own, which the option word overrides.
    void ReadSwitch(const char* sinceVersion, ControllerOption option)
    {
        // The order of the tests matters: the switch is still in the section when an option word
        // exists, so it must be read before its value is ignored.
        if (Since(sinceVersion) && m_section.Read<bool>() && !Since(kVersionOptions))
            m_settings.options |= option;
    }

    void ReadCodes(ControllerInput input, int32_t count)
    {
        for (int32_t i = 0; i < count; ++i) {
            // A count larger than the section can fill ends at the first failed read, and the
            // value of that read is not stored.
            const int32_t code = m_section.Read<int32_t>();
            if (m_section.IsWrongFormat())
                return;
            m_settings.CodesOf(input).push_back(code);
        }
    }

    /// Answers whether the section has the range.
    bool ReadRange(SControlledRange& range)
    {
        // Without a range, no numbers follow the flag and the caller's defaults stay.
        const bool present = m_section.Read<bool>();
        if (present)
            m_section >> range.min >> range.max >> range.speed;
        return present;
    }

    static void KeepWithin(SControlledRange& range, const SControlledRange& widest)
    {
        // Limits of -90 and 60 for the pitch become -75 and 60; the speed is left as read.
        range.min = widest.Limit(range.min);
        range.max = widest.Limit(range.max);
    }

    void ReadRotation()
    {
        const int32_t count = m_section.Read<int32_t>();
        // This switch is stored even when there are no codes, so it is read before the early
        // return; the inertia switch below exists only with codes.
        ReadSwitch(kVersionLookAround, CONTROLLER_LOOK_AROUND);
        if (count <= 0)
            return;
        ReadCodes(ControllerInput::Rotate, count);

        SControlledRange& head = m_settings.head;
        // An object turns with the pointer, and a camera against it.
        if (ReadRange(head) && m_settings.HasOption(CONTROLLER_OBJECT_ROTATION))
            head.speed = -std::fabs(head.speed);
        if (!Verify(head.min <= head.max))
            std::swap(head.min, head.max);
        ReadRange(m_settings.pitch);
        KeepWithin(m_settings.pitch, SControllerSettings::kDefaultPitch);
        ReadSwitch(kVersionInertia, CONTROLLER_INERTIA);
    }

    void ReadPanning()
    {
        const int32_t count = m_section.Read<int32_t>();
        if (count <= 0)
            return;
        const int32_t modifier = Since(kVersionVerticalPanning) ? m_section.Read<int32_t>() : 0;
        ReadCodes(ControllerInput::ViewPanning, count);
        // With modifier M and codes a and b, vertical panning gets M, a, M, b. A drag that matches
        // these matches plain panning too, and vertical panning wins because it is the earlier
        // input.
        if (modifier > 0) {
            SControllerSettings::Codes& vertical = m_settings.CodesOf(ControllerInput::VerticalPanning);
            for (const int32_t code : m_settings.CodesOf(ControllerInput::ViewPanning))
                vertical.insert(vertical.end(), {modifier, code});
        }

        if (!m_section.Read<bool>())
            return;
        // Versions from 4 up to, but not including, v007 hold two limits here. They are read to
        // reach the speed behind them and are not kept.
        if (Since(kVersionPanningLimits) && !Since(kVersionRange)) {
            const float first = m_section.Read<float>();
            Verify(first >= m_section.Read<float>());
        }
        m_section >> m_settings.panningSpeed;
    }

    void ReadZoom()
    {
        const int32_t count = m_section.Read<int32_t>();
        if (count <= 0)
            return;
        ReadCodes(ControllerInput::Zoom, count);
        // The flag records whether the section had limits at all, as the default limits alone
        // can't tell.
        m_settings.zoomLimited = ReadRange(m_settings.zoom);
        // Limits of 0.5 and 5000 become 1 and 1000.
        KeepWithin(m_settings.zoom, SControllerSettings::kDefaultZoom);
        ReadSwitch(kVersionGroundZoom, CONTROLLER_GROUND_ZOOM);
    }

    void ReadMoving()
    {
        // The flag exists only from version 3 on; an older section ends before it, and nothing may
        // be read.
        if (!Since(kVersionLookAround) || !m_section.Read<bool>())
            return;
        m_section >> m_settings.moveStep;
        // Each direction has exactly one code, stored without a count.
        ReadCodes(ControllerInput::MoveUp, 1);
        ReadCodes(ControllerInput::MoveDown, 1);
    }

    CParamSet& m_section;
    const STRING& m_version;
    SControllerSettings m_settings;
};

int32_t CountOf(const SControllerSettings::Codes& codes)
{
    return static_cast<int32_t>(codes.size());
}

// Writes no count, because for rotation a switch stands between the count and the codes.
CParamSet& operator<<(CParamSet& section, const SControllerSettings::Codes& codes)
{
    for (const int32_t code : codes)
        section << code;
    return section;
}

CParamSet& operator<<(CParamSet& section, const SControlledRange& range)
{
    return section << range.min << range.max << range.speed;
}

} // namespace

SControllerSettings SControllerSettings::Read(CParamSet& section, const STRING& version)
{
    return CSettingsReader(section, version).Read();
}

void SControllerSettings::Write(CParamSet& section) const
{
    // These stand where the reader expects a value. The reader ignores the switches once there is
    // an option word, a zero modifier yields no vertical panning, and a false moving flag means
    // that neither step nor codes follow.
    constexpr bool kPresent = true;
    constexpr bool kUnusedSwitch = false;
    constexpr int32_t kNoModifier = 0;
    constexpr bool kHasMoving = false;

    section << static_cast<int32_t>(options) << range.has_value();
    if (range)
        section << range->min << range->max;

    const Codes& rotateCodes = CodesOf(ControllerInput::Rotate);
    section << CountOf(rotateCodes) << kUnusedSwitch << rotateCodes;
    // With no codes the reader returns right after the count and the switch, so nothing more may
    // be written for rotation.
    if (!rotateCodes.empty())
        section << kPresent << head << kPresent << pitch << kUnusedSwitch;

    const Codes& panningCodes = CodesOf(ControllerInput::ViewPanning);
    section << CountOf(panningCodes);
    if (!panningCodes.empty())
        section << kNoModifier << panningCodes << kPresent << panningSpeed;

    const Codes& zoomCodes = CodesOf(ControllerInput::Zoom);
    section << CountOf(zoomCodes) << zoomCodes;
    if (!zoomCodes.empty()) {
        section << zoomLimited;
        // The limits follow only a true flag, matching what ReadRange consumes.
        if (zoomLimited)
            section << zoom;
        section << kUnusedSwitch;
    }

    section << kHasMoving << pivot.has_value();
    if (pivot)
        section << *pivot;
}

} // namespace zarn

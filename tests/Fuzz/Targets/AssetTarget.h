#pragma once

#include "Base/BaseLibrary/Host/AndroidInterface.h"
#include "Main/GraphicAPI/GLES2/OpenGLES2API.h"
#include "tests/Fuzz/Targets/FuzzTarget.h"
#include "tests/Support/GraphicAPI/GLContext.h"
#include "tests/Support/Loading/LoadingContext.h"

#include <cstddef>
#include <optional>

namespace zarn {
class CAnimation;
class CModel;
} // namespace zarn

namespace zarn::fuzz {

/// A target with the real render device, and a resource manager that each input finds empty.
/// The device keeps a program for every shader key that it is given, as it must, and nearly every mutated material has
/// a key of its own. So once the device holds more of what inputs left than the budget allows, it is shut down, and a
/// new one starts on the same GL context, with new resources, as the first one did.
/// There is no host, so nothing that an input names is fetched; the only frames are the empty ones that let go of a
/// replaced resource manager's timers.
class CAssetTarget : public CTarget {
public:
    /// What the device holds of the kinds that grow with distinct inputs. Its simple keys have programs too.
    struct SDeviceHoldings {
        size_t programs = 0;
        size_t textures = 0;
        size_t textureBytes = 0;
        size_t bufferBytes = 0; ///< Those of the static buffers.

        bool operator==(const SDeviceHoldings&) const = default;
    };

    /// How much a device may hold beyond what it started with. A new device builds again each program that inputs use,
    /// some 235 of them for materials, each in about the time of an input that draws; so one that starts anew too often
    /// costs more time than it frees memory. Under softpipe a program holds a few hundred kB in Mesa until it is
    /// deleted; the no-op driver, which scripts/fuzz gives the other targets, keeps part of each one even after that.
    struct SDeviceBudget {
        size_t programs = 500;
        size_t bytes = size_t{16} << 20; ///< Of textures and static buffers together.
        size_t textures = 2000;          ///< Records of textures, which a name alone can make.
    };

    CAssetTarget();
    ~CAssetTarget() override;

    SDeviceHoldings GetDeviceHoldings() const;
    /// Counts the devices that have started, the first one among them.
    int GetDeviceStarts() const { return m_deviceStarts; }
    /// With nothing to spare, each input starts on a device that holds what the first one did.
    void SetDeviceBudget(const SDeviceBudget& budget) { m_budget = budget; }

protected:
    CGlobalData* GetContext() const { return m_engine.GetContext(); }
    CResourceManager& Resources() const { return m_engine.Resources(); }
    /// Answers the file's path.
    STRING Write(std::string_view name, std::string_view bytes) const { return m_engine.folder.Write(name, bytes); }

    /// Takes it onto the device, and draws it in its default pose.
    void Draw(CModel& model);
    static void Play(const CAnimation& animation);
    /// In each version that can be written.
    void Save(CResourceObject& resource) const;

private:
    static constexpr int kWindowSide = 8;

    virtual bool ReadAsset(uint8_t form, const std::string& bytes) = 0;

    bool Read(uint8_t form, const std::string& bytes) final;
    bool HasOutgrownDevice() const;
    void StartDevice();
    void StopDevice();
    void StartResources();

    CLoadingContext<> m_engine;
    CGLContext m_surface{kWindowSide, kWindowSide};
    CAndroidInterface m_silentHost;
    std::optional<COpenGLES2API> m_device; ///< Empty only while one gives way to the next.
    SDeviceHoldings m_startHoldings;
    SDeviceBudget m_budget;
    int m_deviceStarts = 0;
};

} // namespace zarn::fuzz

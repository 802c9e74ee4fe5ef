#pragma once

#include "Base/BaseLibrary/Host/AndroidInterface.h"
#include "Main/GraphicAPI/GLES2/OpenGLES2API.h"
#include "tests/Fuzz/Targets/FuzzTarget.h"
#include "tests/Support/GraphicAPI/GLContext.h"
#include "tests/Support/Loading/LoadingContext.h"

namespace zarn {
class CAnimation;
class CModel;
} // namespace zarn

namespace zarn::fuzz {

/// A target with the real render device, and a resource manager that each input finds empty.
/// No frame runs and there is no host, so nothing that an input names is fetched.
class CAssetTarget : public CTarget {
public:
    CAssetTarget();
    ~CAssetTarget() override;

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
    void StartResources();

    CLoadingContext<> m_engine;
    CGLContext m_surface{kWindowSide, kWindowSide};
    CAndroidInterface m_silentHost;
    COpenGLES2API m_device{nullptr};
};

} // namespace zarn::fuzz

#pragma once

#include "Main/ApplicationCore/ApplicationEntry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class ValidateResult : int32_t { NotChecked = -1, Failed = 0, Valid = 1 };

/// A notification that a module has recorded, to be handed on to its successor.
struct SKeepData {
    std::string name;
    std::string value;
};

/// Hosts one application, which it knows only by its entry points. No exception gets past it: a call that throws, like
/// one without an application, answers 0. GL thread only.
class CModule final {
public:
    /// One without entry points, which fails its check.
    CModule() = default;
    /// The application is linked into this library, so the name of its own has no use.
    CModule(const char* name, bool keepNotifications);
    CModule(const CModule&) = delete;
    CModule& operator=(const CModule&) = delete;
    ~CModule() { Uninitialize(); }

    bool CheckModule();
    void SetValidate(ValidateResult result) { m_validate = result; }
    ValidateResult GetValidate() const { return m_validate; }

    /// Where the application's notifications go. Borrowed, and may be null.
    void SetContainerLinker(CModuleLinker* linker) { m_containerLinker = linker; }
    CModuleLinker* GetContainerLinker() const { return m_containerLinker; }
    void* GetHostInterface() const { return m_hostInterface; }

    // The application

    /// Creates and starts it, unless there is one. False when there is still none.
    bool Initialize(void* hostInterface, const char* argument, int16_t width, int16_t height);
    void Uninitialize();
    void Run();
    int64_t WindowMessage(void* window, unsigned message, uintptr_t wparam, uintptr_t lparam);
    int Notify(const char* name, const char* value);
    unsigned ReceivePacket(int id, int contextID, unsigned size, unsigned char* data);

    // Changing to another module: see CheckChangeModule

    void ChangeModule(const char* folder);
    bool IsChangeRequested() const { return m_changeRequested; }
    const std::string& GetChangeTarget() const { return m_changeTarget; }

    const std::vector<SKeepData>& GetKeepData() const { return m_keepData; }
    void HandKeepDataOn(const std::vector<SKeepData>& notifications);
    void ClearKeepData() { m_keepData.clear(); }

private:
    struct SEntryPoints {
        decltype(&ApplicationCreate) create = nullptr;
        decltype(&ApplicationInitialize) initialize = nullptr;
        decltype(&ApplicationRun) run = nullptr;
        decltype(&ApplicationUninitialize) uninitialize = nullptr;
        decltype(&ApplicationWindowMessage) windowMessage = nullptr;
        decltype(&ApplicationNotify) notify = nullptr;
        decltype(&ApplicationPrepareWindowArea) prepareWindowArea = nullptr; ///< Optional.
    };

    template <class Answer, class... Parameters, class... Arguments>
    Answer Call(Answer (*entryPoint)(void*, Parameters...), Arguments... arguments) noexcept;

    SEntryPoints m_entryPoints;
    void* m_application = nullptr;
    void* m_hostInterface = nullptr;
    std::unique_ptr<CModuleLinker> m_thisLinker;
    CModuleLinker* m_containerLinker = nullptr;
    ValidateResult m_validate = ValidateResult::NotChecked;

    bool m_changeRequested = false;
    std::string m_changeTarget;
    bool m_keepNotifications = true;
    std::vector<SKeepData> m_keepData;
};

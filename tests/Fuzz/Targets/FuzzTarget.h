#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zarn::fuzz {

/// Hands arbitrary bytes to a reader, and uses what that accepts as the engine would. Only one exists at a time.
/// The first byte of an input is its form: it says which kind of file the rest is, or how that is opened.
class CTarget {
public:
    struct SSeed {
        uint8_t form;
        std::string bytes;

        std::string GetInput() const { return static_cast<char>(form) + bytes; }
    };

    virtual ~CTarget() = default;

    /// Whether the reader accepted the input.
    bool Run(std::string_view input) { return !input.empty() && Read(input.front(), std::string(input.substr(1))); }

    /// Sound files, which the reader accepts.
    virtual std::vector<SSeed> MakeSeeds() = 0;

private:
    virtual bool Read(uint8_t form, const std::string& bytes) = 0;
};

/// Ends the process, as a sanitizer does, when a reader breaks a promise.
void Demand(bool condition, const char* promise);

struct STargetKind {
    std::string_view name;
    std::unique_ptr<CTarget> (*make)();
};

std::span<const STargetKind> GetTargetKinds();

std::unique_ptr<CTarget> MakeStreamTarget();
std::unique_ptr<CTarget> MakeLiteralTarget();
std::unique_ptr<CTarget> MakeTokenTarget();
std::unique_ptr<CTarget> MakeImageTarget();
std::unique_ptr<CTarget> MakeCabinetTarget();
std::unique_ptr<CTarget> MakeModelTarget();
std::unique_ptr<CTarget> MakeMaterialTarget();
/// An input of the material target that it accepts: a material with a shader description of its own, whose code for
/// the colour adjustment is `colorAdjustment`. A different code gives a different shader key.
std::string MakeCustomMaterialInput(std::string_view colorAdjustment);
std::unique_ptr<CTarget> MakeAnimationTarget();
std::unique_ptr<CTarget> MakeMoonwickTarget();

} // namespace zarn::fuzz

#pragma once

#include "tests/Support/Assets/MoonwickBuilder.h"

#include <numbers>

/// A character with a companion model, "sleeve", and a companion animation, "wave".
namespace zarn::moonwick {

constexpr int kSleeve = 0x10000;
constexpr int kWave = 1;

/// At the bind pose the root is at (16, 16), the arm at (40, 16) and the hand at (40, 28).
inline SMainFile Hero()
{
    return {
        .bones = {{"root", -1, {10, 16}, {0.5f}},
                  {"arm", 0, {24}, {1, 1, 1, 1, 1, std::numbers::pi_v<float> / 200}},
                  {"hand", 1, {0, 12}}},
        .sequences = {{.name = "stand", .frames = 2, .tracks = {{{0, kX}, {{{12, 20}, 2}}}}},
                      {.name = "wave", .fps = 12, .looping = false, .frames = 3, .companion = true}},
        .textures = {"Red.tga", "Green.tga"},
        .bodyParts = {{"trunk", {{"shirt", {Square(0, 8)}}}}, {"limb", {{"sleeve"}}}},
        .skinGroups = {1, 0, 7},
        .opacityMaps = {{9, "lost.tga"}},
        .flaggedTextures = {0, 1, 9},
    };
}

/// It numbers the bones in its own way.
inline SBuiltFile Sleeve()
{
    return BuildBody({Square(0, 8, 1), Square(1, 8, 1)}, {"hand", "arm"});
}

/// The root moves from x = 16 to 20, and in the last frame the arm has made a quarter turn.
inline SBuiltFile Wave()
{
    return BuildAnimation(3, {{{0, kX}, {{{12, 20}, 3}}}, {{1, kTurnZ}, {{{0}, 2}, {{100}, 1}}}});
}

} // namespace zarn::moonwick

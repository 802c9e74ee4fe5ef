#pragma once

#include <cstdint>

namespace zarn {

/// Scripts use these numbers. Those without a comment have no class in this engine.
enum ResourceType : int {
    RESOURCE_OBJECT = 0,         ///< CResourceObject, the base of all.
    RESOURCE_ANIMATION = 1,      ///< The base of the frame animation.
    RESOURCE_FRAMEANIMATION = 2, ///< CFrameAnimation
    RESOURCE_IMAGE = 3,          ///< CImage, the base of the bitmap image.
    RESOURCE_BITMAPIMAGE = 4,    ///< CBitmapImage
    RESOURCE_LUASCRIPT = 5,      ///< CLuaScriptObject
    RESOURCE_MATERIAL = 6,       ///< CMaterialResource
    RESOURCE_MODEL = 7,          ///< CModel
    RESOURCE_MORPHING = 8,       ///< CMorphing
    RESOURCE_SHADER = 9,
    RESOURCE_LIGHTMAPUV = 10, ///< CLightmapUVObject
    RESOURCE_KDTREE = 11,
    RESOURCE_AMBIENTOCCLUSION = 12,
    RESOURCE_BLURPIXELDATA = 13,
    RESOURCE_SOUND = 14,                              ///< CSound
    RESOURCE_FILE = 15,                               ///< CResourceAnyFile
    RESOURCE_SCRIPTPACKAGE = 16,                      ///< CScriptPackage
    RESOURCE_MOONWICKRESOURCE = 17,                   ///< CMoonwickResource
    RESOURCE_MOONWICK_EXTERN_MODEL_RESOURCE = 18,     ///< CMoonwickExternModelResource
    RESOURCE_MOONWICK_EXTERN_ANIMATION_RESOURCE = 19, ///< CMoonwickExternAnimationResource
};

/// A resource's flag word: its state below, and what was asked of it in the high 12 bits.
using ResourceFlag = uint32_t;

// The road of a resource, in order.
constexpr ResourceFlag FLAG_CHECKING = 0x1;
constexpr ResourceFlag FLAG_DOWNLOADED = 0x2; ///< The file is present locally.
constexpr ResourceFlag FLAG_FILE_LOADING = 0x4;
constexpr ResourceFlag FLAG_FILE_LOADED = 0x8;
constexpr ResourceFlag FLAG_DEVICE_QUEUED = 0x10;
constexpr ResourceFlag FLAG_ON_DEVICE = 0x20;
constexpr ResourceFlag FLAG_DOWNLOAD_FAILED = 0x40;
constexpr ResourceFlag kLoadStateFlags = 0xFF;

// What its holders want kept.
constexpr ResourceFlag FLAG_PINNED = 0x100;    ///< Never unloaded for being idle.
constexpr ResourceFlag FLAG_KEEP_IDLE = 0x200; ///< Not deleted when the last holder closes it.
constexpr ResourceFlag FLAG_RELEASED = 0x400;  ///< Has lost its name, and goes at the next collection.
constexpr ResourceFlag kHolderFlags = 0xFF00;

constexpr ResourceFlag FLAG_LOADING_CLONE = 0x10000;
constexpr ResourceFlag FLAG_UNLOAD_CANDIDATE = 0x20000;
constexpr ResourceFlag FLAG_PRIVATE = 0x40000; ///< Built by another resource; it has an id but no name.

constexpr ResourceFlag REQUEST_DOWNLOAD_ONLY = 0x100000;
constexpr ResourceFlag REQUEST_LOAD_AT_ONCE = 0x200000; ///< Otherwise the file is read when rendering asks for it.
constexpr ResourceFlag REQUEST_FIND_ONLY = 0x400000;    ///< Creates and loads nothing, but counts a holder.
constexpr ResourceFlag REQUEST_FAIL_AT_ONCE = 0x800000; ///< One download attempt, and no wait for a local file.
constexpr ResourceFlag REQUEST_LOCAL_IF_DOWNLOAD_FAILS = 0x1000000;
constexpr ResourceFlag REQUEST_NO_CHECK = 0x2000000; ///< It has no file: its holder fills it.
constexpr ResourceFlag REQUEST_NO_DEVICE_LOAD = 0x4000000;
constexpr ResourceFlag REQUEST_SKIP_VERSION_CHECK = 0x8000000; ///< Any cached copy will do.
constexpr ResourceFlag kRequestFlags = 0xFFF00000;

// What to load or unload. A kind of resource may add higher bits of its own.
constexpr unsigned LOAD_FORCE = 0x1;
constexpr unsigned LOAD_FILE = 0x2;
constexpr unsigned LOAD_DEVICE = 0x4;
constexpr unsigned LOAD_ALL = LOAD_FILE | LOAD_DEVICE;

/// The moments that code can wait for. A handler is called once, with the null id, message 0 and no data.
enum NotifyGroup { NOTIFY_LOADED, NOTIFY_DOWNLOADED, NOTIFY_DOWNLOAD_FAILED, NOTIFY_FILE_LOADED };

} // namespace zarn

#pragma once

#include "Base/BaseLibrary/Geometry/Rect.h"
#include "Include/Result.h"

#include <array>
#include <map>
#include <vector>

namespace zarn {

class CGraphicAPI;

/// The surface of one window other than the main one.
struct SwapChainData {
    CRect4 rect;
    void* window = nullptr;
    std::array<uint32_t, 2> deviceData{};
};

/// The swap chains of a device, and which of them is being drawn into. Owned by the device.
class CSwapChainManager {
public:
    /// In place of an id: no swap chain, and so the main surface.
    static constexpr int kMainSurface = -1;

    explicit CSwapChainManager(CGraphicAPI& device) : m_device(device) {}
    ~CSwapChainManager();

    /// kMainSurface when the device cannot make one.
    int CreateSwapChain(void* window, const CRect4& rect);
    Result DeleteSwapChain(int& id);
    Result Uninitialize();

    /// Makes the chain current, and clears it.
    Result SetSwapChain(int id);
    /// Goes back to the main surface.
    Result RestoreSwapChain();
    Result Push();
    Result Pop();

    Result Resize(void* window, unsigned width, unsigned height);
    /// The rectangle of the window's chain or, for no window, of the current one. Null when there is none.
    const CRect4* GetCurrentWindowSize(void* window) const;

private:
    CGraphicAPI& m_device;
    std::map<int, SwapChainData> m_chains;
    int m_nextID = 1;
    int m_currentID = kMainSurface;
    std::vector<int> m_stack;
};

} // namespace zarn

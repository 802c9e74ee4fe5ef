/*
 * Keeps the surfaces of additional windows by number and tracks which one is drawn into, while the
 * device does the actual work. A switch changes m_currentID only after the device reports success,
 * so a failed one leaves the record on the former surface. Push and Pop nest such switches by
 * saving ids. Uninitialize has to run before destruction.
 */
#include "Main/GraphicAPI/Device/SwapChainManager.h"

#include "Main/GraphicAPI/Device/GraphicAPI.h"

namespace zarn {

CSwapChainManager::~CSwapChainManager()
{
    Verify(m_chains.empty());
}

int CSwapChainManager::CreateSwapChain(void* window, const CRect4& rect)
{
    SwapChainData chain{rect, window};
    if (!Verify(window) || !Verify(IsSucceeded(m_device.CreateSwapChainBody(chain))))
        return kMainSurface;
    // Ids count up from 1 and are not reused, so a stale id finds no chain instead of somebody
    // else's. A failed creation uses up no id.
    m_chains[m_nextID] = chain;
    return m_nextID++;
}

Result CSwapChainManager::DeleteSwapChain(int& id)
{
    const auto chain = m_chains.find(id);
    if (chain == m_chains.end())
        return RESULT_NOT_HANDLED;
    if (IsSucceeded(m_device.DeleteSwapChainBody(chain->second)))
        m_currentID = kMainSurface;
    m_chains.erase(chain);
    id = kMainSurface;
    return RESULT_OK;
}

Result CSwapChainManager::Uninitialize()
{
    for (auto& [id, chain] : m_chains)
        m_device.DeleteSwapChainBody(chain);
    m_chains.clear();
    m_currentID = kMainSurface;
    return RESULT_OK;
}

Result CSwapChainManager::SetSwapChain(int id)
{
    // A chain that is already current is not cleared again, so what has been drawn into it stays.
    if (id == m_currentID)
        return RESULT_OK;
    if (id == kMainSurface)
        return RestoreSwapChain();
    const auto chain = m_chains.find(id);
    if (!Verify(chain != m_chains.end()))
        return RESULT_NOT_HANDLED;

    const Result result = m_device.SetSwapChainBody(chain->second);
    if (IsSucceeded(result)) {
        m_currentID = id;
        // Both calls act on the current surface, so they have to follow the switch.
        m_device.SetViewport(chain->second.rect, CRect4());
        m_device.ClearScreen(CLEAR_ALL);
    }
    return result;
}

Result CSwapChainManager::RestoreSwapChain()
{
    if (m_currentID == kMainSurface)
        return RESULT_OK;
    const auto chain = m_chains.find(m_currentID);
    if (!Verify(chain != m_chains.end()))
        return RESULT_NOT_HANDLED;

    const Result result = m_device.RestoreSwapChainBody(chain->second);
    if (IsSucceeded(result))
        m_currentID = kMainSurface;
    return result;
}

Result CSwapChainManager::Push()
{
    m_stack.push_back(m_currentID);
    return RESULT_OK;
}

Result CSwapChainManager::Pop()
{
    if (!Verify(!m_stack.empty()))
        return RESULT_FAIL;
    const int id = m_stack.back();
    m_stack.pop_back();
    // Coming back to another chain clears it, as SetSwapChain does: after Push on chain 1 and a
    // switch to 2, Pop makes 1 current and clears it. Without a switch in between, nothing
    // happens.
    SetSwapChain(id);
    return RESULT_OK;
}

Result CSwapChainManager::Resize(void* window, unsigned width, unsigned height)
{
    for (auto& [id, chain] : m_chains) {
        if (chain.window == window) {
            // The rectangle is updated first because the device receives this chain along with the
            // new size.
            chain.rect = CRect4(0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height));
            m_device.SizeChanged(window, width, height, &chain);
            return RESULT_OK;
        }
    }
    return RESULT_NOT_HANDLED;
}

const CRect4* CSwapChainManager::GetCurrentWindowSize(void* window) const
{
    for (const auto& [id, chain] : m_chains) {
        if (window ? chain.window == window : id == m_currentID)
            return &chain.rect;
    }
    // Null is a normal answer for a window without a chain and for the main surface; only a
    // current id without a record is reported.
    Verify(window || m_currentID == kMainSurface);
    return nullptr;
}

} // namespace zarn

/*
 * Keeps a running total of the memory taken by static buffers while it hands buffers out by id.
 * Adding and removing go through the base class's id table, and the counting and freeing sit in
 * the two callbacks, not in Add or Delete. Single deletion, device loss and destruction all remove
 * buffers through DeleteID.
 */
#pragma once

#include "Base/BaseFramework/Objects/GeneralObjectManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Include/Result.h"

#include <memory>

namespace zarn {

/// The device's vertex or index buffers by id, and the bytes that the static ones take. Owns the buffers.
template <class Buffer>
class CBufferManager final : public CGeneralObjectManager<Buffer> {
public:
    ~CBufferManager() override
    {
        // Checked before DeleteAll, which would bring the total down itself and hide static
        // buffers left behind. Leftover dynamic ones count as 0 and pass.
        Verify(m_staticBytes == 0);
        DeleteAll();
    }

    size_t GetUsedMemorySize() const { return m_staticBytes; }

    CGeneralID<1> Add(std::unique_ptr<Buffer> buffer) { return this->NewID(buffer.release()); }

    Result Delete(CGeneralID<1>& id)
    {
        Buffer* buffer = this->FindInstance(id);
        if (!buffer || !this->DeleteID(buffer))
            return RESULT_FAIL;
        id = {};
        return RESULT_OK;
    }

    void ResetForDeviceLost() { LogDebug("CBufferManager::ResetForDeviceLost - %d delete.", DeleteAll()); }

private:
    // Asked on adding and again on deleting, so a buffer's size and kind must not change in
    // between, or the unsigned total drifts.
    static size_t CountedBytes(const Buffer& buffer) { return buffer.IsStaticBuffer() ? buffer.GetBufferSize() : 0; }

    void CallbackByNewID(Buffer* buffer, const CGeneralID<1>&) override { m_staticBytes += CountedBytes(*buffer); }

    void CallbackByDeleteID(Buffer* buffer, const CGeneralID<1>&) override
    {
        m_staticBytes -= CountedBytes(*buffer);
        delete buffer;
    }

    int DeleteAll()
    {
        int deleted = 0;
        this->ForEachInstance([&](Buffer* buffer) { deleted += this->DeleteID(buffer); });
        return deleted;
    }

    size_t m_staticBytes = 0;
};

} // namespace zarn

#pragma once

#include "Include/GeneralID.h"
#include "Include/PagedArray.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <type_traits>
#include <utility>

namespace zarn {

/// The id table of one family of objects, T being a CGeneralObject. It finds them and does not own them.
/// Freed slots are used again, oldest first, each time with the next ContextID, so that a stale id finds nothing.
template <class T>
class CGeneralObjectManager {
public:
    using ObjectID = std::remove_cvref_t<decltype(std::declval<T&>().GetID())>;

    /// ContextIDs run from `lowest` up to, but without, `bound`, and then start again.
    explicit CGeneralObjectManager(int32_t lowest = 0, int32_t bound = INT32_MAX) : m_lowest(lowest), m_bound(bound) {}
    CGeneralObjectManager(const CGeneralObjectManager&) = delete;
    CGeneralObjectManager& operator=(const CGeneralObjectManager&) = delete;
    virtual ~CGeneralObjectManager() = default;

    /// Enters the object and gives it its id.
    ObjectID NewID(T* object)
    {
        if (!Verify(object))
            return {};
        const size_t index = TakeFreeSlot();
        m_slots[index].object = object;
        const ObjectID id(kFirstID + static_cast<int32_t>(index), m_slots[index].contextID);
        object->SetID(id);
        CallbackByNewID(object, id);
        return id;
    }

    /// Frees the object's slot; false when it is not in the table. The object keeps its old id, which now is stale.
    bool DeleteID(T* object)
    {
        if (!Verify(object))
            return false;
        const ObjectID id = object->GetID();
        if (id.IsNull() || !Verify(id.ID >= kFirstID) || FindInstance(id) != object)
            return false;
        const int64_t next = int64_t{id.ContextID} + 1;
        m_slots[IndexOf(id)] = {nullptr, next < m_bound ? static_cast<int32_t>(next) : m_lowest};
        m_freeSlots.push_back(IndexOf(id));
        CallbackByDeleteID(object, id);
        return true;
    }

    /// Puts `object` in the place of the other one that has its id; false when there is none.
    bool SwapInstance(T* object)
    {
        T* old = Verify(object) ? FindInstance(object->GetID()) : nullptr;
        if (!old || old == object)
            return false;
        m_slots[IndexOf(object->GetID())].object = object;
        CallbackBySwapInstance(object, old);
        return true;
    }

    T* FindInstance(const ObjectID& id) const
    {
        const size_t index = IndexOf(id);
        return index < m_slots.size() && m_slots[index].contextID == id.ContextID ? m_slots[index].object : nullptr;
    }

    size_t GetInstanceCount() const { return m_slots.size() - m_freeSlots.size(); }

    /// For a walk that is spread over several frames. A free slot holds null.
    size_t GetSlotCount() const { return m_slots.size(); }
    T* GetInstanceInSlot(size_t index) const { return m_slots[index].object; }

    /// Calls `visit(T*)` for each object in slot order. It may add and delete objects.
    template <class Visitor>
    void ForEachInstance(Visitor visit) const
    {
        for (size_t index = 0; index < m_slots.size(); ++index) {
            if (T* object = m_slots[index].object)
                visit(object);
        }
    }

protected:
    virtual void CallbackByNewID(T* /*object*/, const ObjectID& /*id*/) {}
    /// The slot is free already, so this may delete the object.
    virtual void CallbackByDeleteID(T* /*object*/, const ObjectID& /*id*/) {}
    virtual void CallbackBySwapInstance(T* /*newObject*/, T* /*oldObject*/) {}

private:
    struct SSlot {
        T* object = nullptr;
        int32_t contextID = 0; ///< That of its object or, when free, of its next one.
    };

    template <int FirstID>
    static constexpr int32_t FirstIDOf(CGeneralID<FirstID>)
    {
        return FirstID;
    }

    static constexpr int32_t kFirstID = FirstIDOf(ObjectID());

    /// Far beyond the table for an id below the first.
    static size_t IndexOf(const ObjectID& id) { return static_cast<uint32_t>(id.ID) - uint32_t{kFirstID}; }

    size_t TakeFreeSlot()
    {
        if (m_freeSlots.empty()) {
            const size_t index = m_slots.Append();
            m_slots[index] = {nullptr, m_lowest};
            return index;
        }
        const size_t index = m_freeSlots.front();
        m_freeSlots.pop_front();
        return index;
    }

    /// Pages of 256 slots, 4 kB on a 64-bit system.
    CPagedArray<SSlot, 8> m_slots;
    std::deque<size_t> m_freeSlots;
    int32_t m_lowest;
    int32_t m_bound;
};

} // namespace zarn

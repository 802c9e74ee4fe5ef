#pragma once

#include "Base/BaseFramework/Objects/DeletionPin.h"
#include "Base/BaseFramework/Objects/TraverseMode.h"
#include "Include/GeneralID.h"
#include "Include/Result.h"

namespace zarn {

class CMessageData;
class CParamSet;

/// The links of a tree of T, which derives from this, and the walks over it. No link owns anything. Main thread only.
/// The member functions are in NodeDefinitions.h, for the one source file that instantiates them.
template <class T>
class CNode {
public:
    /// Steps through siblings while handlers change the tree, and holds the deletion pin meanwhile. It gives each
    /// node once that was there at its start and is still there at its turn, and none that joined since.
    ///     for (CNodeObject::CChildWalk walk(node); CNodeObject* child = walk.Next();)
    class CChildWalk {
    public:
        explicit CChildWalk(CNode& parent, bool reverse = false)
            : CChildWalk(&parent, parent.m_child, parent.m_lastChild, reverse)
        {}
        ~CChildWalk();

        /// Null at the end.
        T* Next();

    private:
        friend class CNode;

        CChildWalk(CNode* parent, T* first, T* last, bool reverse);
        /// Takes a node that is still linked out of what remains.
        void Drop(const T* node);

        CDeletionPin m_pin;
        CNode* m_parent;
        CChildWalk* m_outer = nullptr; ///< The walk over the same children that this one runs within.
        T* m_first;                    ///< The ends of what remains; both null when nothing does.
        T* m_last;
        bool m_reverse;
    };

    CNode() = default;
    CNode(const CNode&) = delete;
    CNode& operator=(const CNode&) = delete;
    virtual ~CNode() = default;

    // Links

    T* GetParent() const { return m_parent; }
    T* GetChild() const { return m_child; }
    T* GetLastChild() const { return m_lastChild; }
    T* GetPrevious() const { return m_previous; }
    T* GetNext() const { return m_next; }

    /// False for null, a node that has a parent, this node and its ancestors.
    bool CanAddChild(const T* child) const;
    /// Appends the child; RESULT_FAIL, and nothing changes, unless CanAddChild. `info` goes to ChildAdded.
    virtual Result AddChild(T* child, CParamSet* info = nullptr, bool notify = true);
    /// Makes this node a root, with its subtree. `info` goes to the parent's ChildRemoved.
    virtual Result RemoveNode(CParamSet* info = nullptr, bool notify = true);

    /// These put a chain of parentless siblings in the place of the following siblings, or of the children.
    /// Those that were there lose their parent. Nobody is notified.
    Result SetNext(T* node);
    Result SetChild(T* node);

    // Traversal. Each answers the result of its last action, or RESULT_NOT_HANDLED when there was none.

    Result Traverse(CTraverseMode mode, const CGeneralID<1000>& sender, int message, CMessageData* data = nullptr);
    /// The action at each following sibling.
    Result TraverseNext(CTraverseMode mode, const CGeneralID<1000>& sender, int message, CMessageData* data);
    /// The action at each child.
    Result TraverseChild(CTraverseMode mode, const CGeneralID<1000>& sender, int message, CMessageData* data);
    /// The action at this node, which also leads on to the nodes below or above. The caller holds the deletion pin.
    virtual Result TraverseProcess(CTraverseMode mode, const CGeneralID<1000>& sender, int message, CMessageData* data);

    /// Whether `result` ends a traversal in this mode.
    static bool CanReturn(CTraverseMode mode, Result result)
    {
        return ((mode & TRAVERSE_STOP_ON_SUCCESS) && IsSucceeded(result)) ||
               ((mode & TRAVERSE_STOP_ON_FOUND) && result == RESULT_STOP_TRAVERSAL);
    }

protected:
    virtual Result TraverseHandler(const CGeneralID<1000>& /*sender*/, int /*message*/, CMessageData* /*data*/)
    {
        return RESULT_NOT_HANDLED;
    }

    virtual void ChildAdded(T* /*child*/, CParamSet* /*info*/) {}
    virtual void ChildRemoved(T* /*child*/, CParamSet* /*info*/) {}
    /// False keeps the node and its subtree out of a release; they are only unlinked.
    virtual bool BeforeRelease() { return true; }
    virtual void DeleteThisFromNode();

    /// Leaves the parent and makes every child a root, and notifies nobody. T's destructor calls it.
    void UnlinkAll();

private:
    T* Self() { return static_cast<T*>(this); }
    T* FindLastSibling();
    void Unlink();
    static void Orphan(T* first);
    static void Adopt(T* parent, T* previous, T* first);

    static Result Walk(CChildWalk& walk, CTraverseMode mode, const CGeneralID<1000>& sender, int message,
                       CMessageData* data);
    Result ReleaseSubtree(CTraverseMode mode, const CGeneralID<1000>& sender, int message, CMessageData* data);

    T* m_parent = nullptr;
    T* m_child = nullptr;
    T* m_lastChild = nullptr;
    T* m_previous = nullptr;
    T* m_next = nullptr;
    CChildWalk* m_walk = nullptr; ///< The innermost walk over the children.
};

} // namespace zarn

/*
 * Links parents, children and siblings of an intrusive tree and carries messages down or up it
 * while handlers may change it. Relinking goes through Unlink, which takes a node out, and Adopt,
 * which hangs a chain in. Each running walk over a node's children is on a stack that starts at
 * that node's m_walk, and Unlink tells those walks before it alters a link. Traversals combine
 * such walks with TraverseProcess, which recurses through the tree and, in release mode, unlinks
 * and frees nodes from the leaves up.
 */
#pragma once

#include "Base/BaseFramework/Objects/Node.h"
#include "Base/BaseLibrary/Core/Logger.h"

#include <utility>

namespace zarn {

// Walks

template <class T>
CNode<T>::CChildWalk::CChildWalk(CNode* parent, T* first, T* last, bool reverse)
    : m_parent(parent), m_first(first), m_last(first ? last : nullptr), m_reverse(reverse)
{
    // Walks over the same children form a stack, so they must end in the reverse order of their
    // start, as locals do.
    if (m_parent)
        m_outer = std::exchange(m_parent->m_walk, this);
}

template <class T>
CNode<T>::CChildWalk::~CChildWalk()
{
    // Null once UnlinkAll has run on the parent, which may be gone by now.
    if (m_parent)
        m_parent->m_walk = m_outer;
}

template <class T>
T* CNode<T>::CChildWalk::Next()
{
    // The node leaves the range before the caller acts on it, so its action may unlink it.
    T* node = m_reverse ? m_last : m_first;
    if (node)
        Drop(node);
    return node;
}

template <class T>
void CNode<T>::CChildWalk::Drop(const T* node)
{
    // Only the ends need care, since an inner node is skipped once its neighbours are relinked.
    // With A, B, C and A already given, unlinking C moves the end to B; a D appended later lies
    // behind that end and is not given.
    if (node == m_first && node == m_last)
        m_first = m_last = nullptr;
    else if (node == m_first)
        m_first = node->m_next;
    else if (node == m_last)
        m_last = node->m_previous;
}

// Links

template <class T>
bool CNode<T>::CanAddChild(const T* child) const
{
    if (!child || child->m_parent || child == this)
        return false;
    // A leaf is nobody's ancestor.
    for (const T* ancestor = child->m_child ? m_parent : nullptr; ancestor; ancestor = ancestor->m_parent) {
        if (ancestor == child)
            return false;
    }
    return true;
}

template <class T>
Result CNode<T>::AddChild(T* child, CParamSet* info, bool notify)
{
    if (!CanAddChild(child))
        return RESULT_FAIL;
    // Adopt also takes along siblings that follow the child in its chain, but only the child
    // itself is announced.
    Adopt(Self(), m_lastChild, child);
    if (notify) {
        const CDeletionPin pin;
        ChildAdded(child, info);
    }
    return RESULT_OK;
}

template <class T>
Result CNode<T>::RemoveNode(CParamSet* info, bool notify)
{
    // Kept because Unlink clears m_parent, so ChildRemoved sees a tree the node has already left.
    CNode* parent = m_parent;
    Unlink();
    if (notify && parent) {
        const CDeletionPin pin;
        parent->ChildRemoved(Self(), info);
    }
    return RESULT_OK;
}

template <class T>
Result CNode<T>::SetNext(T* node)
{
    // Afterwards this node is the last sibling, which Adopt needs: it overwrites the m_next of
    // `previous` without looking at it.
    Orphan(m_next);
    Adopt(m_parent, Self(), node);
    return RESULT_OK;
}

template <class T>
Result CNode<T>::SetChild(T* node)
{
    Orphan(m_child);
    Adopt(Self(), nullptr, node);
    return RESULT_OK;
}

template <class T>
void CNode<T>::Unlink()
{
    if (m_parent) {
        // This must come before the links change, because Drop reads the node's m_next and
        // m_previous to shorten the range.
        for (CChildWalk* walk = m_parent->m_walk; walk; walk = walk->m_outer)
            walk->Drop(Self());
        if (!m_previous)
            m_parent->m_child = m_next;
        if (!m_next)
            m_parent->m_lastChild = m_previous;
    }
    if (m_previous)
        m_previous->m_next = m_next;
    if (m_next)
        m_next->m_previous = m_previous;
    // m_child stays, so the subtree moves with the node.
    m_parent = m_previous = m_next = nullptr;
}

template <class T>
void CNode<T>::UnlinkAll()
{
    Unlink();
    // Each Unlink advances m_child and shortens the running walks, which are therefore empty at
    // the end.
    while (m_child)
        m_child->Unlink();
    for (CChildWalk* walk = m_walk; walk; walk = walk->m_outer)
        walk->m_parent = nullptr;
}

/// Cuts `first` and its following siblings off. They stay a chain.
template <class T>
void CNode<T>::Orphan(T* first)
{
    T* previous = nullptr;
    // For B, C, D behind A, B is cut off first, then C is linked behind B and D behind C, while A
    // ends up with no next sibling.
    for (T* node = first; node;) {
        T* next = node->m_next;
        node->Unlink();
        Adopt(nullptr, previous, node);
        previous = std::exchange(node, next);
    }
}

/// Links the chain that starts with `first` behind `previous`, the last child of `parent`. Any of them may be null.
template <class T>
void CNode<T>::Adopt(T* parent, T* previous, T* first)
{
    if (!first)
        return;
    if (first->m_previous)
        first->m_previous->m_next = nullptr;
    first->m_previous = previous;
    if (previous)
        previous->m_next = first;
    else if (parent)
        parent->m_child = first;

    // Without a parent only the sibling links are made. Otherwise m_lastChild ends at the tail of
    // the chain.
    for (T* node = first; node && parent; node = node->m_next) {
        node->m_parent = parent;
        parent->m_lastChild = node;
    }
}

template <class T>
T* CNode<T>::FindLastSibling()
{
    // Under a parent this is the answer at once; a parentless chain has to be followed to its end.
    T* last = m_parent ? m_parent->m_lastChild : Self();
    while (last->m_next)
        last = last->m_next;
    return last;
}

// Traversal

template <class T>
Result CNode<T>::Traverse(CTraverseMode mode, const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    const bool reverse = mode & TRAVERSE_REVERSE;
    const bool withNext = mode & TRAVERSE_WITH_NEXT;
    Verify(!(reverse && withNext));

    // Made first, so that the siblings are still reached when this node's own action unlinks it.
    CChildWalk siblings(m_parent, reverse || withNext ? m_next : nullptr, FindLastSibling(), reverse);
    // From A with siblings B and C, the reverse order is C, B, A.
    if (reverse) {
        const Result result = Walk(siblings, mode, sender, message, data);
        if (CanReturn(mode, result))
            return result;
    }
    const Result result = TraverseProcess(mode, sender, message, data);
    return withNext && !CanReturn(mode, result) ? Walk(siblings, mode, sender, message, data) : result;
}

template <class T>
Result CNode<T>::TraverseNext(CTraverseMode mode, const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    CChildWalk siblings(m_parent, m_next, FindLastSibling(), mode & TRAVERSE_REVERSE);
    return Walk(siblings, mode, sender, message, data);
}

template <class T>
Result CNode<T>::TraverseChild(CTraverseMode mode, const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    // The forward branch below uses the result of Next() unchecked, so there must be a first
    // child.
    if (!m_child)
        return RESULT_NOT_HANDLED;
    CChildWalk children(*this, mode & TRAVERSE_REVERSE);
    // Forward, the answer is that of the children after the first: an only child answers just by ending the walk.
    if (!children.m_reverse) {
        const Result result = children.Next()->TraverseProcess(mode, sender, message, data);
        if (CanReturn(mode, result))
            return result;
    }
    return Walk(children, mode, sender, message, data);
}

template <class T>
Result CNode<T>::Walk(CChildWalk& walk, CTraverseMode mode, const CGeneralID<1000>& sender, int message,
                      CMessageData* data)
{
    Result result = RESULT_NOT_HANDLED;
    while (T* node = walk.Next()) {
        result = node->TraverseProcess(mode, sender, message, data);
        if (CanReturn(mode, result))
            break;
    }
    return result;
}

template <class T>
Result CNode<T>::TraverseProcess(CTraverseMode mode, const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    const auto handler = [&] { return TraverseHandler(sender, message, data); };
    const auto children = [&] { return TraverseChild(mode, sender, message, data); };
    // m_parent is read when this runs, so in TRAVERSE_UP a handler that moves the node sends the
    // message on to its new parent.
    const auto parent = [&] {
        return m_parent ? m_parent->TraverseProcess(mode, sender, message, data) : RESULT_NOT_HANDLED;
    };
    // The second answer replaces the first unless the first ends the traversal: in TRAVERSE_DOWN a
    // leaf whose handler succeeds, with no stop flag, answers RESULT_NOT_HANDLED.
    const auto inTurn = [&](auto first, auto second) {
        const Result result = first();
        return CanReturn(mode, result) ? result : second();
    };

    switch (mode.GetValue()) {
    case TRAVERSE_DOWN:
        return inTurn(handler, children);
    case TRAVERSE_DOWN_CHILD_FIRST:
        return inTurn(children, handler);
    case TRAVERSE_UP:
        return inTurn(handler, parent);
    case TRAVERSE_UP_ROOT_FIRST:
        return inTurn(parent, handler);
    case TRAVERSE_RELEASE:
        return ReleaseSubtree(mode, sender, message, data);
    default:
        Verify(false);
        return RESULT_NOT_HANDLED;
    }
}

template <class T>
Result CNode<T>::ReleaseSubtree(CTraverseMode mode, const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    if (!BeforeRelease()) {
        RemoveNode(nullptr, false);
        return RESULT_FAIL;
    }
    // Going from last to first, each sibling has left the tree before the one ahead of it is
    // released.
    Verify((mode & TRAVERSE_REVERSE) && !m_next);

    if (IsFailed(TraverseChild(mode, sender, message, data)) && m_child) {
        LogDebug("TRAVERSE_RELEASE - child is not released.");
        m_child->RemoveNode(nullptr, false);
    }
    RemoveNode(nullptr, false);
    // The node may be gone after this, so no member may be used.
    DeleteThisFromNode();
    return RESULT_OK;
}

template <class T>
void CNode<T>::DeleteThisFromNode()
{
    // Takes ownership of this node, so it must come from plain new and have no other owner; other
    // storage needs an override.
    CDeletionPin::Free(std::unique_ptr<CNode>(this));
}

} // namespace zarn

/*
 * Keeps the handler chains of a message map and lets maps with equal registrations use the same
 * ones. Registering or unregistering moves a map along a graph of unchanging tables: a change made
 * before from the same table is looked up, a new one builds a table that is then found by its
 * content. What the tables cannot express, or a change during a call of a shared chain, gives the
 * map its own table, and it does not go back to sharing. Calls of shared chains are recorded on
 * the stack, so that such a copy, or the end of the map, reaches them.
 */
#include "Base/BaseFramework/Messages/BaseMessageMap.h"

#include "Base/BaseLibrary/Core/String.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace zarn {

namespace {

/// Only numbered messages share chains: what every object of a kind registers is numbered.
template <class Message>
constexpr bool kShares = std::is_same_v<Message, int>;

// A shared chain keeps, in place of a key, what the key is to each object that shares it.
constexpr HandlerKey kOwnKeyToken = 1;
// The tag lies just above the 32 bits of an FO id, so a component token is at least 0x100000000
// and cannot equal kOwnKeyToken.
constexpr HandlerKey kComponentKeyTag = HandlerKey{1} << 32;
/// The key of a component that an object no longer holds: nothing is registered under it.
constexpr HandlerKey kLostKey = ~HandlerKey{0};

// Going through uint32_t keeps a negative id from spreading its sign over the tag: -1 becomes
// 0x1FFFFFFFF, from which ResolveKey reads -1 again.
HandlerKey ComponentKeyToken(int foid)
{
    return kComponentKeyTag | static_cast<uint32_t>(foid);
}

} // namespace

template <class Message>
struct CBaseMessageMap<Message>::SChain {
    Message message;
    // Counted, so that tables which differ in one chain can refer to the same object for the
    // others.
    CReferenceGuard<CHandleObject> handlers;
};

/// The chains of a map, sorted by message. A shared table belongs to SShared, is never changed, and knows the tables
/// that each change leads to.
template <class Message>
struct CBaseMessageMap<Message>::STable {
    struct STransition;

    std::vector<SChain> chains;
    bool shared = false;
    // The part of a shared table that does grow, under the lock of SShared.
    std::vector<STransition> next;
};

/// One change of a shared table, in the terms of the shared chains.
template <class Message>
struct CBaseMessageMap<Message>::SChange {
    enum class Kind : uint8_t { Register, Unregister, UnregisterAll };

    Kind kind = Kind::Register;
    CHandleObject::Stage stage = CHandleObject::Stage::None;
    HandleType type = HandleType::Always;
    bool replace = false; ///< A keyed handler in place of the one at `order`.
    Message message{};
    uint64_t order = 0; ///< For keyed handlers, the position among the object's own.
    HandlerKey key = 0; ///< As a shared chain keeps it.
    CBoundMethod bound;

    // Compares the fields that a kind of change does not use as well, so these must keep their
    // defaults for an earlier transition to be found.
    bool operator==(const SChange&) const = default;
};

template <class Message>
struct CBaseMessageMap<Message>::STable::STransition {
    SChange change;
    STable* table;
    // The answer the change gave when it was first made, repeated to each map that follows the
    // transition.
    Result result;
};

/// Every shared table, each once, found by its content; kept for the life of the process. Any thread.
template <class Message>
struct CBaseMessageMap<Message>::SShared {
    std::mutex lock;
    // Where a map without a table starts, and where one that loses its last chain returns to. It
    // is not entered in `tables`.
    STable empty{.shared = true};
    std::map<std::vector<uint64_t>, STable*> tables;

    static SShared& Get()
    {
        // Not deleted, so a map destroyed late in the shutdown of the process can still read the
        // table it points to.
        static SShared* const shared = new SShared;
        return *shared;
    }
};

namespace {

// Flattens chains into words that serve as the key of a table. Each stage is preceded by its
// number of entries, so entries cannot be taken for those of the next stage. A chain with just a
// main handler gives 8 words, with 16 bytes for the method: the message, 4 for the bound method
// and three zero counts.
template <class Chain>
std::vector<uint64_t> ContentOf(const std::vector<Chain>& chains)
{
    std::vector<uint64_t> words;
    for (const Chain& chain : chains) {
        words.push_back(static_cast<uint64_t>(chain.message));
        chain.handlers->GetMain().GetBound().AppendWords(words);
        for (const auto stage : {CHandleObject::Stage::Pre, CHandleObject::Stage::Keyed, CHandleObject::Stage::Post}) {
            const CContainerOfHandleData* entries = chain.handlers->GetStage(stage);
            const auto all = entries ? entries->GetEntries() : decltype(entries->GetEntries())();
            words.push_back(all.size());
            for (const auto& [order, entry] : all) {
                words.push_back(order);
                words.push_back(entry->GetKey());
                words.push_back(static_cast<uint64_t>(entry->GetType()));
                entry->GetHandler().GetBound().AppendWords(words);
            }
        }
    }
    return words;
}

} // namespace

template <class Message>
CBaseMessageMap<Message>::CBaseMessageMap() = default;

template <class Message>
CBaseMessageMap<Message>::~CBaseMessageMap()
{
    // Calls may still be running on the stack, as when a handler destroys the object. A null
    // receiver tells CallHandlers not to touch the map on its way out.
    for (SChainCall* call = m_calls; call; call = call->outer)
        call->receiver = nullptr;
    if (!m_table || m_table->shared)
        return;
    // Chains are counted and may outlive the table, so they must forget the map first.
    for (const SChain& chain : m_table->chains)
        chain.handlers->SetReceiver(nullptr);
    delete m_table;
}

// A map without a table counts as shared, so its first registration can start from the common
// empty table. Maps keyed by name are not shared even then.
template <class Message>
bool CBaseMessageMap<Message>::IsShared() const
{
    return kShares<Message> && (!m_table || m_table->shared);
}

// The result points into the table and does not survive a change of it.
template <class Message>
auto CBaseMessageMap<Message>::Find(const Message& message) const -> const SChain*
{
    if (!m_table)
        return nullptr;
    const auto chain = std::ranges::lower_bound(m_table->chains, message, {}, &SChain::message);
    return chain != m_table->chains.end() && chain->message == message ? &*chain : nullptr;
}

// The reverse of ShareableKey for this object. 0x100000007 has the component tag once its low 32
// bits are masked off, and so yields the key of the component under FO id 7. A key that is no
// token, such as kMainHandlerKey, comes back as it is.
template <class Message>
HandlerKey CBaseMessageMap<Message>::ResolveKey(HandlerKey sharedKey) const
{
    if (sharedKey == kOwnKeyToken)
        return GetOwnHandlerKey();
    if ((sharedKey & ~HandlerKey{UINT32_MAX}) == kComponentKeyTag) {
        const CFunctionObject* component = FindHandlerComponent(static_cast<int>(static_cast<uint32_t>(sharedKey)));
        return component ? component->GetComponentKey() : kLostKey;
    }
    return sharedKey;
}

template <class Message>
std::optional<HandlerKey> CBaseMessageMap<Message>::ShareableKey(HandlerKey key) const
{
    // Tested first because GetOwnHandlerKey returns this same key unless overridden, and the main
    // handler must not turn into a token.
    if (key == kMainHandlerKey)
        return key;
    if (key == GetOwnHandlerKey())
        return kOwnKeyToken;
    if (const std::optional<int> foid = FindHandlerComponentByKey(key))
        return ComponentKeyToken(*foid);
    return std::nullopt;
}

// Copies the shared table with its tokens resolved to the keys of this object; a map that already
// has its own table keeps it. References to chains or entries of the shared table do not follow
// the map to the copy.
template <class Message>
typename CBaseMessageMap<Message>::STable& CBaseMessageMap<Message>::MakeOwn()
{
    if (m_table && !m_table->shared)
        return *m_table;
    auto own = std::make_unique<STable>();
    if (m_table) {
        const auto resolve = [this](HandlerKey key) { return ResolveKey(key); };
        for (const SChain& chain : m_table->chains)
            own->chains.push_back({chain.message, chain.handlers->CopyFor(this, resolve)});
        // Calls in progress go on in the copies, in the passes that they are in.
        for (SChainCall* call = m_calls; call; call = call->outer) {
            if (call->copy)
                continue;
            // The copies were added in the order of the originals, so one index serves both. The
            // chain of the call is still in this table, since a map with calls in progress does
            // not move to another shared table.
            for (size_t index = 0; index < m_table->chains.size(); ++index) {
                if (m_table->chains[index].handlers.Get() == call->shared)
                    own->chains[index].handlers->TakeOver(*call);
            }
            Verify(call->copy);
        }
    }
    // The former table is left alone, as it belongs to SShared and other maps may be using it.
    m_table = own.release();
    return *m_table;
}

template <class Message>
std::optional<Result> CBaseMessageMap<Message>::ChangeShared(const SChange& change)
{
    if constexpr (kShares<Message>) {
        SShared& shared = SShared::Get();
        const std::lock_guard lock(shared.lock);
        STable& from = m_table ? *m_table : shared.empty;
        // If a hundred objects make the same three registrations in the same order, the first
        // builds the tables and the other ninety-nine just follow three transitions.
        for (const auto& transition : from.next) {
            if (transition.change == change) {
                m_table = transition.table;
                return transition.result;
            }
        }

        // Copies references to the chains, not the chains themselves.
        auto next = std::make_unique<STable>(STable{.chains = from.chains, .shared = true});
        auto& chains = next->chains;
        const auto find = [&](const Message& message) {
            return std::ranges::lower_bound(chains, message, {}, &SChain::message);
        };
        // To be called before any change to a chain: the object is still referred to by the table
        // that the change starts from, and by the maps on it.
        const auto edit = [](SChain& chain) -> CHandleObject& {
            chain.handlers = chain.handlers->CopyShared();
            return *chain.handlers;
        };

        Result result = RESULT_OK;
        switch (change.kind) {
        case SChange::Kind::Register: {
            auto at = find(change.message);
            if (at == chains.end() || at->message != change.message)
                at = chains.insert(at, {change.message, CHandleObject::MakeShared()});
            CHandleObject& chain = edit(*at);
            // A keyed handler goes to the position that Register worked out, because a shared
            // chain holds tokens and cannot sort them by the keys of one object.
            if (change.stage != CHandleObject::Stage::None)
                chain.RegisterAt(change.stage, change.order, change.bound, change.key, change.type);
            else if (change.key == kMainHandlerKey)
                chain.RegisterHandler(CChainHandler(change.bound), kMainHandlerKey, change.type);
            else
                chain.MakeStage(CHandleObject::Stage::Keyed)
                    .PlaceInSequence(change.order, change.replace, change.bound, change.key, change.type);
            break;
        }
        case SChange::Kind::Unregister: {
            const auto at = find(change.message);
            result = at != chains.end() && at->message == change.message ? edit(*at).UnregisterHandler(change.key)
                                                                         : RESULT_NOT_HANDLED;
            break;
        }
        case SChange::Kind::UnregisterAll:
            result = RESULT_NOT_HANDLED;
            for (SChain& chain : chains) {
                if (IsSucceeded(edit(chain).UnregisterAllHandlers(change.key)))
                    result = RESULT_OK;
            }
            break;
        }
        // Without empty chains, registering and taking back a handler leads to the same content as
        // before, and so to the same table.
        std::erase_if(chains, [](const SChain& chain) { return !chain.handlers->HasHandlers(); });

        STable* table = &shared.empty;
        if (!chains.empty()) {
            // Different ways to the same content meet here: registering for message 5 and then 9
            // ends in the same table as 9 and then 5. If the content is known, the new table is
            // dropped with `next`; otherwise the map of tables keeps it for good.
            const auto [found, isNew] = shared.tables.try_emplace(ContentOf(chains), next.get());
            if (isNew)
                next.release();
            table = found->second;
        }
        from.next.push_back({change, table, result});
        m_table = table;
        return result;
    } else {
        (void)change;
        return std::nullopt;
    }
}

// Takes the shared way if the map is still shared, none of its calls is running, and both method
// and key mean the same for other objects. Otherwise the map gets its own table and the chain is
// changed directly.
template <class Message>
Result CBaseMessageMap<Message>::Register(const Message& message, CHandleObject::Stage stage, uint64_t order,
                                          const CBoundMethod& bound, HandlerKey key, HandleType type)
{
    const std::optional<HandlerKey> sharedKey =
        IsShared() && !m_calls && bound.IsShareable() ? ShareableKey(key) : std::nullopt;
    if (sharedKey) {
        SChange change{
            .stage = stage, .type = type, .message = message, .order = order, .key = *sharedKey, .bound = bound};
        if (stage == CHandleObject::Stage::None && key != kMainHandlerKey) {
            // Keyed handlers run in the order of this object's keys.
            const SChain* chain = Find(message);
            const CContainerOfHandleData* keyed =
                chain ? chain->handlers->GetStage(CHandleObject::Stage::Keyed) : nullptr;
            // Counts the entries whose keys, for this object, come before the new one. With keys
            // 10, 20 and 30 present, 25 gets position 2, while 20 stops at position 1 and
            // replaces. Objects whose keys sort differently thus make different changes.
            for (const auto& [position, entry] : keyed ? keyed->GetEntries() : decltype(keyed->GetEntries())()) {
                if (entry->GetKey() == *sharedKey) {
                    change.replace = true;
                    break;
                }
                if (ResolveKey(entry->GetKey()) < key)
                    ++change.order;
            }
        }
        if (const std::optional<Result> result = ChangeShared(change))
            return *result;
    }

    MakeOwn();
    CHandleObject* chain = GetHandleObject(message, true);
    return stage == CHandleObject::Stage::None ? chain->RegisterHandler(CChainHandler(bound), key, type)
                                               : chain->RegisterAt(stage, order, CChainHandler(bound), key, type);
}

// A counted handler belongs to one map, so this gives the map its own table.
template <class Message>
Result CBaseMessageMap<Message>::RegisterMessageProc(const Message& message, HandlerRef handler, HandlerKey key,
                                                     HandleType type)
{
    return GetHandleObject(message, true)->RegisterHandler(std::move(handler), key, type);
}

template <class Message>
Result CBaseMessageMap<Message>::UnregisterMessageProc(const Message& message, HandlerKey key)
{
    if (IsShared() && !m_calls) {
        // Answered from the shared table, so that a vain request does not cost the map a copy.
        if (!Find(message))
            return RESULT_NOT_HANDLED;
        const std::optional<HandlerKey> sharedKey = ShareableKey(key);
        if (!sharedKey)
            return RESULT_NOT_HANDLED;
        if (const auto result =
                ChangeShared({.kind = SChange::Kind::Unregister, .message = message, .key = *sharedKey}))
            return *result;
    }
    // Reached with an own table or during a call of a shared chain; in the latter case this makes
    // the copy that is then changed.
    CHandleObject* handlers = GetHandleObject(message, false);
    if (!handlers)
        return RESULT_NOT_HANDLED;
    const Result result = handlers->UnregisterHandler(key);
    CheckEmptyHandler(message);
    return result;
}

template <class Message>
Result CBaseMessageMap<Message>::UnregisterAllProcByKey(HandlerKey key)
{
    if (!m_table)
        return RESULT_NOT_HANDLED;
    if (IsShared() && !m_calls) {
        const std::optional<HandlerKey> sharedKey = ShareableKey(key);
        if (!sharedKey)
            return RESULT_NOT_HANDLED;
        if (const auto result = ChangeShared({.kind = SChange::Kind::UnregisterAll, .key = *sharedKey}))
            return *result;
    }

    STable& table = MakeOwn();
    // Over a copy: the destructor of a handler may come back here and drop chains.
    std::vector<CReferenceGuard<CHandleObject>> chains;
    chains.reserve(table.chains.size());
    for (const SChain& chain : table.chains)
        chains.push_back(chain.handlers);

    Result result = RESULT_NOT_HANDLED;
    for (const auto& handlers : chains) {
        if (IsSucceeded(handlers->UnregisterAllHandlers(key)))
            result = RESULT_OK;
    }
    // Chains emptied by the loop are dropped together at the end, from the table as the handlers'
    // destructors left it.
    std::erase_if(m_table->chains, [](const SChain& chain) { return !chain.handlers->HasHandlers(); });
    return result;
}

// `key` selects the chain, while `message` is the number passed on to the handlers. No value means
// that nothing was called, which differs from a handler answering RESULT_NOT_HANDLED.
template <class Message>
std::optional<Result> CBaseMessageMap<Message>::CallHandlers(const Message& key, const CGeneralID<1000>& sender,
                                                             int message, CMessageData* data)
{
    if (!m_table)
        return std::nullopt;
    const auto chain = std::ranges::lower_bound(m_table->chains, key, {}, &SChain::message);
    if (chain == m_table->chains.end() || chain->message != key || !chain->handlers->HasHandlers())
        return std::nullopt;
    // An own chain was told its receiver when it was made, so it needs no record of the call.
    if (!m_table->shared)
        return chain->handlers->Call(sender, message, data);

    // A shared chain serves many maps and cannot know its receiver, so the record carries it.
    // Nested calls link through `outer`, innermost first.
    SChainCall call{.outer = m_calls, .receiver = this, .shared = chain->handlers.Get()};
    // Taken off however the call ends, unless the map went during it.
    struct SInProgress {
        CBaseMessageMap& map;
        SChainCall& call;
        ~SInProgress()
        {
            if (call.receiver)
                map.m_calls = call.outer;
        }
    };
    m_calls = &call;
    const SInProgress inProgress{*this, call};
    // The shared chain lives as long as the process, so it stays valid even if a handler gives the
    // map its own table or destroys the map.
    return call.shared->CallShared(call, sender, message, data);
}

template <class Message>
CHandleObject* CBaseMessageMap<Message>::GetHandleObject(const Message& message, bool create)
{
    // Comes before MakeOwn, so that asking for an absent chain leaves the map shared.
    if (!create && !Find(message))
        return nullptr;
    std::vector<SChain>& chains = MakeOwn().chains;
    // Searched anew, since MakeOwn may have replaced the table. The position found is also where a
    // new chain keeps the order by message.
    const auto chain = std::ranges::lower_bound(chains, message, {}, &SChain::message);
    if (chain != chains.end() && chain->message == message)
        return chain->handlers.Get();
    auto handlers = MakeReference<CHandleObject>();
    handlers->SetReceiver(this);
    return chains.insert(chain, {message, std::move(handlers)})->handlers.Get();
}

template <class Message>
CHandleObject* CBaseMessageMap<Message>::FindHandlers(const Message& message)
{
    const SChain* chain = Find(message);
    if (!chain || !chain->handlers->HasHandlers())
        return nullptr;
    // The caller may change the chain it gets, so one from a shared table is copied first.
    return m_table->shared ? GetHandleObject(message, false) : chain->handlers.Get();
}

template <class Message>
void CBaseMessageMap<Message>::CheckEmptyHandler(const Message& message)
{
    // Shared tables must not be changed, and ChangeShared has already removed their empty chains.
    if (!m_table || m_table->shared)
        return;
    std::erase_if(m_table->chains,
                  [&](const SChain& chain) { return chain.message == message && !chain.handlers->HasHandlers(); });
}

// The nested types are complete only here, so both kinds of map are instantiated here and declared
// extern in the header.
template class CBaseMessageMap<int>;
template class CBaseMessageMap<STRING>;

} // namespace zarn

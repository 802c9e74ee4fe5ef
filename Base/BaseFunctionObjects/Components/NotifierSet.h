#pragma once

#include "Base/BaseFramework/Objects/FunctionObject.h"
#include "Base/BaseFunctionObjects/Components/Notifier.h"
#include "Base/BaseLibrary/Core/String.h"

#include <functional>
#include <map>
#include <string_view>

namespace zarn {

/// A component that holds named groups of handlers, one notifier to a group.
class CNotifierSet final : public CFunctionObject, public CCommon {
public:
    explicit CNotifierSet(CGlobalData* context, int foid = FOID_NOTIFIER_SET, CDataStorage* /*properties*/ = nullptr)
        : CFunctionObject(foid), CCommon(context)
    {}
    /// The same groups, with the same handlers under the same keys.
    explicit CNotifierSet(const CNotifierSet* source)
        : CFunctionObject(source), CCommon(source), m_groups(source->m_groups)
    {}

    int GetFOID() const override { return FOID_NOTIFIER_SET; }
    bool IsFOMember(int kind) const override { return kind == FOID_NOTIFIER_SET; }

    /// False when the group exists.
    bool RegisterGroup(const STRING& name);
    /// False when there is no such group, or it is notifying.
    bool UnregisterGroup(std::string_view name);
    /// Null when there is no such group.
    CNotifier* GetNotifier(std::string_view name);

private:
    CReferenceGuard<CFunctionObject> CloneBody() const override;

    std::map<STRING, CNotifier, std::less<>> m_groups;
};

} // namespace zarn

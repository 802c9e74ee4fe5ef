#include "Main/ResourceFramework/Loading/Manager/ResourceLoadingMonitor.h"

#include "Main/ResourceFramework/Loading/Manager/ResourceObject.h"

namespace zarn {

const CResourceLoadingMonitor& CResourceLoadingMonitor::Innermost() const
{
    const CResourceLoadingMonitor* inner = m_watched ? m_watched->GetMonitor() : nullptr;
    return inner && inner != this ? inner->Innermost() : *this;
}

} // namespace zarn

#pragma once

#include "Main/ResourceFramework/Loading/Manager/ResourceObject.h"

namespace zarn {

/// A file that is only wanted on local storage, such as one that a script names.
class CResourceAnyFile final : public CResourceObject {
public:
    static constexpr ResourceType kResourceType = RESOURCE_FILE;

    using CResourceObject::CResourceObject;

    ResourceType GetResourceType() const override { return kResourceType; }
    bool IsResourceType(ResourceType type) const override { return type == kResourceType || type == RESOURCE_OBJECT; }

private:
    std::unique_ptr<CResourceObject> CloneBody(CloneType) const override
    {
        return std::make_unique<CResourceAnyFile>(this);
    }
};

} // namespace zarn

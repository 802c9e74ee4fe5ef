#include "Base/BaseFramework/Messages/MessageData.h"

#include "Base/BaseLibrary/Core/Verify.h"

namespace zarn {

std::unique_ptr<CMessageData> CMessageData::Clone() const
{
    Verify(false);
    return nullptr;
}

std::unique_ptr<CMessageData> ClonePayload(const CMessageData* data)
{
    return data ? data->Clone() : nullptr;
}

} // namespace zarn

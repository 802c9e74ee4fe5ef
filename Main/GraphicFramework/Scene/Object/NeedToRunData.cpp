/*
 * Wraps the bits, the switch and the requester's key into one message to the object, and fails for
 * a null or deleted one.
 */
#include "Main/GraphicFramework/Scene/Object/NeedToRunData.h"

#include "Base/BaseFramework/Objects/Base.h"

namespace zarn {

Result RequestRun(CBase* object, uint32_t bits, bool on, const void* key)
{
    if (!object || object->IsDeleted())
        return RESULT_FAIL;
    CTemplateMessageData<SNeedToRunData> data({bits, on, key});
    return object->MessageProc({}, MSG_NEED_TO_RUN, &data);
}

} // namespace zarn

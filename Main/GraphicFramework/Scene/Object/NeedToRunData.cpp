#include "Main/GraphicFramework/Scene/Object/NeedToRunData.h"

#include "Base/BaseFramework/Objects/Base.h"

namespace zarn {

void RequestRun(CBase* object, uint32_t bits, bool on, const void* key)
{
    if (!object || object->IsDeleted())
        return;
    CTemplateMessageData<SNeedToRunData> data({bits, on, key});
    object->MessageProc({}, MSG_NEED_TO_RUN, &data);
}

} // namespace zarn

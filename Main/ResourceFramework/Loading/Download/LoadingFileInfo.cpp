/*
 * Passes the outcome of a wait to its handler as one of two messages, with the URL and the local
 * path as data.
 */
#include "Main/ResourceFramework/Loading/Download/LoadingFileInfo.h"

#include "Base/BaseFramework/Messages/MessageID.h"
#include "Base/BaseLibrary/Core/Verify.h"

namespace zarn {

void SLoadingFileInfo::Report(const STRING& url, bool present) const
{
    CTemplateMessageData2<STRING, STRING> paths(url, localPath);
    if (Verify(handler))
        (*handler)({}, present ? MSG_DOWNLOAD_OK : MSG_DOWNLOAD_FAILED, &paths);
}

} // namespace zarn

#pragma once

#include "Main/ResourceFramework/Loading/Manager/ResourceFileChecker.h"

namespace zarn {

/// Keeps the check of an image open until the file of its alpha map is there too.
class CImageFileChecker final : public CResourceFileChecker {
public:
    CImageFileChecker(CGlobalData* context, CGeneralID<2> imageID, const STRING& fullPath, const STRING& localPath,
                      HandlerRef handler, CResourceFileLoader* loader, const STRING& alphaMapName);
    ~CImageFileChecker() override;

    bool IsCheckingOtherResources(const STRING& path) override { return path == m_alphaMapName; }

private:
    Result CheckBody() override;
    Result AlphamapCompleted();

    STRING m_alphaMapName;
    CGeneralID<2> m_alphaImage; ///< Held from its request on.
};

} // namespace zarn

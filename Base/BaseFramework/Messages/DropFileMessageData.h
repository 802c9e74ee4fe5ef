#pragma once

#include "Base/BaseFramework/Messages/WindowMessageData.h"
#include "Base/BaseLibrary/Core/String.h"

#include <utility>
#include <vector>

namespace zarn {

/// The payload of MSG_DROP_FILES.
class CDropFileMessageData : public CWindowMessageData {
public:
    CDropFileMessageData() = default;
    CDropFileMessageData(const CWindowMessageData& input, std::vector<STRING> droppedPaths)
        : CWindowMessageData(input), paths(std::move(droppedPaths))
    {}

    std::unique_ptr<CMessageData> Clone() const override { return std::make_unique<CDropFileMessageData>(*this); }

    std::vector<STRING> paths;
};

} // namespace zarn

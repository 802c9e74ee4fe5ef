/*
 * Starts the application with a logic context in place of the graphic one, after filling in a
 * default number of loading threads.
 */
#include "Main/LogicFramework/LogicApplication.h"

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Streams/BinarySet.h"
#include "Main/LogicFramework/LogicGlobalData.h"

namespace zarn {

constexpr int32_t kLoadingThreads = 2;

void CLogicApplication::Initialize(CDataStorage* configuration)
{
    CDataStorage defaults;
    CDataStorage& settings = configuration ? *configuration : defaults;
    CBinarySet threads;
    threads << kLoadingThreads;
    // This writes into the caller's configuration when there is one.
    settings.InsertData("loadingThread", &threads, false);

    SetGlobalData(std::make_unique<CLogicGlobalData>(&settings));
    GetGlobalData()->MainInitialize();
}

} // namespace zarn

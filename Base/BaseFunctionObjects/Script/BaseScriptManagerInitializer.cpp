#include "Base/BaseFunctionObjects/Script/BaseScriptManagerInitializer.h"

#include "Base/BaseFramework/Messages/BinaryPacketMessageData.h"
#include "Base/BaseFramework/Messages/MessageID.h"
#include "Base/BaseFramework/Objects/FunctionObjectFactory.h"
#include "Base/BaseFramework/Objects/GlobalData.h"
#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseFramework/Objects/TimeManager.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseFunctionObjects/Script/GlueCall.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Stopwatch.h"
#include "Base/BaseLibrary/Files/File.h"
#include "Base/BaseLibrary/Streams/BinarySetForPacket.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>

namespace zarn {
namespace {

// Objects and messages

int GlueSetProperty(CGlueCall& call)
{
    const int kind = call.GetIntegerArgument(3);
    CDataStorage properties(call.GetGlobalData());
    if (!call.RequirePropertiesArgument(4, properties))
        return 0;

    const CDeletionPin pin;
    CBase* object = call.FindBase(1);
    if (!object)
        return 0;
    if (CFunctionObject* component = object->GetFO(kind))
        return call.Return(IsSucceeded(component->LoadProperty(&properties)));
    if (!call.GetBooleanArgument(5))
        return 0;

    CFunctionObjectFactory* factory = call.GetGlobalData()->GetFactory();
    if (!Verify(factory))
        return call.Return(false);
    const auto component = factory->CreateFunctionObject(object, kind, kind, &properties);
    return call.Return(component && component->GetOwner() == object);
}

int GlueFindObject(CGlueCall& call)
{
    const CMainManager* objects = call.GetMainManager();
    const CBase* object = objects ? objects->FindBase(CBaseName(call.GetStringArgument(1), false)) : nullptr;
    return object ? call.Return(object->GetID()) : 0;
}

int GlueSetInstanceName(CGlueCall& call)
{
    if (CBase* object = call.FindBase(1))
        object->SetInstanceName(CBaseName(call.GetStringArgument(3), false));
    return 0;
}

int GlueGetInstanceName(CGlueCall& call)
{
    const CBase* object = call.FindBase(1);
    return object ? call.Return(object->GetInstanceName(false)) : 0;
}

/// The sender is in the arguments 1 and 2, the target in 3 and 4, the delay in 7.
int Deliver(const CGlueCall& call, int message, CMessageData& data)
{
    if (!call.FindBase(3))
        return 0;
    if (const int delay = call.GetIntegerArgument(7); delay > 0)
        call.GetMainManager()->PostMessage(call.GetIDArgument(1), call.GetIDArgument(3), message, &data, delay);
    else
        call.GetMainManager()->SendMessage(call.GetIDArgument(1), call.GetIDArgument(3), message, &data);
    return 0;
}

int GlueSendMessage(CGlueCall& call)
{
    CTemplateMessageData<STRING> text(call.GetStringArgument(6));
    return Deliver(call, call.GetIntegerArgument(5), text);
}

int GlueSendStringMessage(CGlueCall& call)
{
    CTemplateMessageData2<STRING, STRING> nameAndValue(call.GetStringArgument(5), call.GetStringArgument(6));
    return Deliver(call, MSG_STRING, nameAndValue);
}

// The log

int GlueAssert(CGlueCall& call)
{
    const bool condition = call.GetBooleanArgument(1);
    if (!condition) {
        const STRING text = call.GetStringArgument(2);
        LogDebug("%s", text.c_str());
        if (call.GetBooleanValue("MODE_ASSERT"))
            text.PrintToMsgBox("Assert", nullptr);
    }
    return call.Return(condition);
}

int GlueEnableLog(CGlueCall& call)
{
    if (call.GetBooleanArgument(1))
        CLogger::Instance()->Enable();
    else
        CLogger::Instance()->Disable();
    return 0;
}

/// All three cipher functions report under the one name.
int GlueEncryptString(CGlueCall& /*call*/)
{
    LogDebug("GlueEncryptString - not supported for qe.");
    return 0;
}

// Time

int GlueSetContentsTime(CGlueCall& call)
{
    if (CTimeManager* clock = call.GetTimeManager(); Verify(clock))
        clock->SetContentsTime(call.GetFloatArgument(1));
    return 0;
}

int GlueSetTimeAverageCount(CGlueCall& call)
{
    if (CTimeManager* clock = call.GetTimeManager(); Verify(clock))
        clock->SetAverageCount(call.GetUnsignedArgument(1));
    return 0;
}

int GlueGetCurrentTime(CGlueCall& call)
{
    const CTimeManager* clock = call.GetTimeManager();
    const uint32_t time = call.GetBooleanArgument(2) || !clock ? CStopwatch::GetTime() : clock->GetElapsedTime();
    const int64_t unitInSeconds = call.GetIntegerArgument(1);
    return call.Return(unitInSeconds > 0 ? static_cast<uint32_t>(time / (unitInSeconds * 1000)) : time);
}

/// Gives the twelve fields of two dates to `measure`.
template <class Measure>
int ReturnDistance(CGlueCall& call, Measure measure)
{
    if (!Verify(call.GetTimeManager()))
        return 0;
    std::array<unsigned, 12> fields{};
    int index = 0;
    for (unsigned& field : fields)
        field = std::max(call.GetIntegerArgument(++index), 0);
    return call.Return(std::apply(measure, fields));
}

int GlueCalcLeftTime(CGlueCall& call)
{
    return ReturnDistance(call, CTimeManager::CalcLeftTime);
}

int GlueCalcLeftDay(CGlueCall& call)
{
    return ReturnDistance(call, CTimeManager::CalcLeftDay);
}

int GlueSleep(CGlueCall& call)
{
    if (const int milliseconds = call.GetIntegerArgument(1); milliseconds > 0)
        CClock::Current().Sleep(milliseconds);
    return 0;
}

// Packets

/// The packet of the payload in argument 1; null, with a log line, when that names none.
CBinarySet* FindPacket(const CGlueCall& call)
{
    const CBinaryPacketMessageData* payload = CBinaryPacketMessageData::FindLive(call.GetPointerArgument(1));
    CBinarySet* packet = payload ? payload->GetPacket() : nullptr;
    if (!Verify(packet))
        call.Fail("data is not a binary.");
    return packet;
}

template <class T>
int ReturnNextValue(CGlueCall& call)
{
    CBinarySet* packet = FindPacket(call);
    if (!packet)
        return 0;
    const T value = packet->Read<T>();
    return packet->IsWrongFormat() ? call.Fail("has wrong format.") : call.Return(value);
}

constexpr GlueFunction GlueGetInt32 = ReturnNextValue<int32_t>;
constexpr GlueFunction GlueGetInt16 = ReturnNextValue<int16_t>;
constexpr GlueFunction GlueGetInt8 = ReturnNextValue<uint8_t>;
constexpr GlueFunction GlueGetFloat = ReturnNextValue<float>;
constexpr GlueFunction GlueGetString = ReturnNextValue<STRING>;

int GlueGetBinary(CGlueCall& call)
{
    CBinarySet* packet = FindPacket(call);
    if (!packet)
        return 0;
    const auto length = packet->Read<uint32_t>();
    if (packet->IsWrongFormat())
        return call.Fail("has wrong format.1");
    const void* bytes = packet->ReadArray(length);
    return packet->IsWrongFormat() ? call.Fail("has wrong format.2") : call.Return(length, bytes);
}

int GlueGetBinaryBylstring(CGlueCall& call)
{
    CBinarySet* packet = FindPacket(call);
    if (!packet)
        return 0;
    const int length = call.GetIntegerArgument(2);
    if (length < 0)
        return call.Return(packet);
    if (length == 0)
        return call.Return("");

    const auto* bytes = reinterpret_cast<const char*>(packet->ReadArray(length));
    if (packet->IsWrongFormat())
        return call.Fail("has wrong format.2");
    return call.ReturnBytes({bytes, static_cast<size_t>(length)});
}

// Files

/// Creates a folder beside the calling script, and gives its path with a final '/'; empty on failure.
STRING GetUserDataPath(const CGlobalData* context, const STRING& relativePath)
{
    if (!context) {
        LogDebug("_GetUserDataPath - no pGData.");
        return {};
    }
    STRING path = (context->GetCurrentPath() + relativePath).ArrangePath();
    path.AppendStringAtLastIfNot("/");
    if (!Verify(CFile(path).CreateFullDirectory())) {
        LogDebug("_GetUserDataPath - can not create full directory.");
        return {};
    }
    return path;
}

int ReturnUserDataPath(CGlueCall& call, int nameIndex)
{
    const STRING path = GetUserDataPath(call.GetGlobalData(), call.GetStringArgument(nameIndex));
    return path.empty() ? 0 : call.Return(path);
}

int GlueGetUserDataPath(CGlueCall& call)
{
    return ReturnUserDataPath(call, 1);
}

/// On this platform every type of folder is the same place.
int GlueGetSpecificFolder(CGlueCall& call)
{
    constexpr unsigned kFolderTypeCount = 4;
    if (!Verify(call.GetUnsignedArgument(1) < kFolderTypeCount))
        return call.Fail("invalid folderType.");
    return ReturnUserDataPath(call, 2);
}

int GlueGetFileSize(CGlueCall& call)
{
    unsigned size = 0;
    _FILETIME time;
    return call.Return(CFile(call.GetStringArgument(1)).GetFileSizeAndWriteTime(size, time) ? size : 0);
}

int GlueDeleteFile(CGlueCall& call)
{
    const STRING path = call.GetStringArgument(1);
    return path.empty() ? call.Fail("filePath is null.") : call.Return(CFile(path).DeleteFile());
}

int GlueRemoveFolder(CGlueCall& call)
{
    const STRING path = call.GetStringArgument(1);
    return path.empty() ? call.Fail("filePath is null.") : call.Return(CFile::RemoveAllDirectory(path));
}

int GlueCopyFile(CGlueCall& call)
{
    const STRING source = call.GetStringArgument(1);
    const STRING destination = call.GetStringArgument(2);
    if (source.empty() || destination.empty())
        return call.Fail("srcPath or destPath is null.");
    if (!Verify(CFile(destination).CreateFullDirectory()))
        return call.Fail("can not create full directory.");
    return call.Return(CFile(source).CopyFile(destination, call.GetBooleanArgument(3)));
}

constexpr SGlueFunction kFunctions[] = {
    {"SetProperty", GlueSetProperty},
    {"FindObject", GlueFindObject},
    {"SendMessage", GlueSendMessage},
    {"SetInstanceName", GlueSetInstanceName},
    {"GetInstanceName", GlueGetInstanceName},
    {"SendStringMessage", GlueSendStringMessage},
    {"Assert", GlueAssert, GlueContext::Unused},
    {"SetContentsTime", GlueSetContentsTime},
    {"GetCurrentTime", GlueGetCurrentTime},
    {"GetInt32", GlueGetInt32, GlueContext::Unused},
    {"GetInt16", GlueGetInt16, GlueContext::Unused},
    {"GetInt8", GlueGetInt8, GlueContext::Unused},
    {"GetFloat", GlueGetFloat, GlueContext::Unused},
    {"GetString", GlueGetString, GlueContext::Unused},
    {"GetBinary", GlueGetBinary, GlueContext::Unused},
    {"GetBinaryBylstring", GlueGetBinaryBylstring, GlueContext::Unused},
    {"Sleep", GlueSleep, GlueContext::Unused},
    NotSupported("SetGlobalRegistry"),
    NotSupported("GetGlobalRegistry"),
    NotSupported("GetMACAddress"),
    {"InitAES", GlueEncryptString, GlueContext::Unused},
    {"EncryptString", GlueEncryptString, GlueContext::Unused},
    {"DecryptString", GlueEncryptString, GlueContext::Unused},
    {"GetFileSize", GlueGetFileSize, GlueContext::Unused},
    {"CalcLeftTime", GlueCalcLeftTime},
    {"CalcLeftDay", GlueCalcLeftDay},
    {"EnableLog", GlueEnableLog, GlueContext::Optional},
    {"GetUserDataPath", GlueGetUserDataPath},
    {"DeleteFile", GlueDeleteFile, GlueContext::Optional},
    {"GetSpecificFolder", GlueGetSpecificFolder},
    {"CopyFile", GlueCopyFile, GlueContext::Optional},
    {"RemoveFolder", GlueRemoveFolder, GlueContext::Optional},
    {"SetTimeAverageCount", GlueSetTimeAverageCount},
};

} // namespace

void CBaseScriptManagerInitializer::InitializeScriptManager(CScriptManager* manager)
{
    if (Verify(manager))
        manager->AddGlueFunctions(kFunctions);
}

} // namespace zarn

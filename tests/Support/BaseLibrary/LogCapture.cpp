/*
 * Puts itself in place of the current log sink and opens the logger, keeping the earlier state to
 * restore it. Writers on any thread append under the mutex, and the readers work on a copy taken
 * by Entries. Captures that overlap must end in reverse order, as each restores what it found.
 */
#include "tests/Support/BaseLibrary/LogCapture.h"

#include "Base/BaseLibrary/Core/Logger.h"

namespace zarn {

CLogCapture::CLogCapture()
{
    m_previousSink = desktop::SetLogSink(this);
    CLogger& logger = *CLogger::Instance();
    // Each exchange stores the open state and fetches the old one in a single step.
    m_previousMode = logger.m_mode.exchange(0);
    m_wasDisabled = logger.m_disabled.exchange(false);
    m_wasDisabledForGood = logger.m_disabledForGood.exchange(false);
}

CLogCapture::~CLogCapture()
{
    CLogger& logger = *CLogger::Instance();
    logger.m_mode = m_previousMode;
    logger.m_disabled = m_wasDisabled;
    logger.m_disabledForGood = m_wasDisabledForGood;
    desktop::SetLogSink(m_previousSink);
}

std::vector<CLogCapture::SEntry> CLogCapture::Entries() const
{
    const std::lock_guard lock(m_mutex);
    return m_entries;
}

std::string CLogCapture::Text() const
{
    std::string text;
    for (const SEntry& entry : Entries())
        text += entry.text;
    return text;
}

int CLogCapture::Count(std::string_view text) const
{
    int count = 0;
    for (const SEntry& entry : Entries())
        count += entry.text.find(text) != std::string::npos;
    return count;
}

void CLogCapture::Clear()
{
    const std::lock_guard lock(m_mutex);
    m_entries.clear();
}

void CLogCapture::Write(int priority, const char* tag, const char* text)
{
    const std::lock_guard lock(m_mutex);
    m_entries.push_back({priority, tag, text});
}

} // namespace zarn

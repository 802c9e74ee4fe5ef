/*
 * Keeps totals and bounds of numbers and points, and finds the most frequent of counted values.
 * CStatistics updates its sum and bounds on insertion until its limit makes it drop a value; the
 * bounds are then stale, and the next query for one rescans the deque.
 */
#include "Base/BaseLibrary/Math/Statistics.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"

#include <algorithm>
#include <limits>

namespace zarn {

void CStatistics::Insert(double value)
{
    // False for NaN as well as for infinities. Either would spoil m_sum for good, since infinity
    // minus infinity is NaN.
    if (!Verify(std::fabs(value) <= std::numeric_limits<float>::max()))
        return;

    m_values.push_back(value);
    m_sum += value;
    if (m_values.size() > m_maxCount) {
        m_sum -= m_values.front();
        m_values.pop_front();
        m_minMaxValid = false;
    } else if (m_values.size() == 1) {
        m_min = m_max = value;
        m_minMaxValid = true;
    } else {
        // On stale bounds this does no harm: the flag stays false, and the rescan replaces both.
        m_min = std::min(m_min, value);
        m_max = std::max(m_max, value);
    }
}

void CStatistics::Reset()
{
    m_values.clear();
    m_sum = 0.0;
    m_minMaxValid = false;
}

double CStatistics::GetAverage() const
{
    return m_values.empty() ? 0.0 : m_sum / static_cast<double>(m_values.size());
}

double CStatistics::GetMinValue() const
{
    CalcMinMax();
    return m_min;
}

double CStatistics::GetMaxValue() const
{
    CalcMinMax();
    return m_max;
}

void CStatistics::CalcMinMax() const
{
    if (m_minMaxValid)
        return;
    const auto [least, greatest] = std::minmax_element(m_values.begin(), m_values.end());
    m_min = m_values.empty() ? 0.0 : *least;
    m_max = m_values.empty() ? 0.0 : *greatest;
    m_minMaxValid = true;
}

void CVector3Statistics::Insert(const CVector3& point)
{
    // The first point replaces the zero bounds, or the origin would count as a point.
    m_min = m_count == 0 ? point : ComponentMin(m_min, point);
    m_max = m_count == 0 ? point : ComponentMax(m_max, point);
    m_sum += point;
    ++m_count;
}

CVector3 CVector3Statistics::GetAverageVector() const
{
    return m_count == 0 ? kZeroVector : m_sum / static_cast<float>(m_count);
}

uint32_t CGroupStatistics::GetMajorityValue() const
{
    if (!Verify(!m_occurrences.empty())) {
        LogDebug("CGroupStatistics::GetMajorityValue - no data.");
        return 0;
    }
    // The map runs in ascending order and max_element keeps the first of equals: if 3 and 7 both
    // occur twice, 3 wins.
    const auto rarer = [](const auto& a, const auto& b) { return a.second < b.second; };
    return std::max_element(m_occurrences.begin(), m_occurrences.end(), rarer)->first;
}

} // namespace zarn

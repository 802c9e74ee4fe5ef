#pragma once

#include "Base/BaseLibrary/Math/ClientVector.h"

#include <cstdint>
#include <deque>
#include <map>

namespace zarn {

/// The sum, average and bounds of a series of numbers, or of its most recent ones. All are 0 while it is empty.
class CStatistics {
public:
    static constexpr uint32_t kUnlimited = 0xFFFFFFFF;

    /// Refuses a value that a float cannot hold. Over the limit, each insertion drops one oldest value.
    void Insert(double value);
    void SetMaxCount(uint32_t count) { m_maxCount = count; }
    /// Keeps the limit.
    void Reset();

    uint32_t GetCount() const { return static_cast<uint32_t>(m_values.size()); }
    double GetSum() const { return m_sum; }
    double GetAverage() const;
    double GetMinValue() const;
    double GetMaxValue() const;

private:
    void CalcMinMax() const;

    std::deque<double> m_values;
    double m_sum = 0.0;
    uint32_t m_maxCount = kUnlimited;
    mutable double m_min = 0.0;
    mutable double m_max = 0.0;
    mutable bool m_minMaxValid = false;
};

/// The sum, average and bounds of points. All are zero while there are none.
class CVector3Statistics {
public:
    void Insert(const CVector3& point);
    void Reset() { *this = {}; }

    uint32_t GetCount() const { return m_count; }
    const CVector3& GetSumVector() const { return m_sum; }
    const CVector3& GetMinVector() const { return m_min; }
    const CVector3& GetMaxVector() const { return m_max; }
    CVector3 GetAverageVector() const;

private:
    uint32_t m_count = 0;
    CVector3 m_sum;
    CVector3 m_min;
    CVector3 m_max;
};

/// Counts how often each value occurs.
class CGroupStatistics {
public:
    void Insert(uint32_t value) { ++m_occurrences[value]; }
    void Reset() { m_occurrences.clear(); }

    /// The most frequent value, and the smallest of equally frequent ones.
    uint32_t GetMajorityValue() const;

private:
    std::map<uint32_t, uint32_t> m_occurrences;
};

} // namespace zarn

#pragma once

#include <QList>

#include <algorithm>
#include <chrono>
#include <cmath>

// A set of timings in milliseconds and the two figures the tables give.
class Samples
{
public:
    // Monotonic nanoseconds, the clock every timing here is read from.
    static qint64 now()
    {
        using namespace std::chrono;
        return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
    }

    void add(double value) { m_values.append(value); }

    double median() const
    {
        const QList<double> v = sorted();
        if (v.isEmpty())
            return NAN;
        const qsizetype n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    // Nearest rank: at least nine in ten samples are at or below it.
    double p90() const { return percentile(0.9); }
    // Nearest rank: at least one in ten samples is at or below it.
    double p10() const { return percentile(0.1); }

    // Nearest rank for a fraction between 0 and 1.
    double percentile(double fraction) const
    {
        const QList<double> v = sorted();
        if (v.isEmpty())
            return NAN;
        const auto rank = qsizetype(std::ceil(fraction * double(v.size())));
        return v[std::clamp<qsizetype>(rank, 1, v.size()) - 1];
    }

    qsizetype count() const { return m_values.size(); }

private:
    QList<double> sorted() const
    {
        QList<double> v = m_values;
        std::sort(v.begin(), v.end());
        return v;
    }

    QList<double> m_values;
};

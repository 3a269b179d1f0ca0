#pragma once

#include "core/RandomSource.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <QList>

namespace vork::test {

// A random source that returns the numbers it was given, in order; a draw
// beyond them fails the test. Seeds are recorded, not used.
class ScriptedRandom : public RandomSource
{
public:
    ScriptedRandom(std::initializer_list<double> values = {}) : m_values(values) {}

    // The uniform number for which oneTo(count) gives k.
    static double drawing(int k, int count) { return (k - 0.5) / count; }
    // Queues the numbers that make oneTo(count) give each of `ks` in turn.
    ScriptedRandom& thenDraw(std::initializer_list<int> ks, int count)
    {
        for (int k : ks)
            m_values << drawing(k, count);
        return *this;
    }

    void seed(quint64 value) override { m_seeds << value; }
    double uniform() override
    {
        if (m_values.isEmpty()) {
            ADD_FAILURE() << "More random draws than the test scripted";
            return 0.0;
        }
        return m_values.takeFirst();
    }

    const QList<quint64>& seeds() const { return m_seeds; }
    bool done() const { return m_values.isEmpty(); }

private:
    QList<double> m_values;
    QList<quint64> m_seeds;
};

} // namespace vork::test

#pragma once

#include <QRandomGenerator>
#include <QtGlobal>

namespace vork {

class Clock;

// Where the logic draws random numbers: random draft orders, random sounds.
// The program uses SystemRandomSource; tests script the draws.
class RandomSource
{
public:
    virtual ~RandomSource() = default;

    // Restarts the sequence: the same seed gives the same draws.
    virtual void seed(quint64 value) = 0;
    // A number in [0, 1), uniformly distributed.
    virtual double uniform() = 0;

    // A whole number from 1 to count (at least 1): the integer part of
    // count × uniform() + 1, the draw the draft order and the sounds make.
    int oneTo(int count);
};

// "Seed the random generator from the clock".
void seedFromClock(RandomSource& random, const Clock& clock);

class SystemRandomSource final : public RandomSource
{
public:
    // Seeded from the clock.
    explicit SystemRandomSource(const Clock& clock);
    explicit SystemRandomSource(quint64 seed);

    void seed(quint64 value) override;
    double uniform() override { return m_generator.generateDouble(); }

private:
    QRandomGenerator m_generator;
};

} // namespace vork

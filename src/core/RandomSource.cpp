#include "core/RandomSource.h"

#include "core/Clock.h"

#include <algorithm>
#include <cmath>

namespace vork {

int RandomSource::oneTo(int count)
{
    if (count <= 1)
        return 1;
    // A source that returns 1.0 (out of its contract) still gives the last number.
    const int k = static_cast<int>(std::floor(count * uniform())) + 1;
    return std::clamp(k, 1, count);
}

void seedFromClock(RandomSource& random, const Clock& clock)
{
    random.seed(static_cast<quint64>(clock.now().toMSecsSinceEpoch()));
}

SystemRandomSource::SystemRandomSource(const Clock& clock)
{
    seedFromClock(*this, clock);
}

SystemRandomSource::SystemRandomSource(quint64 value)
{
    seed(value);
}

void SystemRandomSource::seed(quint64 value)
{
    // Both halves of the seed count.
    const quint32 words[] = {static_cast<quint32>(value), static_cast<quint32>(value >> 32)};
    m_generator = QRandomGenerator(words, 2);
}

} // namespace vork

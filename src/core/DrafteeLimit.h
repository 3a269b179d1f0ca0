#pragma once

#include <QString>

namespace vork {

// A position's maximum number of draftees: a number, or unlimited ("U" as
// stored and typed). Read once where the limits are loaded.
class DrafteeLimit
{
public:
    constexpr DrafteeLimit() = default;
    static constexpr DrafteeLimit unlimitedLimit() { return DrafteeLimit(-1); }
    static constexpr DrafteeLimit of(int count) { return DrafteeLimit(count < 0 ? 0 : count); }
    // "U" in either case is unlimited; anything that is not a whole number
    // allows none, as the roster checks always read it.
    static DrafteeLimit parse(const QString& stored)
    {
        const QString text = stored.trimmed();
        if (text.compare(QLatin1String("U"), Qt::CaseInsensitive) == 0)
            return unlimitedLimit();
        return of(text.toInt());
    }

    constexpr bool unlimited() const { return m_count < 0; }
    // The number allowed; 0 when unlimited (callers test unlimited() first).
    constexpr int count() const { return unlimited() ? 0 : m_count; }
    // Whether the position may be drafted at all.
    constexpr bool allowsAny() const { return unlimited() || m_count > 0; }
    // Whether a team with `drafted` players there may take one more.
    constexpr bool allowsOneMore(int drafted) const { return unlimited() || drafted + 1 <= m_count; }
    QString text() const { return unlimited() ? QStringLiteral("U") : QString::number(m_count); }

    constexpr bool operator==(const DrafteeLimit&) const = default;

private:
    constexpr explicit DrafteeLimit(int count) : m_count(count) {}
    int m_count = 0;
};

} // namespace vork

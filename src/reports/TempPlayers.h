#pragma once

#include <QString>

namespace vork {

class Database;
struct League;

// The scratch copy of the season's players that the ranking reports print
// from: filled from Player info, then trimmed to what the report ranks.
class TempPlayers
{
public:
    explicit TempPlayers(League& league) : m_league(league) {}

    // "Projected Fantasy Points": how the list is cut.
    struct Projected
    {
        enum class By
        {
            All,
            Position,
            Team, // no top-N cut
        };
        enum class Sort
        {
            FantasyPoints,
            AdjustedPoints,
            Name, // no top-N cut
        };
        By by = By::All;
        Sort sort = Sort::FantasyPoints;
        int top = 999; // players overall, or at each position
        bool frozen = true;
        bool drafted = true;
        bool zeroPoints = true;
    };

    // Empties the table and fills it with the rows of the league's season.
    void fillSeason();
    // The season's rows as "Projected Fantasy Points" prints them.
    void fillProjected(const Projected& options);
    // The season's rows the Quick Reference Ranking prints: the best 32
    // quarterbacks, 60 running backs and receivers, 32 tight ends and
    // kickers, every defense, nothing the lists do not rank.
    void fillQuickReference();

    // Keeps the best `count` rows by `rankColumn` (of `position`, or of all
    // when empty) and every row tied with the last of them.
    void keepTop(const QString& rankColumn, int count, const QString& position = {});

private:
    Database& db() const;

    League& m_league;
};

} // namespace vork

#pragma once

#include <optional>
#include <QList>
#include <QString>

namespace vork {

class Database;
class Prompter;
struct League;

// The positions table as the Player Positions screen edits it, and the two
// league options that act on positions.
class PositionLimits
{
public:
    struct Row
    {
        qint64 id = 0;
        QString description, code;
        QString minDraftees, maxDraftees, minStarters, maxStarters; // as typed; max draftees may be "U"
    };

    explicit PositionLimits(Database& db) : m_db(db) {}

    // In sort order; without the TE row when tight ends are not used.
    QList<Row> rows(bool withoutTE) const;
    void write(const Row& row);

    // The key filter of "Max # can draft" (column 3) and the other numbers.
    static QString filterMaxDraftees(const QString& current, const QString& typed);

    struct Problem
    {
        int row;    // index into the rows given
        int column; // grid column for the cursor (2 or 4)
        QString message;
    };
    // Exit's row-by-row rules: empties become 0, unused positions lose their
    // minimums and starters, then the four checks. Rows are corrected in place
    // (and written) up to the first problem.
    std::optional<Problem> checkAndWrite(QList<Row>& rows);

    void setTightEndsAsReceivers(League& league, bool on);
    void setTeamQB(League& league, bool on);
    // Tight ends of the current season (the conversion asks only when > 0).
    int currentTightEnds() const;
    // Every season's tight ends become wide receivers.
    void convertTightEnds();
    // What the tight-end option asks for when the screen is left: with tight
    // ends in the current season, two questions; Yes to both converts every
    // season's tight ends, No to either turns the option off again (the TE
    // limits stay 0). Nothing happens while the option is off.
    void carryOutTightEndOption(League& league, Prompter& prompter);

private:
    Database& m_db;
};

} // namespace vork

#pragma once

#include <optional>
#include <QString>
#include <utility>

namespace vork {

class BulkStatement;
class Database;
class Progress;
class Prompter;
struct League;

// UpdateFantasyPoints: scores every Player info row, refreshes bye weeks and
// sort keys, sets the position baselines when they are computed, and then
// the adjusted fantasy points. Each pass runs in one transaction; Cancel or a
// missing scoring row rolls the open pass back.
class FantasyPointUpdate
{
public:
    struct Options
    {
        int currentYear = 0; // the league's season; 0 reads the one the database stores
        bool teamQB = false;
        bool dontUseTE = false;
        int fpbCalc = 1; // 1 computed baselines, 2 user defined
    };
    enum class Outcome
    {
        Completed,
        Cancelled,
        Failed
    };

    FantasyPointUpdate(Database& db, Options options, Prompter& prompter, Progress& progress);
    static Options optionsOf(const League& league);

    Outcome run();
    qint64 rowsProcessed() const { return m_rows; }

private:
    Outcome passOne();
    void baselines();
    Outcome passTwo();
    Outcome abandon(const QString& message, Outcome outcome = Outcome::Failed);
    // Why a pass's row function stopped it: the message and the outcome.
    using Stop = std::optional<std::pair<QString, Outcome>>;
    // Runs one pass's UPDATE in its own transaction.
    Outcome runPass(BulkStatement& update, const Stop& stopped);

    Database& m_db;
    Options m_options;
    Prompter& m_prompter;
    Progress& m_progress;
    qint64 m_rows = 0;
};

} // namespace vork

#pragma once

#include <QString>

namespace vork {

class Database;

// The league a new install folder comes with, so that a first-time user can
// open a league and start a draft at once: twelve teams with owners, four of
// them computer-controlled, a switchback order of sixteen rounds at ninety
// seconds a pick, and the players scored under the league's scoring system.
class SampleLeague
{
public:
    static constexpr int kRounds = 16;
    static constexpr int kSecondsPerPick = 90;
    static QString name() { return QStringLiteral("Sample"); }
    static QString fileName() { return name() + QStringLiteral(".vrk"); }

    struct Team
    {
        const char* name;
        const char* owner;
        bool computer;
    };
    // In draft position order.
    static const Team kTeams[12];

    // Turns a freshly created league (a cleared copy of the master) into the
    // sample: its teams, its draft order and its fantasy points.
    static void fill(Database& db);
    // Creates NAME.vrk in the install folder as the sample league, built
    // aside and moved into place only when complete; an existing file of
    // that name is replaced, so callers decide whether one may be.
    // `season` chooses the master; 0, the newest installed.
    static void create(const QString& installPath, const QString& name, int season = 0);
};

} // namespace vork

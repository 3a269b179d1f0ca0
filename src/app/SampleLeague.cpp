#include "app/SampleLeague.h"

#include "app/LeagueCreator.h"
#include "base/League.h"
#include "base/Progress.h"
#include "base/Prompter.h"
#include "core/RandomSource.h"
#include "db/Database.h"
#include "draft/DraftOrder.h"
#include "league/FantasyTeams.h"
#include "league/LeagueSettings.h"
#include "scoring/FantasyPointUpdate.h"

namespace vork {

// Computer owners sit between human ones, so that the first pick is a
// person's and the computer's picks show up early in the draft.
const SampleLeague::Team SampleLeague::kTeams[12] = {
    {"Harbor Hawks", "Dana Whitfield", false},       {"Prairie Thunder", "Marcus Bell", false},
    {"Iron Range Miners", "Walt Jurgens", true},     {"Bayou Gators", "Lena Fontaine", false},
    {"Summit Yetis", "Greg Olander", false},         {"Canyon Coyotes", "Sofia Reyes", true},
    {"Lakeside Loons", "Priya Raman", false},        {"Motor City Mufflers", "Tom Kowalski", false},
    {"Desert Scorpions", "Ken Matsuda", true},       {"Timberline Elk", "Jenna Albright", false},
    {"Gulf Coast Pelicans", "Ray Dominguez", false}, {"Northern Lights", "Ingrid Solberg", true},
};

namespace {

// The update runs unattended; what it would have told the user becomes the
// error that stops the sample being made.
class KeepMessages : public Prompter
{
public:
    Answer show(const Message& message) override
    {
        m_messages << message.text;
        return message.buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    void beep() override {}
    QString messages() const { return m_messages.join(QLatin1Char('\n')); }

private:
    QStringList m_messages;
};

class NoProgress : public Progress
{
public:
    void begin(const QString&, const QString&, const QString&) override {}
    void setPercent(int) override {}
};

} // namespace

void SampleLeague::fill(Database& db)
{
    League league;
    loadProgramValues(db, league);
    Transaction transaction(db);
    FantasyTeams teams(db);
    DraftOrder order(db);
    int position = 0;
    for (const Team& sample : kTeams) {
        FantasyTeams::Team team = FantasyTeams::defaults(league.dontUseTE);
        team[QStringLiteral("Team name")] = QString::fromUtf8(sample.name);
        team[QStringLiteral("owner")] = QString::fromUtf8(sample.owner);
        team[QStringLiteral("computer")] = sample.computer;
        QString refusal;
        if (teams.save(team, true, {}, &refusal) != FantasyTeams::SaveResult::Saved)
            throw DbError(EngineError::OtherBase, refusal);
        order.setDraftPosition(QString::fromUtf8(sample.name), ++position);
    }
    // A switchback order draws nothing; the source is only asked for by the signature.
    SystemRandomSource random(1);
    order.build(OrderKind::Switchback, kRounds, kSecondsPerPick, random);
    transaction.commit();

    KeepMessages prompter;
    NoProgress progress;
    FantasyPointUpdate update(db, FantasyPointUpdate::optionsOf(league), prompter, progress);
    if (update.run() != FantasyPointUpdate::Outcome::Completed)
        throw DbError(EngineError::OtherBase, prompter.messages());
}

void SampleLeague::create(const QString& installPath, const QString& name, int season)
{
    LeagueCreator(installPath, season).createFile(name, &SampleLeague::fill);
}

} // namespace vork

#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace vork {

// Turns the NFL season tables (teams, offense, kickers, team defense) into the
// seed files of the master database: nfl_team_names.csv and player_info.csv.
class NflConverter
{
public:
    using Row = QMap<QString, QString>; // column name as the league table spells it -> value

    // Reads every input file of the folder, found by name pattern (teams_YYYY.csv,
    // offense_season_*.csv, kicker_season_*.csv, team_defense_season_*.csv,
    // team_defense_games_*.csv); throws DbError when one is missing or ambiguous.
    // The teams file's year is the current season: its bye weeks are used.
    void load(const QString& nflDir);

    int currentSeason() const { return m_currentSeason; }
    // One row per team: the seed columns, and "conference" and "division"
    // mended where the table has them wrong or missing. Only the converter
    // carries the last two; the league's team table has no column for them.
    QList<Row> teams() const { return m_teams; }
    QList<Row> players() const; // sorted: newest season first, then position, name

    static const QStringList& teamColumns();
    static const QStringList& playerColumns();
    // The next season's bye weeks (code -> week) when the teams file has
    // them (bye_week_<season + 1>); a new season's league takes them.
    QMap<QString, int> nextSeasonByes() const { return m_nextByes; }
    // Writes both seed files into the folder, and nflbyes<season + 1>.csv
    // when the next season's bye weeks are known.
    void writeSeeds(const QString& seedDir) const;

private:
    struct Team
    {
        QString code, name, city, nickname, conference, division;
        int bye = 0;
    };
    struct Person
    {
        QString id, first, last, position;
    };

    void loadTeams(const QString& path);
    void loadOffense(const QString& path);
    void loadKickers(const QString& path);
    void loadDefense(const QString& seasonPath, const QString& gamesPath);
    void addTeamQuarterbacks();
    void resolveSharedNames();
    void rankDepthCharts();
    qsizetype rowOf(const QString& personId, const QString& season) const;
    QString teamCode(const QString& anyCode) const;
    QString lastTeam(const QString& teams) const;

    int m_currentSeason = 0;
    QSet<QString> m_seasonsWithStarts; // seasons whose offense lines give games started
    QList<Row> m_teams;
    QMap<QString, int> m_nextByes;
    QMap<QString, Team> m_teamByCode;
    QMap<QString, QString> m_codeMap; // any data set's code -> 2006 code
    QList<Row> m_rows;
    QList<QString> m_rowPerson; // person id per row of m_rows (empty for team rows)
    QMap<QString, Person> m_persons;
};

} // namespace vork

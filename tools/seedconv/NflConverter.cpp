/*
 * Turns a folder of NFL season tables (CSV) into seed CSV files: team names, one row per player
 * and season, and next season's bye weeks. load() finds each table by file-name pattern and reads
 * the teams table first, because the season comes from its file name and its alias columns build
 * the code map that resolves every later team reference. Offense and kicker lines then fill
 * m_rows, with m_rowPerson holding each row's player id at the same index. After that, shared
 * names are told apart, depth charts are ranked, and team QB units and team defense rows are added
 * without a player id. writeSeeds writes the tables, with players sorted by season, position and
 * name.
 */
#include "NflConverter.h"

#include "db/Csv.h"
#include "db/DbError.h"
#include "db/Positions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

namespace vork {

namespace {

// A table read with its header: column name -> value, one map per line.
QList<QMap<QString, QString>> readTable(const QString& path)
{
    // The first line is the header and every later line is data. A header-only file gives no rows,
    // because the loop starts at index 1.
    const QList<QStringList> lines = Csv::readFile(path);
    QList<QMap<QString, QString>> rows;
    if (lines.isEmpty())
        return rows;
    const QStringList& header = lines.first();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QMap<QString, QString> row;
        // A short line leaves its trailing columns out of the map, so value() returns an empty
        // string for them. Fields beyond the header are dropped. If two header names repeat, the
        // later column wins.
        for (qsizetype c = 0; c < header.size() && c < lines.at(i).size(); ++c)
            row.insert(header.at(c), lines.at(i).at(c));
        rows << row;
    }
    return rows;
}

// "30.0" -> "30"; empty stays empty.
QString whole(const QString& value)
{
    if (value.trimmed().isEmpty())
        return {};
    // Text that is not a number comes back empty, like a blank cell. llround rounds halves away
    // from zero, so "2.5" gives "3".
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? QString::number(static_cast<long long>(std::llround(number))) : QString();
}

// A blank or non-numeric cell gives 0, because toInt fails on the empty string that whole()
// returns.
int wholeInt(const QString& value)
{
    return whole(value).toInt();
}

// "LaDainian Tomlinson" -> first "LaDainian", last "Tomlinson"; "Brian St. Pierre" -> "Brian", "St. Pierre".
std::pair<QString, QString> splitName(const QString& fullName)
{
    // simplified() collapses runs of spaces first. A one-word name becomes the last name, with an
    // empty first name.
    const QString name = fullName.simplified();
    const qsizetype space = name.indexOf(QLatin1Char(' '));
    if (space < 0)
        return {QString(), name};
    return {name.left(space), name.mid(space + 1)};
}

bool isOffensePosition(const QString& pos)
{
    // Only these four count as offense; any other pfr_pos value is treated as unknown by
    // loadOffense.
    return pos == u"QB" || pos == u"RB" || pos == u"WR" || pos == u"TE";
}

// RB 2, WR 3, and 1 for every other position, kickers included.
int starterSlots(const QString& pos)
{
    if (pos == u"RB")
        return 2;
    if (pos == u"WR")
        return 3;
    return 1;
}

// A season's points under the common standard scoring the seed's league
// starts with: tells which of two namesakes is better known, and ranks the
// depth chart of a season without games started.
double standardPoints(const QMap<QString, QString>& row)
{
    // A missing column reads as empty and scores 0, so names must match the row keys exactly, case
    // included. For example, 250 passing yards, 2 TDs and 1 interception give 10 + 8 - 2 = 16.
    const auto stat = [&row](const char* column) {
        return row.value(QString::fromLatin1(column)).toDouble();
    };
    return stat("Passing Yards") / 25 + 4 * stat("Passing TDs") - 2 * stat("Interceptions") +
           (stat("rushing yards") + stat("receiving yards")) / 10 +
           6 * (stat("rushing TDs") + stat("receiving TDs")) +
           2 * (stat("passing two-point conversions") + stat("rushing two-point conversions") +
                stat("receiving two-point conversions")) +
           3 * (stat("FG17-29") + stat("FG30-39")) + 4 * stat("FG40-49") + 5 * stat("FG50-99") +
           stat("extra points");
}

// Columns that addTeamQuarterbacks adds up over a team's quarterbacks in a season; receiving and
// kicking columns are not summed.
const QStringList kTeamQbSums{
    QStringLiteral("Passing Attempts"), QStringLiteral("Passing Completions"),
    QStringLiteral("Passing Yards"),    QStringLiteral("Interceptions"),
    QStringLiteral("Passing TDs"),      QStringLiteral("passing two-point conversions"),
    QStringLiteral("rushing attempts"), QStringLiteral("rushing yards"),
    QStringLiteral("rushing TDs"),      QStringLiteral("rushing two-point conversions")};

// The one file of the folder matching a name pattern: the folders differ in
// the years their names carry.
QString findTable(const QDir& dir, const QString& pattern)
{
    // Wildcard match on file names only. Exactly one match is required, so a second season's file
    // in the same folder stops the load instead of one being picked.
    const QStringList names = dir.entryList({pattern}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        throw DbError(EngineError::FileNotFound,
                      QStringLiteral("No %1 in %2").arg(pattern, QDir::toNativeSeparators(dir.path())));
    if (names.size() > 1)
        throw DbError(EngineError::OtherBase, QStringLiteral("More than one %1 in %2: %3")
                                                  .arg(pattern, QDir::toNativeSeparators(dir.path()),
                                                       names.join(QStringLiteral(", "))));
    return dir.filePath(names.first());
}

// Divisions the teams table leaves empty. The conference then follows from
// the division's name ("NFC West"), as it does wherever the table's own
// conference disagrees with its division.
const QMap<QString, QString>& knownDivisions()
{
    // Keyed by team code and read only when the table's division cell is blank.
    static const QMap<QString, QString> divisions{{QStringLiteral("STL"), QStringLiteral("NFC West")}};
    return divisions;
}

} // namespace

// Column order of the team seed file. Team rows also carry conference and division, which this
// list leaves out of the file.
const QStringList& NflConverter::teamColumns()
{
    static const QStringList columns{QStringLiteral("NFL Team Code"), QStringLiteral("NFL Team Name"),
                                     QStringLiteral("bye week")};
    return columns;
}

// Order of the player seed file's columns. load() also treats the span from "Passing Attempts" up
// to, but not including, "bye week" as stat columns, so a column inserted inside that span gets
// zero-filled.
const QStringList& NflConverter::playerColumns()
{
    static const QStringList columns{QStringLiteral("Last Name"),
                                     QStringLiteral("First Name"),
                                     QStringLiteral("Year"),
                                     QStringLiteral("NFL Team"),
                                     QStringLiteral("Position"),
                                     QStringLiteral("player situation"),
                                     QStringLiteral("Player Age"),
                                     QStringLiteral("Games"),
                                     QStringLiteral("Passing Attempts"),
                                     QStringLiteral("Passing Completions"),
                                     QStringLiteral("Passing Yards"),
                                     QStringLiteral("Interceptions"),
                                     QStringLiteral("Passing TDs"),
                                     QStringLiteral("passing two-point conversions"),
                                     QStringLiteral("rushing attempts"),
                                     QStringLiteral("rushing yards"),
                                     QStringLiteral("rushing TDs"),
                                     QStringLiteral("rushing two-point conversions"),
                                     QStringLiteral("receiving completions"),
                                     QStringLiteral("receiving yards"),
                                     QStringLiteral("receiving TDs"),
                                     QStringLiteral("receiving two-point conversions"),
                                     QStringLiteral("extra points"),
                                     QStringLiteral("extra point attempts"),
                                     QStringLiteral("FG17-29"),
                                     QStringLiteral("FG30-39"),
                                     QStringLiteral("FG40-49"),
                                     QStringLiteral("FG50-99"),
                                     QStringLiteral("fields goals"),
                                     QStringLiteral("field goal attempts"),
                                     QStringLiteral("bye week"),
                                     QStringLiteral("sort key")};
    return columns;
}

void NflConverter::load(const QString& nflDir)
{
    const QDir dir(nflDir);
    const QString teamsFile = findTable(dir, QStringLiteral("teams_[0-9][0-9][0-9][0-9].csv"));
    // completeBaseName drops ".csv", and mid(6) skips "teams_", leaving the four digits the
    // pattern requires. This must run before loadTeams, which builds the bye column names from it.
    m_currentSeason = QFileInfo(teamsFile).completeBaseName().mid(6).toInt();
    loadTeams(teamsFile);
    // Offense goes before kickers because loadKickers merges kicking stats into a player's
    // existing offense row for the same season.
    loadOffense(findTable(dir, QStringLiteral("offense_season_*.csv")));
    loadKickers(findTable(dir, QStringLiteral("kicker_season_*.csv")));
    // Names need every person row, and ranking runs before the team QB and defense rows exist, so
    // those later rows keep the "1" they are given.
    resolveSharedNames();
    rankDepthCharts();
    addTeamQuarterbacks();
    loadDefense(findTable(dir, QStringLiteral("team_defense_season_*.csv")),
                findTable(dir, QStringLiteral("team_defense_games_*.csv")));
    // mid(start, count) with count = index("bye week") - index("Passing Attempts") = 30 - 8 = 22
    // columns, from Passing Attempts through field goal attempts.
    const QStringList statColumns =
        playerColumns().mid(playerColumns().indexOf(QStringLiteral("Passing Attempts")),
                            playerColumns().indexOf(QStringLiteral("bye week")) -
                                playerColumns().indexOf(QStringLiteral("Passing Attempts")));
    for (Row& row : m_rows) {
        for (const QString& column : statColumns) {
            // Offense rows have no kicking columns and kicker rows have no offense columns; a
            // blank stat is written as "0" rather than left empty.
            if (row.value(column).isEmpty())
                row[column] = QStringLiteral("0");
        }
        // Taken from the team entry of the row's own team code, so players share their team's bye.
        row[QStringLiteral("bye week")] =
            QString::number(m_teamByCode.value(row.value(QStringLiteral("NFL Team"))).bye);
        // The position's index from positionIndex, stored as text.
        row[QStringLiteral("sort key")] =
            QString::number(positionIndex(row.value(QStringLiteral("Position"))));
    }
}

QString NflConverter::teamCode(const QString& anyCode) const
{
    // Any alias code registered by loadTeams maps to the team's main code. An unknown code gives
    // an empty string, which callers treat as "skip this line".
    return m_codeMap.value(anyCode.trimmed());
}

QString NflConverter::lastTeam(const QString& teams) const
{
    // A player traded in season carries every team, in the order he played for them.
    const QStringList codes = teams.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    return codes.isEmpty() ? QString() : teamCode(codes.last());
}

void NflConverter::loadTeams(const QString& path)
{
    for (const auto& line : readTable(path)) {
        Team team;
        team.code = line.value(QStringLiteral("code"));
        team.name = line.value(QStringLiteral("full_name"));
        team.nickname = line.value(QStringLiteral("nickname"));
        // The city is the full name minus a trailing " nickname". If the full name does not end
        // that way, the whole name is used as the city.
        team.city = team.name.endsWith(QLatin1Char(' ') + team.nickname)
                        ? team.name.left(team.name.size() - team.nickname.size() - 1)
                        : team.name;
        const QString byeColumn = QStringLiteral("bye_week_%1").arg(m_currentSeason);
        // A line too short to reach the bye column also fails here, instead of reading as bye 0.
        if (!line.contains(byeColumn))
            throw DbError(EngineError::OtherBase, QStringLiteral("No %1 column in %2").arg(byeColumn, path));
        team.bye = line.value(byeColumn).toInt();
        // Next season's bye is kept only when present; it feeds the nflbyes file written by
        // writeSeeds.
        if (const QString next = line.value(QStringLiteral("bye_week_%1").arg(m_currentSeason + 1));
            !next.isEmpty())
            m_nextByes.insert(team.code, next.toInt());
        team.division = line.value(QStringLiteral("division")).simplified();
        if (team.division.isEmpty())
            team.division = knownDivisions().value(team.code);
        // The conference is the first word of the division, so "NFC West" gives "NFC". The table's
        // conference column is read only when no division is known.
        team.conference = team.division.isEmpty() ? line.value(QStringLiteral("conference")).trimmed()
                                                  : team.division.section(QLatin1Char(' '), 0, 0);
        m_teamByCode.insert(team.code, team);
        // The main code maps to itself, and each non-empty alias maps to it too. An alias repeated
        // on a later line is overwritten by that line's team.
        for (const char* column : {"code", "nflverse_code", "pfr_fantasy_code", "spreadspoke_team_id"}) {
            const QString code = line.value(QString::fromLatin1(column));
            if (!code.isEmpty())
                m_codeMap.insert(code, team.code);
        }
        m_teams << Row{{QStringLiteral("NFL Team Code"), team.code},
                       {QStringLiteral("NFL Team Name"), team.name},
                       {QStringLiteral("bye week"), QString::number(team.bye)},
                       {QStringLiteral("conference"), team.conference},
                       {QStringLiteral("division"), team.division}};
    }
    // An empty teams table would leave every team lookup empty, so it is rejected.
    if (m_teams.isEmpty())
        throw DbError(EngineError::FileNotFound, QStringLiteral("No teams in ") + path);
}

void NflConverter::loadOffense(const QString& path)
{
    // Two passes. The first gathers, per player id, a name, an offense position and an age anchor,
    // plus the seasons in which any line has games started. The second builds the rows using those
    // fallbacks.
    const auto lines = readTable(path);
    // A line without the full name or position borrows them from the same
    // player's other seasons.
    QMap<QString, QString> nameOf, posOf;
    // insert() overwrites, so the last line in file order that carries an age becomes the anchor.
    QMap<QString, std::pair<int, int>> ageAt; // id -> (season, age)
    for (const auto& line : lines) {
        const QString id = line.value(QStringLiteral("player_id"));
        if (!line.value(QStringLiteral("pfr_player")).isEmpty())
            nameOf.insert(id, line.value(QStringLiteral("pfr_player")));
        if (isOffensePosition(line.value(QStringLiteral("pfr_pos"))))
            posOf.insert(id, line.value(QStringLiteral("pfr_pos")));
        if (!line.value(QStringLiteral("pfr_gs")).trimmed().isEmpty())
            m_seasonsWithStarts.insert(line.value(QStringLiteral("season")));
        if (!whole(line.value(QStringLiteral("pfr_age"))).isEmpty())
            ageAt.insert(id, {line.value(QStringLiteral("season")).toInt(),
                              wholeInt(line.value(QStringLiteral("pfr_age")))});
    }
    for (const auto& line : lines) {
        const QString id = line.value(QStringLiteral("player_id"));
        QString position = line.value(QStringLiteral("pfr_pos"));
        // A line whose position is blank or not one of the four offense positions takes the
        // player's position from his other seasons.
        if (!isOffensePosition(position))
            position = posOf.value(id);
        const QString fullName = line.value(QStringLiteral("pfr_player")).isEmpty()
                                     ? nameOf.value(id)
                                     : line.value(QStringLiteral("pfr_player"));
        const QString team = lastTeam(line.value(QStringLiteral("teams")));
        // Lines still lacking a position, a name or a known team produce no row and no Person.
        if (position.isEmpty() || fullName.isEmpty() || team.isEmpty())
            continue;
        const int season = line.value(QStringLiteral("season")).toInt();
        QString age = whole(line.value(QStringLiteral("pfr_age")));
        if (age.isEmpty() && ageAt.contains(id))
            age = QString::number(ageAt.value(id).second + season - ageAt.value(id).first);
        QString games = whole(line.value(QStringLiteral("pfr_g")));
        if (games.isEmpty())
            games = whole(line.value(QStringLiteral("games_with_stats")));

        Row row;
        row[QStringLiteral("Year")] = QString::number(season);
        row[QStringLiteral("NFL Team")] = team;
        row[QStringLiteral("Position")] = position;
        row[QStringLiteral("Player Age")] = age;
        row[QStringLiteral("Games")] = games;
        // "games started" is not a seed column; it only feeds rankDepthCharts and is left out of
        // the written file.
        row[QStringLiteral("games started")] = whole(line.value(QStringLiteral("pfr_gs")));
        const QList<std::pair<const char*, const char*>> stats{
            {"Passing Attempts", "attempts"},
            {"Passing Completions", "completions"},
            {"Passing Yards", "passing_yards"},
            {"Interceptions", "interceptions"},
            {"Passing TDs", "passing_tds"},
            {"passing two-point conversions", "passing_2pt_conversions"},
            {"rushing attempts", "carries"},
            {"rushing yards", "rushing_yards"},
            {"rushing TDs", "rushing_tds"},
            {"rushing two-point conversions", "rushing_2pt_conversions"},
            {"receiving completions", "receptions"},
            {"receiving yards", "receiving_yards"},
            {"receiving TDs", "receiving_tds"},
            {"receiving two-point conversions", "receiving_2pt_conversions"}};
        for (const auto& [column, source] : stats)
            row[QString::fromLatin1(column)] =
                QString::number(wholeInt(line.value(QString::fromLatin1(source))));

        // The Person is created or updated for each line, so the last line processed sets the name
        // and position. m_rows and m_rowPerson grow together, and every later loop relies on index
        // i meaning the same row in both.
        Person& person = m_persons[id];
        person.id = id;
        std::tie(person.first, person.last) = splitName(fullName);
        person.position = position;
        m_rows << row;
        m_rowPerson << id;
    }
}

// Linear scan for the first row of this player whose Year text equals season exactly; returns -1
// if there is none.
qsizetype NflConverter::rowOf(const QString& personId, const QString& season) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rowPerson.at(i) == personId && m_rows.at(i).value(QStringLiteral("Year")) == season)
            return i;
    }
    return -1;
}

void NflConverter::loadKickers(const QString& path)
{
    for (const auto& line : readTable(path)) {
        const QString team = lastTeam(line.value(QStringLiteral("teams")));
        // Lines whose team codes cannot be resolved are skipped.
        if (team.isEmpty())
            continue;
        const QString id = line.value(QStringLiteral("player_id"));
        Row row;
        // Year keeps the season text as given.
        row[QStringLiteral("Year")] = line.value(QStringLiteral("season"));
        row[QStringLiteral("NFL Team")] = team;
        row[QStringLiteral("Position")] = QStringLiteral("K");
        row[QStringLiteral("Games")] = whole(line.value(QStringLiteral("games_with_kicks")));
        const QList<std::pair<const char*, const char*>> stats{
            {"FG17-29", "fg_made_17_29"}, {"FG30-39", "fg_made_30_39"},
            {"FG40-49", "fg_made_40_49"}, {"FG50-99", "fg_made_50p"},
            {"fields goals", "fg_made"},  {"field goal attempts", "fg_att"},
            {"extra points", "pat_made"}, {"extra point attempts", "pat_att"}};
        for (const auto& [column, source] : stats)
            row[QString::fromLatin1(column)] =
                QString::number(wholeInt(line.value(QString::fromLatin1(source))));
        // A position player who also kicked that season keeps one row with both.
        const qsizetype existing = rowOf(id, row.value(QStringLiteral("Year")));
        // On a merge, only the kicking columns are copied over. The row keeps the player's offense
        // position, games and name, and no new Person is registered.
        if (existing >= 0) {
            for (const auto& [column, source] : stats)
                m_rows[existing][QString::fromLatin1(column)] = row.value(QString::fromLatin1(column));
            continue;
        }
        // Kickers have no games-started figure; attempts decide the depth chart.
        row[QStringLiteral("games started")] = row.value(QStringLiteral("field goal attempts"));

        Person& person = m_persons[id];
        person.id = id;
        // The name comes from this line's player_name, and the Person's position becomes K.
        std::tie(person.first, person.last) = splitName(line.value(QStringLiteral("player_name")));
        person.position = QStringLiteral("K");
        m_rows << row;
        m_rowPerson << id;
    }
}

void NflConverter::resolveSharedNames()
{
    // Two players may share a name; the better known keeps it, the other is
    // told apart by the team of his latest season. Better known is more
    // fantasy points over all his seasons: a backup who lasts many seasons
    // has more games than a starter, not more fame.
    QMap<QString, double> careerPoints;
    // Career points per player id, summed over all his rows, including kicking merged into a
    // position player's row.
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        careerPoints[m_rowPerson.at(i)] += standardPoints(m_rows.at(i));
    QMap<QString, QStringList> idsByName;
    for (const Person& person : std::as_const(m_persons))
        idsByName[(person.last + QLatin1Char(',') + person.first).toLower()] << person.id;
    QMap<QString, QString> latestTeam;
    QMap<QString, int> latestSeason;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const int season = m_rows.at(i).value(QStringLiteral("Year")).toInt();
        // With >=, a later row for the same season replaces the team. A player with no earlier row
        // starts from the default season 0.
        if (season >= latestSeason.value(m_rowPerson.at(i))) {
            latestSeason[m_rowPerson.at(i)] = season;
            latestTeam[m_rowPerson.at(i)] = m_rows.at(i).value(QStringLiteral("NFL Team"));
        }
    }
    for (QStringList ids : std::as_const(idsByName)) {
        if (ids.size() < 2)
            continue;
        // Most career points first; equal points fall back to id order, so the same input always
        // keeps the same name.
        std::sort(ids.begin(), ids.end(), [&careerPoints](const QString& a, const QString& b) {
            return careerPoints.value(a) != careerPoints.value(b)
                       ? careerPoints.value(a) > careerPoints.value(b)
                       : a < b;
        });
        // Everyone after the first gets his latest team appended to his first name. For two
        // players named "John Smith", the one with fewer points becomes "John (XYZ)", where XYZ is
        // his latest team code.
        for (qsizetype i = 1; i < ids.size(); ++i) {
            Person& person = m_persons[ids.at(i)];
            person.first += QStringLiteral(" (%1)").arg(latestTeam.value(person.id));
        }
    }
    // Names are copied from the Persons into every row, so any later change to a Person needs this
    // pass again to reach the rows.
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const Person& person = m_persons.value(m_rowPerson.at(i));
        m_rows[i][QStringLiteral("First Name")] = person.first;
        m_rows[i][QStringLiteral("Last Name")] = person.last;
    }
}

void NflConverter::rankDepthCharts()
{
    // Within season, team and position: starters by games started, the rest
    // "bk". A season without games started ranks by production instead: the
    // standard points, then games; nobody without points starts. Kickers rank
    // by field goal attempts in every season.
    QMap<QString, QList<qsizetype>> groups;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows.at(i);
        // The group key is "season|team|position"; each group is ranked on its own.
        groups[row.value(QStringLiteral("Year")) + QLatin1Char('|') + row.value(QStringLiteral("NFL Team")) +
               QLatin1Char('|') + row.value(QStringLiteral("Position"))]
            << i;
    }
    for (QList<qsizetype> members : std::as_const(groups)) {
        const Row& first = m_rows.at(members.first());
        // Kickers always rank by their "games started", which is their field goal attempts. Other
        // positions use games started only in seasons listed in m_seasonsWithStarts.
        const bool byStarts = first.value(QStringLiteral("Position")) == u"K" ||
                              m_seasonsWithStarts.contains(first.value(QStringLiteral("Year")));
        const auto measure = [this, byStarts](qsizetype i) {
            return byStarts ? m_rows.at(i).value(QStringLiteral("games started")).toDouble()
                            : standardPoints(m_rows.at(i));
        };
        // Sorted by measure from highest to lowest, then by games played. Full ties keep load
        // order because the sort is stable.
        std::stable_sort(members.begin(), members.end(), [this, &measure](qsizetype a, qsizetype b) {
            const double measureA = measure(a), measureB = measure(b);
            if (measureA != measureB)
                return measureA > measureB;
            return m_rows.at(a).value(QStringLiteral("Games")).toInt() >
                   m_rows.at(b).value(QStringLiteral("Games")).toInt();
        });
        for (qsizetype rank = 0; rank < members.size(); ++rank) {
            Row& row = m_rows[members.at(rank)];
            // A starter needs both a free slot and a measure above 0. For example, WR measures 16,
            // 12, 0 give "1", "2", "bk"; the third is a backup despite an open slot.
            const bool starter =
                rank < starterSlots(row.value(QStringLiteral("Position"))) && measure(members.at(rank)) > 0;
            row[QStringLiteral("player situation")] =
                starter ? QString::number(rank + 1) : QStringLiteral("bk");
        }
    }
}

void NflConverter::addTeamQuarterbacks()
{
    // The key is "season|team", and each unit collects that team's quarterbacks for the season.
    QMap<QString, Row> units; // "season|team"
    for (const Row& row : std::as_const(m_rows)) {
        if (row.value(QStringLiteral("Position")) != u"QB")
            continue;
        const QString key =
            row.value(QStringLiteral("Year")) + QLatin1Char('|') + row.value(QStringLiteral("NFL Team"));
        Row& unit = units[key];
        // Cells are already whole numbers, so integer sums lose nothing; a column missing from the
        // unit starts at 0.
        for (const QString& column : kTeamQbSums)
            unit[column] = QString::number(unit.value(column).toInt() + row.value(column).toInt());
        // Games is the most games by any one quarterback, not the sum. Quarterbacks with 10 and 7
        // games give a unit with 10.
        unit[QStringLiteral("Games")] = QString::number(std::max(unit.value(QStringLiteral("Games")).toInt(),
                                                                 row.value(QStringLiteral("Games")).toInt()));
        unit[QStringLiteral("Year")] = row.value(QStringLiteral("Year"));
        unit[QStringLiteral("NFL Team")] = row.value(QStringLiteral("NFL Team"));
    }
    // Each unit becomes a QB row named "Team QB", with the team's nickname as first name and
    // situation "1". Its person id is empty, so no Person stands behind it.
    for (Row unit : std::as_const(units)) {
        const Team team = m_teamByCode.value(unit.value(QStringLiteral("NFL Team")));
        unit[QStringLiteral("Last Name")] = QStringLiteral("Team QB");
        unit[QStringLiteral("First Name")] = team.nickname;
        unit[QStringLiteral("Position")] = QStringLiteral("QB");
        unit[QStringLiteral("player situation")] = QStringLiteral("1");
        m_rows << unit;
        m_rowPerson << QString();
    }
}

void NflConverter::loadDefense(const QString& seasonPath, const QString& gamesPath)
{
    // Games per yardage-allowed band, from the game lines.
    QMap<QString, std::array<int, 5>> yardBands; // "season|team"
    for (const auto& game : readTable(gamesPath)) {
        const QString team = teamCode(game.value(QStringLiteral("team")));
        const int yards = wholeInt(game.value(QStringLiteral("yards_allowed")));
        // Yards are split into bands of 100 yards, with 450 or more in band 4. For example, 250
        // yards goes to band 2, and negative yards to band 0.
        const int band = std::clamp(yards / 100, 0, 4);
        yardBands[game.value(QStringLiteral("season")) + QLatin1Char('|') + team]
                 [static_cast<size_t>(band)] += 1;
    }
    for (const auto& line : readTable(seasonPath)) {
        const QString code = teamCode(line.value(QStringLiteral("team")));
        // Teams the code map cannot resolve produce no defense row.
        if (code.isEmpty())
            continue;
        const Team team = m_teamByCode.value(code);
        const QString season = line.value(QStringLiteral("season"));
        Row row;
        // A defense row is named after its team: nickname as last name, city as first name,
        // position "DT".
        row[QStringLiteral("Last Name")] = team.nickname;
        row[QStringLiteral("First Name")] = team.city;
        row[QStringLiteral("Year")] = season;
        row[QStringLiteral("NFL Team")] = code;
        row[QStringLiteral("Position")] = QStringLiteral("DT");
        row[QStringLiteral("Games")] = whole(line.value(QStringLiteral("games")));
        // Defensive and return touchdowns come as one count; they stand in the
        // interception-return column, scored at the touchdown value.
        const QList<std::pair<const char*, const char*>> stats{
            {"Passing Attempts", "dst_tds_derived"},
            {"receiving completions", "games_pa_0"},
            {"receiving yards", "games_pa_1-9"},
            {"receiving TDs", "games_pa_10-19"},
            {"receiving two-point conversions", "games_pa_20-29"},
            {"extra points", "games_pa_30-39"},
            {"extra point attempts", "games_pa_40+"},
            {"rushing attempts", "safeties_derived"},
            {"rushing yards", "sacks"},
            {"rushing TDs", "fumble_recoveries"},
            {"rushing two-point conversions", "interceptions"}};
        // Each listed source value is rounded and stored under the player column paired with it.
        // The games-by-points-allowed counts fill the receiving and extra-point columns in the
        // order listed.
        for (const auto& [column, source] : stats)
            row[QString::fromLatin1(column)] =
                QString::number(wholeInt(line.value(QString::fromLatin1(source))));
        // These columns have no defense source and are set to "0" here.
        for (const char* column : {"Passing Completions", "Passing Yards", "Interceptions", "Passing TDs",
                                   "passing two-point conversions", "FG50-99"})
            row[QString::fromLatin1(column)] = QStringLiteral("0");
        // A season and team with no game lines gets a value-initialised array, so all five bands
        // are 0.
        const auto bands = yardBands.value(season + QLatin1Char('|') + code);
        const char* bandColumns[] = {"fields goals", "field goal attempts", "FG17-29", "FG30-39", "FG40-49"};
        // Band b goes to bandColumns[b], so band 0 (under 100 yards) lands in "fields goals" and
        // band 4 in "FG40-49".
        for (size_t b = 0; b < 5; ++b)
            row[QString::fromLatin1(bandColumns[b])] = QString::number(bands[b]);
        // Defense rows skip ranking and are marked as starters directly.
        row[QStringLiteral("player situation")] = QStringLiteral("1");
        m_rows << row;
        m_rowPerson << QString();
    }
}

QList<NflConverter::Row> NflConverter::players() const
{
    QList<Row> rows = m_rows;
    // Newest season first, then ascending position index, then last and first name ignoring case.
    // The stable sort keeps load order among full ties.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        const int yearA = a.value(QStringLiteral("Year")).toInt(),
                  yearB = b.value(QStringLiteral("Year")).toInt();
        if (yearA != yearB)
            return yearA > yearB;
        const int posA = positionIndex(a.value(QStringLiteral("Position")));
        const int posB = positionIndex(b.value(QStringLiteral("Position")));
        if (posA != posB)
            return posA < posB;
        const int byLast = a.value(QStringLiteral("Last Name"))
                               .compare(b.value(QStringLiteral("Last Name")), Qt::CaseInsensitive);
        if (byLast != 0)
            return byLast < 0;
        return a.value(QStringLiteral("First Name"))
                   .compare(b.value(QStringLiteral("First Name")), Qt::CaseInsensitive) < 0;
    });
    return rows;
}

void NflConverter::writeSeeds(const QString& seedDir) const
{
    // Writes a header, then one line per row in column order. Columns a row lacks are written
    // empty, and keys outside columns, such as "games started", are not written.
    const auto write = [&seedDir](const QString& name, const QStringList& columns, const QList<Row>& rows) {
        QFile file(QDir(seedDir).filePath(name));
        // Truncate replaces any earlier seed file, and Text mode lets the platform translate the
        // '\n' line ends. An open failure stops the whole write.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            throw DbError(EngineError::DeviceIo, QStringLiteral("Cannot write ") + file.fileName());
        QTextStream out(&file);
        out << Csv::formatRow(columns) << '\n';
        for (const Row& row : rows) {
            QStringList fields;
            for (const QString& column : columns)
                fields << row.value(column);
            out << Csv::formatRow(fields) << '\n';
        }
    };
    write(QStringLiteral("nfl_team_names.csv"), teamColumns(), m_teams);
    write(QStringLiteral("player_info.csv"), playerColumns(), players());
    // The byes file is written only when the teams table had a next-season bye column. It is named
    // for season + 1, and QMap iteration lists the team codes in ascending order.
    if (!m_nextByes.isEmpty()) {
        QList<Row> byes;
        for (auto it = m_nextByes.cbegin(); it != m_nextByes.cend(); ++it)
            byes << Row{{QStringLiteral("NFL Team Code"), it.key()},
                        {QStringLiteral("bye week"), QString::number(it.value())}};
        write(QStringLiteral("nflbyes%1.csv").arg(m_currentSeason + 1),
              {QStringLiteral("NFL Team Code"), QStringLiteral("bye week")}, byes);
    }
}

} // namespace vork

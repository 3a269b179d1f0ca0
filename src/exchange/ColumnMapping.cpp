/*
 * Decides which import target each column of a read table fills, then lets a map file override
 * those choices. A caption is reduced to its spelling (lower case, letters, digits and '+') and
 * matched first against the group tables when the column sits under a group heading, then against
 * the flat table, whose entry index serves as the claim's strength. guess() gathers one claim per
 * column, strongly favours a Player column whose values mostly hold a space, and gives each target
 * only to its strongest column. Field goal distance parts are the exception, because they add up.
 * The ImportTarget functions sort targets into identifying, text and numeric kinds.
 */
#include "exchange/ColumnMapping.h"

#include "exchange/TableFile.h"

#include <algorithm>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <vector>

namespace vork {

namespace {

const QString kPassAtt = QStringLiteral("Passing Attempts");
const QString kPassCmp = QStringLiteral("Passing Completions");
const QString kPassYds = QStringLiteral("Passing Yards");
const QString kPassTds = QStringLiteral("Passing TDs");
const QString kInt = QStringLiteral("Interceptions");
const QString kPass2 = QStringLiteral("passing two-point conversions");
const QString kRushAtt = QStringLiteral("rushing attempts");
const QString kRushYds = QStringLiteral("rushing yards");
const QString kRushTds = QStringLiteral("rushing TDs");
const QString kRush2 = QStringLiteral("rushing two-point conversions");
const QString kRec = QStringLiteral("receiving completions");
const QString kRecYds = QStringLiteral("receiving yards");
const QString kRecTds = QStringLiteral("receiving TDs");
const QString kRec2 = QStringLiteral("receiving two-point conversions");
const QString kXp = QStringLiteral("extra points");
const QString kXpa = QStringLiteral("extra point attempts");
const QString kFg = QStringLiteral("fields goals");
const QString kFga = QStringLiteral("field goal attempts");
const QString kFg17 = QStringLiteral("FG17-29");
const QString kFg30 = QStringLiteral("FG30-39");
const QString kFg40 = QStringLiteral("FG40-49");
const QString kFg50 = QStringLiteral("FG50-99");
const QString kAge = QStringLiteral("Player Age");
const QString kExp = QStringLiteral("NFL Experience");
const QString kGames = QStringLiteral("Games");
const QString kBye = QStringLiteral("bye week");
const QString kStatus = QStringLiteral("Player Status");
const QString kSituation = QStringLiteral("player situation");

// A caption as the tables below spell it: lower case, letters, digits and '+'.
QString spelling(const QString& caption)
{
    // Examples: "Pass Yds" gives "passyds", "FG 50+" gives "fg50+", and "2-Pt" gives "2pt".
    QString out;
    for (const QChar c : caption.toLower())
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c.isDigit() || c == QLatin1Char('+'))
            out += c;
    return out;
}

// Points at its target instead of holding a copy, so the target strings must outlive the static
// table.
struct Spelling
{
    const char* key;
    const QString* target;
};

// Earlier spellings win when two columns claim one target (pfr_player, the
// full name, over player_name's "S.Barkley" is decided by the values).
const QList<Spelling>& spellings()
{
    // Built once, on first use. The order of the add() calls is the strength order, so every
    // Player spelling outranks every spelling of the other targets.
    static const QList<Spelling> table = [] {
        QList<Spelling> t;
        const auto add = [&t](const QString& target, std::initializer_list<const char*> keys) {
            for (const char* key : keys)
                t << Spelling{key, &target};
        };
        add(ImportTarget::Player, {"player", "name", "playername", "fullname", "pfrplayer",
                                   "playerdisplayname", "displayname", "athlete"});
        add(ImportTarget::FirstName, {"first", "firstname", "fname", "givenname"});
        add(ImportTarget::LastName, {"last", "lastname", "lname", "surname", "familyname"});
        add(ImportTarget::Identity, {"playerid", "id", "gsisid", "pfrid"});
        add(ImportTarget::Season, {"season", "year"});
        add(ImportTarget::Team,
            {"team", "tm", "nflteam", "teams", "club", "teamabbr", "recentteam", "pfrteam"});
        add(ImportTarget::Position, {"pos", "position", "pfrpos", "fantpos"});
        add(kAge, {"age", "playerage", "pfrage"});
        add(kExp, {"exp", "experience", "nflexperience", "yearsexp"});
        // Bare one-letter captions such as "G" are taken as games.
        add(kGames, {"games", "g", "gp", "gamesplayed", "pfrg", "gameswithstats", "gameswithkicks"});
        add(kBye, {"bye", "byeweek"});
        add(kStatus, {"status", "playerstatus", "injurystatus"});
        add(kSituation, {"depth", "depthchart", "situation", "playersituation"});
        // A bare "Attempts" with no group heading is taken as passing attempts, and a bare
        // "Completions" as passing completions.
        add(kPassAtt, {"passatt", "passingattempts", "passattempts", "attempts", "patt"});
        add(kPassCmp, {"passcmp", "passcomp", "passingcompletions", "completions", "cmp", "comp"});
        add(kPassYds, {"passyds", "passingyards", "py", "passyards", "pyds"});
        add(kPassTds, {"passtds", "passingtds", "passtd", "ptd", "ptds", "passingtouchdowns"});
        add(kInt, {"int", "passint", "interceptions", "ints", "passints"});
        add(kPass2, {"passing2ptconversions", "pass2pt", "passing2pt", "passtwopts"});
        add(kRushAtt, {"rushatt", "carries", "rushingattempts", "rushattempts", "car"});
        add(kRushYds, {"rushyds", "rushingyards", "ry", "rushyards", "ryds"});
        add(kRushTds, {"rushtds", "rushingtds", "rushtd", "rtd", "rushingtouchdowns"});
        // A single two-point column counts where scoring treats every kind alike.
        add(kRush2, {"rushing2ptconversions", "rush2pt", "rushing2pt", "twopts", "2pt", "2pts", "twopoint",
                     "twopointconversions"});
        add(kRec, {"rec", "receptions", "receivingcompletions", "catches", "recs"});
        add(kRecYds, {"recyds", "receivingyards", "recyards"});
        add(kRecTds, {"rectds", "receivingtds", "rectd", "receivingtouchdowns"});
        add(kRec2, {"receiving2ptconversions", "rec2pt", "receiving2pt"});
        add(kXp, {"xp", "xpm", "xpmade", "patmade", "pat", "extrapoints", "extrapointsmade"});
        add(kXpa, {"xpa", "xpatt", "patatt", "extrapointattempts"});
        add(kFg, {"fg", "fgm", "fgmade", "fieldgoals", "fieldgoalsmade"});
        add(kFga, {"fga", "fgatt", "fieldgoalattempts", "fgattempts"});
        // Every distance under 30 goes to the one FG17-29 target, including 0-19 and 20-29
        // columns; guess() lets such parts share that target.
        add(kFg17, {"1729", "fg1729", "fgmade1729", "fgm1729", "fg0019", "fg019", "fgmade019", "fgmade0019",
                    "fg2029", "fgmade2029", "019", "0019", "2029"});
        add(kFg30, {"3039", "fg3039", "fgmade3039", "fgm3039"});
        add(kFg40, {"4049", "fg4049", "fgmade4049", "fgm4049"});
        add(kFg50, {"50+", "fg50+", "fg50", "fg50p", "fgmade50p", "fgmade50+", "fg50plus", "50plus", "fgm50",
                    "fgm50+", "5099", "fg5099", "fgmade5099"});
        return t;
    }();
    return table;
}

// Captions that say what they hold only under their group heading.
struct GroupSpelling
{
    std::vector<const char*> groups;
    std::vector<std::pair<std::vector<const char*>, const QString*>> captions;
};

// Compares an already reduced spelling with the lower-case entries exactly; no partial match
// counts.
bool listed(const std::vector<const char*>& keys, const QString& key)
{
    return std::any_of(keys.begin(), keys.end(), [&key](const char* k) { return key == QLatin1String(k); });
}

const QList<GroupSpelling>& groupSpellings()
{
    // Used only when a column has a group heading, e.g. group "Rushing" with caption "Yds" gives
    // rushing yards, while a bare "Yds" matches nothing in the flat table.
    static const QList<GroupSpelling> table = {
        {{"passing", "pass"},
         {{{"att", "attempts", "a"}, &kPassAtt},
          {{"cmp", "comp", "completions", "c"}, &kPassCmp},
          {{"yds", "yards", "y"}, &kPassYds},
          {{"td", "tds"}, &kPassTds},
          {{"int", "ints"}, &kInt},
          {{"2pt"}, &kPass2}}},
        {{"rushing", "rush"},
         {{{"att", "attempts", "car", "carries"}, &kRushAtt},
          {{"yds", "yards"}, &kRushYds},
          {{"td", "tds"}, &kRushTds},
          {{"2pt"}, &kRush2}}},
        {{"receiving", "rec", "receptions"},
         {{{"rec", "receptions", "catches"}, &kRec},
          {{"yds", "yards"}, &kRecYds},
          {{"td", "tds"}, &kRecTds},
          {{"2pt"}, &kRec2}}},
        {{"kicking", "fieldgoals", "fg"},
         {{{"fg", "fgm", "made"}, &kFg},
          {{"fga", "att", "attempts"}, &kFga},
          {{"xp", "xpm"}, &kXp},
          {{"xpa"}, &kXpa}}},
    };
    return table;
}

// A target and how strongly a caption claims it (lower is stronger).
std::pair<QString, int> claim(const QString& caption, const QString& group)
{
    // A match under a group heading returns strength -1, stronger than any flat table index. A
    // heading found in no group list falls through to the flat table. For example, "Rush Yds" with
    // no group takes the index of "rushyds"; "Att" with no group matches nothing and is ignored.
    const QString key = spelling(caption);
    if (!group.isEmpty()) {
        const QString groupKey = spelling(group);
        for (const GroupSpelling& g : groupSpellings()) {
            if (!listed(g.groups, groupKey))
                continue;
            for (const auto& [keys, target] : g.captions)
                if (listed(keys, key))
                    return {*target, -1};
        }
    }
    const QList<Spelling>& table = spellings();
    for (qsizetype i = 0; i < table.size(); ++i)
        if (key == QLatin1String(table.at(i).key))
            return {*table.at(i).target, static_cast<int>(i)};
    return {ImportTarget::Ignore, 0};
}

} // namespace

namespace ImportTarget {

// This order is the one the map file error message lists.
const QStringList& all()
{
    static const QStringList targets = {
        Player, FirstName, LastName, Identity, Season,   Team,     Position, kSituation, kStatus,
        kAge,   kExp,      kGames,   kBye,     kPassAtt, kPassCmp, kPassYds, kInt,       kPassTds,
        kPass2, kRushAtt,  kRushYds, kRushTds, kRush2,   kRec,     kRecYds,  kRecTds,    kRec2,
        kXp,    kXpa,      kFg17,    kFg30,    kFg40,    kFg50,    kFg,      kFga};
    return targets;
}

// Matches the trimmed name without regard to case, e.g. " passing yards " gives "Passing Yards".
std::optional<QString> named(const QString& name)
{
    for (const QString& target : all())
        if (target.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return target;
    return std::nullopt;
}

bool identifies(const QString& target)
{
    return target == Player || target == FirstName || target == LastName || target == Identity ||
           target == Season;
}

// Numeric means every non-empty target except the identifying ones and the four text targets:
// team, position, situation and status.
bool isNumber(const QString& target)
{
    return !target.isEmpty() && !identifies(target) && target != Team && target != Position &&
           target != kSituation && target != kStatus;
}

// Status plus the numeric targets other than age, experience, games and bye week.
bool isLockedStatistic(const QString& target)
{
    return target == kStatus ||
           (isNumber(target) && target != kAge && target != kExp && target != kGames && target != kBye);
}

// Only these targets may be split over several columns whose values add up in guess().
bool adds(const QString& target)
{
    return isLockedStatistic(target) && target != kStatus;
}

} // namespace ImportTarget

QString ColumnMapping::targetOfCaption(const QString& caption, const QString& group)
{
    return claim(caption, group).first;
}

// The Player boost samples at most the first 50 rows. For example, 30 spaced names out of 50 is
// more than half, and the claim's strength drops by 1000, below any group (-1) or flat claim. An
// empty table samples nothing and gets no boost.
ColumnMapping ColumnMapping::guess(const TableFile& table)
{
    const QStringList& captions = table.captions();
    QList<std::pair<QString, int>> claims;
    for (qsizetype i = 0; i < captions.size(); ++i)
        claims << claim(captions.at(i), table.groups().value(i));
    // Of two name columns the one whose names hold a space is the full one
    // ("Saquon Barkley" over "S.Barkley").
    for (qsizetype i = 0; i < claims.size(); ++i) {
        if (claims.at(i).first != ImportTarget::Player)
            continue;
        int spaced = 0;
        const qsizetype sample = std::min<qsizetype>(table.rows().size(), 50);
        for (qsizetype r = 0; r < sample; ++r)
            if (table.rows().at(r).cells.value(i).contains(QLatin1Char(' ')))
                ++spaced;
        if (spaced * 2 > sample)
            claims[i].second -= 1000;
    }
    QStringList targets;
    // A column keeps its target unless another column with the same target claims it more
    // strongly: a lower strength, or an equal strength in an earlier column.
    for (qsizetype i = 0; i < claims.size(); ++i) {
        const auto& [target, strength] = claims.at(i);
        bool best = true;
        for (qsizetype j = 0; j < claims.size() && best; ++j) {
            if (j == i || claims.at(j).first != target || target.isEmpty())
                continue;
            const bool stronger =
                claims.at(j).second < strength || (claims.at(j).second == strength && j < i);
            // Parts of one distance add up; other spellings of one target do not.
            const QString key = spelling(captions.at(i));
            // Two columns count as parts when exactly one caption's spelling holds "19", e.g. "FG
            // 0-19" and "FG 20-29" both keep FG17-29.
            const bool part =
                ImportTarget::adds(target) &&
                key.contains(QLatin1String("19")) != spelling(captions.at(j)).contains(QLatin1String("19"));
            if (stronger && !part)
                best = false;
        }
        targets << (best ? target : ImportTarget::Ignore);
    }
    return ColumnMapping(targets);
}

// A column number out of range is ignored without error.
void ColumnMapping::setTarget(qsizetype column, const QString& target)
{
    if (column >= 0 && column < m_targets.size())
        m_targets[column] = target;
}

// An empty target yields no columns.
QList<qsizetype> ColumnMapping::columnsOf(const QString& target) const
{
    QList<qsizetype> columns;
    if (target.isEmpty())
        return columns;
    for (qsizetype i = 0; i < m_targets.size(); ++i)
        if (m_targets.at(i) == target)
            columns << i;
    return columns;
}

// Returns an empty string when names can be read; a First Name column alone still counts as
// missing.
QString ColumnMapping::missing() const
{
    if (has(ImportTarget::Player) || has(ImportTarget::LastName))
        return {};
    return QStringLiteral(
        "No column holds the players' names: choose Player (or First Name and Last Name) for "
        "one.");
}

// Lines are applied as they are read, so a later line overrides an earlier one for the same
// column. On the first bad line a MapFileError is thrown, and the lines before it stay applied.
void ColumnMapping::applyMapFile(const QString& path, const TableFile& table)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw MapFileError(QStringLiteral("Cannot read the map file %1: %2").arg(path, file.errorString()));
    static const QRegularExpression columnNumber(QStringLiteral("^#\\s*(\\d+)\\s*$"));
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // The split uses the last '=', so a caption may itself hold one: "a=b=Games" maps the
        // caption "a=b". Without any '=' the left side is empty.
        const qsizetype equals = line.lastIndexOf(QLatin1Char('='));
        const QString left = line.left(std::max<qsizetype>(equals, 0)).trimmed();
        const auto number = columnNumber.match(left);
        // A '#' line is a comment unless its left side is a column number such as "#3".
        if (line.isEmpty() || (line.startsWith(QLatin1Char('#')) && !number.hasMatch()))
            continue;
        if (equals < 0)
            throw MapFileError(QStringLiteral("%1, line %2: a line is CAPTION=TARGET, not '%3'")
                                   .arg(path)
                                   .arg(lineNumber)
                                   .arg(line));
        const QString right = line.mid(equals + 1).trimmed();
        QString target;
        // An empty right side or "ignore" leaves the target as an empty string.
        if (!right.isEmpty() && right.compare(QLatin1String("ignore"), Qt::CaseInsensitive) != 0) {
            const auto known = ImportTarget::named(right);
            if (!known)
                throw MapFileError(
                    QStringLiteral("%1, line %2: '%3' is no target; the targets are ignore, %4")
                        .arg(path)
                        .arg(lineNumber)
                        .arg(right, ImportTarget::all().join(QStringLiteral(", "))));
            target = *known;
        }
        QList<qsizetype> columns;
        if (number.hasMatch()) {
            // Column numbers are 1-based; "#0" becomes -1 and is rejected below.
            columns << number.captured(1).toInt() - 1;
        } else {
            // Text before the first '/' is the group heading and the rest is the caption, e.g.
            // "Passing/Yds=Passing Yards"; both match without regard to case.
            const QString group =
                left.contains(QLatin1Char('/')) ? left.section(QLatin1Char('/'), 0, 0).trimmed() : QString();
            const QString caption =
                left.contains(QLatin1Char('/')) ? left.section(QLatin1Char('/'), 1).trimmed() : left;
            for (qsizetype i = 0; i < table.captions().size(); ++i)
                if (table.captions().at(i).compare(caption, Qt::CaseInsensitive) == 0 &&
                    (group.isEmpty() || table.groups().value(i).compare(group, Qt::CaseInsensitive) == 0))
                    columns << i;
        }
        // Example: "#40" on a table of 30 columns throws here.
        if (columns.isEmpty() || columns.first() < 0 || columns.first() >= m_targets.size())
            throw MapFileError(QStringLiteral("%1, line %2: the file has no column '%3'")
                                   .arg(path)
                                   .arg(lineNumber)
                                   .arg(left));
        // Every column with a matching caption takes the target, not only the first one.
        for (const qsizetype column : columns)
            m_targets[column] = target;
    }
}

} // namespace vork

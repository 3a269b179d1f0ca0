/*
 * Builds the ordered field table for the Player Statistics and Team Statistics screens.
 * StatisticsScreen turns each entry into one widget keyed by its column, places it by its group,
 * and fills {N} and {Y} in its status text from the shown row. The team table reuses the player
 * columns under other captions, so a team row keeps its unit statistics in columns named for
 * passing, rushing, receiving and kicking. The order of the entries matters: the screen takes the
 * first two as the name pair, puts entries without a group on the top line, and makes one frame
 * per group in the order each group first appears.
 */
#include "stats/StatisticsFields.h"

namespace vork {

namespace {
using Keys = FieldKeys;

// Status pattern for a player statistic: %1 takes the phrase, while {N} and {Y} stay for the
// screen to fill. For example, "passing yardage" gives "Enter {N}'s passing yardage in {Y}", and
// the screen then puts the first name, a blank and the last name in place of {N}, and the shown
// year in place of {Y}.
QString stat(const char* what)
{
    return QStringLiteral("Enter {N}'s %1 in {Y}").arg(QString::fromLatin1(what));
}

// Status pattern for a count a team unit had in a season; {N} becomes the team's city and
// nickname.
QString teamStat(const char* what)
{
    return QStringLiteral("Enter the number of %1 that the {N} had in {Y}").arg(QString::fromLatin1(what));
}

// Status pattern for the Points Allowed and Yardage Allowed counts, which count games, not points
// or yards.
QString allowed(const char* what)
{
    return QStringLiteral("Enter the number of games in which the {N} allowed %1 in {Y}")
        .arg(QString::fromLatin1(what));
}

} // namespace

QList<StatField> statisticsFields(StatRecords::Kind kind)
{
    QList<StatField> fields;
    // Converts the Latin-1 literals and appends one StatField, so the order of the add calls below
    // is the order of the screen.
    const auto add = [&fields](const char* control, const char* column, const char* caption,
                               const char* group, int max, Keys keys, const QString& status) {
        fields << StatField{QString::fromLatin1(control),
                            QString::fromLatin1(column),
                            QString::fromLatin1(caption),
                            QString::fromLatin1(group),
                            max,
                            keys,
                            status};
    };
    // The player table. Its name pair is last name then first name, and its Year is hidden because
    // the season tabs show it.
    if (kind == StatRecords::Kind::Players) {
        // The name pair must be the first two entries: the screen shows only the first entry's
        // caption, as one label before both boxes, which is why First Name has an empty caption.
        add("Player_last_name", "Last Name", "Player Name (last, first):", "", 25, Keys::Text,
            QStringLiteral("Enter the players last name"));
        add("Player_first_name", "First Name", "", "", 25, Keys::Text,
            QStringLiteral("Enter the players first name"));
        // With no group, Lock Stats goes on the top line; a check box shows its caption as its own
        // text, so the screen adds no separate label for it.
        add("Check1", "lock_stats", "Lock Stats", "", 0, Keys::Check, {});
        add("nfl_team", "NFL Team", "", "NFL Team", 0, Keys::Combo,
            QStringLiteral("Enter the NFL team {N} played for at the start of the {Y} season"));
        // The Position combo lists what StatRecords::positions keeps for a players screen.
        add("SSDataCombo1", "Position", "Position:", "Player", 0, Keys::Combo, {});
        add("Player_Situation", "player situation", "Depth Chart Rank:", "Player", 2, Keys::Text,
            QStringLiteral("Enter {N}'s situation in {Y} (Enter starter slot number or bk for backup)"));
        add("age", "Player Age", "Age:", "Player", 2, Keys::Digits,
            QStringLiteral("Enter {N}'s age at the start of the {Y} season"));
        add("NFL_experience", "NFL Experience", "NFL Experience:", "Player", 2, Keys::Digits,
            QStringLiteral("Enter {N}'s NFL experience at the start of the {Y} season (0 for rookie)"));
        add("Games", "Games", "Games:", "Player", 2, Keys::Digits,
            QStringLiteral("Enter the number of games {N} played in for {Y}"));
        // Multiline: the screen cuts the text at 40 characters as it is typed.
        add("player_status", "Player Status", "", "Status", 40, Keys::Multiline,
            QStringLiteral("Enter the current status of {N}"));
        add("Passing_attempts", "Passing Attempts", "Attempts:", "Passing", 4, Keys::Digits,
            stat("passing attempts"));
        add("Passing_completions", "Passing Completions", "Completions:", "Passing", 4, Keys::Digits,
            stat("passing completions"));
        add("Passing_yardage", "Passing Yards", "Yards:", "Passing", 4, Keys::Digits,
            stat("passing yardage"));
        add("Passing_td", "Passing TDs", "TDs:", "Passing", 2, Keys::Digits, stat("passing TD's"));
        add("Passing_interceptions", "Interceptions", "Interceptions:", "Passing", 4, Keys::Digits,
            stat("passing interceptions"));
        add("passing_2_point", "passing two-point conversions", "2-Pointers:", "Passing", 2, Keys::Digits,
            stat("passing 2-point conversions"));
        add("Rushing_attempts", "rushing attempts", "Attempts:", "Rushing", 4, Keys::Digits,
            stat("rushing attempts"));
        add("Rushing_yardage", "rushing yards", "Yards:", "Rushing", 4, Keys::Digits,
            stat("rushing yardage"));
        add("Rushing_td", "rushing TDs", "TDs:", "Rushing", 2, Keys::Digits, stat("rushing TD's"));
        add("rushing_2_point", "rushing two-point conversions", "2-Pointers:", "Rushing", 2, Keys::Digits,
            stat("rushing 2-point conversions"));
        add("Receiving_completions", "receiving completions", "Receptions:", "Receiving", 4, Keys::Digits,
            stat("receiving receptions"));
        add("Receiving_yardage", "receiving yards", "Yards:", "Receiving", 4, Keys::Digits,
            stat("receiving yardage"));
        add("Receiving_td", "receiving TDs", "TDs:", "Receiving", 2, Keys::Digits, stat("receiving TD's"));
        add("receiving_2_point", "receiving two-point conversions", "2-Pointers:", "Receiving", 2,
            Keys::Digits, stat("receiving 2-point conversions"));
        add("Extra_points", "extra points", "Extra Points:", "Place Kicking", 2, Keys::Digits,
            stat("extra points made"));
        add("Extra_point_attempts", "extra point attempts", "XPA:", "Place Kicking", 2, Keys::Digits,
            stat("extra point attempts"));
        // Locked: shown but disabled, so it is set only from the Place Kicking dialog behind the
        // "Field Goals:" button, as the sum of the four distance fields that follow.
        add("Field_goals", "fields goals", "Field Goals:", "Place Kicking", 2, Keys::Locked,
            stat("field goals made"));
        add("Field_goal_attempts", "field goal attempts", "FGA:", "Place Kicking", 2, Keys::Digits,
            stat("field goal attempts"));
        // The four made counts by distance. With no group they are built with the top line but
        // never placed, so they stay hidden while collect and save still read them.
        add("FG17", "FG17-29", "", "", 2, Keys::Hidden, {});
        add("FG30", "FG30-39", "", "", 2, Keys::Hidden, {});
        add("FG40", "FG40-49", "", "", 2, Keys::Hidden, {});
        add("FG50", "FG50-99", "", "", 2, Keys::Hidden, {});
        // Decimal, SignedDecimal and Money boxes show two decimals; the screen writes back the
        // stored value unless the user typed in the box.
        add("Fantasy_points", "fantasy points", "Normal:", "Fantasy Points", 0, Keys::Decimal,
            stat("fantasy points"));
        add("adjusted", "adjusted fantasy points", "Adjusted:", "Fantasy Points", 0, Keys::SignedDecimal,
            stat("adjusted fantasy points"));
        add("Dollar_Value", "bid_amount", "Dollar Value:", "Fantasy Points", 0, Keys::Money,
            QStringLiteral("Enter {N}'s dollar value"));
        // Hidden for players: the season tabs pick the year, and the status texts take {Y} from
        // this field.
        add("type_year", "Year", "", "", 4, Keys::Hidden,
            QStringLiteral("Enter the year for these statistics for {N}"));
    } else {
        // The team table. Its name pair holds nickname then city, so {N} reads as the city
        // followed by the nickname.
        add("Player_last_name", "Last Name", "Team Name (Nickname, City):", "", 25, Keys::Text,
            QStringLiteral("Enter the nickname of the team"));
        add("Player_first_name", "First Name", "", "", 25, Keys::Text,
            QStringLiteral("Enter the city of the team"));
        // On the team screen the year is typed in a box on the top line.
        add("type_year", "Year", "Year:", "", 4, Keys::Digits,
            QStringLiteral("Enter the year for these statistics for the {N}"));
        add("SSCheck1", "lock_stats", "Lock Stats", "", 0, Keys::Check, {});
        add("nfl_team", "NFL Team", "", "NFL Team", 0, Keys::Combo,
            QStringLiteral("Enter the NFL team code for the {N}"));
        // The team positions (DT, ST, TO); a new team row starts with DT.
        add("SSDataCombo1", "Position", "Position:", "NFL Team", 0, Keys::Combo, {});
        add("player_status", "Player Status", "", "Notes", 40, Keys::Text,
            QStringLiteral("Enter any notes for the {N}"));
        // From here on the team captions sit on player columns: Passing Attempts, for example,
        // stores the interception touchdowns. The column decides where a value is stored, the
        // caption what the user sees.
        add("Passing_attempts", "Passing Attempts", "Interceptions:", "Touchdowns", 4, Keys::Digits,
            teamStat("interception touchdowns"));
        add("Passing_completions", "Passing Completions", "Punt Returns:", "Touchdowns", 4, Keys::Digits,
            teamStat("punt return touchdowns"));
        add("Passing_yardage", "Passing Yards", "Kick-off Returns:", "Touchdowns", 4, Keys::Digits,
            teamStat("kick-off return touchdowns"));
        add("Passing_interceptions", "Interceptions", "Fumble Returns:", "Touchdowns", 4, Keys::Digits,
            teamStat("fumble return touchdowns"));
        add("Passing_td", "Passing TDs", "Blocked Punts:", "Touchdowns", 2, Keys::Digits,
            teamStat("blocked punt touchdowns"));
        add("passing_2_point", "passing two-point conversions", "Blocked Field Goals:", "Touchdowns", 2,
            Keys::Digits, teamStat("blocked field goal touchdowns"));
        // Points Allowed reuses the receiving and extra point columns, and Yardage Allowed the
        // field goal columns and three of the distance columns; FG50-99 has no entry on the team
        // screen.
        add("Receiving_completions", "receiving completions", "0:", "Points Allowed", 4, Keys::Digits,
            allowed("0 points"));
        add("Receiving_yardage", "receiving yards", "1-9:", "Points Allowed", 4, Keys::Digits,
            allowed("between 1 and 9 points"));
        add("Receiving_td", "receiving TDs", "10-19:", "Points Allowed", 2, Keys::Digits,
            allowed("between 10 and 19 points"));
        add("receiving_2_point", "receiving two-point conversions", "20-29:", "Points Allowed", 2,
            Keys::Digits, allowed("between 20 and 29 points"));
        add("Extra_points", "extra points", "30-39:", "Points Allowed", 2, Keys::Digits,
            allowed("between 30 and 39 points"));
        add("Extra_point_attempts", "extra point attempts", "40-99:", "Points Allowed", 2, Keys::Digits,
            allowed("between 40 and 49 points"));
        add("Field_goals", "fields goals", "0-99:", "Yardage Allowed", 2, Keys::Digits,
            allowed("between 0 and 99 yards (passing + rushing)"));
        add("Field_goal_attempts", "field goal attempts", "100-199:", "Yardage Allowed", 2, Keys::Digits,
            allowed("between 100 and 199 yards (passing + rushing)"));
        add("FG17", "FG17-29", "200-299:", "Yardage Allowed", 0, Keys::Digits,
            allowed("between 200 and 299 yards (passing + rushing)"));
        add("FG30", "FG30-39", "300-399:", "Yardage Allowed", 0, Keys::Digits,
            allowed("between 300 and 399 yards (passing + rushing)"));
        add("FG40", "FG40-49", "400-999:", "Yardage Allowed", 0, Keys::Digits,
            allowed("between 400 and 499 yards (passing + rushing)"));
        // The Others frame lists its fields in this order, which is not the order of their
        // columns.
        add("rushing_2_point", "rushing two-point conversions", "Interceptions:", "Others", 2, Keys::Digits,
            teamStat("interceptions"));
        add("Rushing_yardage", "rushing yards", "Sacks:", "Others", 4, Keys::Digits, teamStat("sacks"));
        add("Rushing_td", "rushing TDs", "Fumble Recoveries:", "Others", 2, Keys::Digits,
            teamStat("fumble recoveries"));
        add("Rushing_attempts", "rushing attempts", "Safeties:", "Others", 4, Keys::Digits,
            teamStat("safetys"));
        add("Fantasy_points", "fantasy points", "Normal:", "Fantasy Points", 0, Keys::Decimal,
            QStringLiteral("Enter the fantasy points for the {N} in {Y}"));
        add("adjusted", "adjusted fantasy points", "Adjusted:", "Fantasy Points", 0, Keys::SignedDecimal,
            QStringLiteral("Enter the adjusted fantasy points for the {N} in {Y}"));
        add("Dollar_Value", "bid_amount", "Dollar Value:", "Fantasy Points", 0, Keys::Money,
            QStringLiteral("Enter the dollar value for the {N} in {Y}"));
        // Hidden on the team screen; a new team row gets 16.
        add("Games", "Games", "", "", 2, Keys::Hidden, {});
    }
    return fields;
}

} // namespace vork

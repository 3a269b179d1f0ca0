/*
 * Describes the two fixed scoring screens, player and team, as data: each field ties a control's
 * objectName to a Scoring System column, a status hint, a key rule and a red deduction flag. Rows
 * are either one field, with an optional graduated-table calculator code, or a points/per-yard
 * pair. Each layout is a function-local static, built once on its first call and then returned by
 * reference. columns() flattens a layout into the columns its fields edit, in screen order with
 * the baseline last.
 */
#include "scoring/ScoringScreenLayout.h"

namespace vork {

namespace {
using Keys = ScoringField::Keys;

// This overload takes the status hint as a QString, for hints built at run time such as the team
// screen's "allowing %1" texts.
ScoringField field(const char* control, const char* column, const QString& status, Keys keys = Keys::Unsigned,
                   bool deduction = false)
{
    return {QString::fromLatin1(control), QString::fromLatin1(column), status, keys, deduction};
}

// This overload lets the literal tables below pass the hint as a plain Latin-1 string. It converts
// the hint and defers to the QString overload, so both overloads build fields the same way.
ScoringField field(const char* control, const char* column, const char* status, Keys keys = Keys::Unsigned,
                   bool deduction = false)
{
    return field(control, column, QString::fromLatin1(status), keys, deduction);
}

// The second field is left default-constructed with an empty control, which marks a one-field row.
// The default empty calculator code makes the caption a plain label rather than a button.
ScoringRow single(const char* caption, const ScoringField& f, const char* calculator = "")
{
    return {QString::fromLatin1(caption), QString::fromLatin1(calculator), f, {}, {}, {}};
}

// A pair always puts the fixed texts between and after its fields. For example, Passing "Yardage"
// reads as [Text2] "point(s) for every" [Text3] "yards", and its caption becomes the PY calculator
// button.
ScoringRow pair(const char* caption, const char* calculator, const ScoringField& points,
                const ScoringField& perYard)
{
    return {QString::fromLatin1(caption),
            QString::fromLatin1(calculator),
            points,
            QStringLiteral("point(s) for every"),
            perYard,
            QStringLiteral("yards")};
}

// This note appears under each player group that has calculator buttons. The Kicking group has no
// calculator codes and an empty note.
const QString kIncremental =
    QStringLiteral("To enter incremental scoring, click on the button of the appropriate stat category");
} // namespace

// The player screen has tabs and calculators (players is true) and covers five position buttons,
// QB through K. The attempt and reception fields use Signed keys, so they accept a negative value.
// Interception, missed FG and missed EP are flagged as deductions and shown in red. The baseline
// field is fp_adjustment on Text15.
const ScoringScreenLayout& ScoringScreenLayout::playerScreen()
{
    static const ScoringScreenLayout layout{
        QStringLiteral("Form6"),
        QStringLiteral("Player Fantasy Scoring System"),
        true,
        {{QStringLiteral("btnQB"), QStringLiteral("QB")},
         {QStringLiteral("btnRB"), QStringLiteral("RB")},
         {QStringLiteral("btnWR"), QStringLiteral("WR")},
         {QStringLiteral("btnTE"), QStringLiteral("TE")},
         {QStringLiteral("btnK"), QStringLiteral("K")}},
        {
            {QStringLiteral("Passing"),
             {single("Attempt",
                     field("Text13", "Passing Attempts",
                           "Enter the fantasy points a %1 gets for each passing attempt", Keys::Signed),
                     "PA"),
              single("Completion",
                     field("Text19", "Passing Completions",
                           "Enter the fantasy points a %1 gets for passing completion"),
                     "PC"),
              single(
                  "TD",
                  field("Text1", "Passing TD", "Enter the fantasy points a %1 gets for a passing touchdown"),
                  "PT"),
              single("2-Pointer:",
                     field("Text12", "Passing 2-pointer",
                           "Enter the fantasy points a %1 gets for a passing 2-point conversion")),
              single("Interception:",
                     field("Text20", "Passing Interceptions",
                           "Enter the fantasy points a %1 loses for each passing interception",
                           Keys::Unsigned, true)),
              pair("Yardage", "PY",
                   field("Text2", "Passing points",
                         "Enter the fantasy points a %1 gets for every passing yardage increment"),
                   field("Text3", "Passing per yard", "Enter the %1s passing yardage increment"))},
             kIncremental},
            {QStringLiteral("Rushing"),
             {single("Attempt",
                     field("Text21", "Rushing Attempts",
                           "Enter the fantasy points a %1 gets for each rushing attempt", Keys::Signed),
                     "SA"),
              single(
                  "TD",
                  field("Text5", "Rushing TD", "Enter the fantasy points a %1 gets for a rushing touchdown"),
                  "ST"),
              pair("Yardage", "SY",
                   field("Text9", "Rushing points",
                         "Enter the fantasy points a %1 gets for every rushing yardage increment"),
                   field("Text8", "Rushing per yard", "Enter the %1s rushing yardage increment")),
              single("2-Pointer:",
                     field("Text10", "Rushing 2-pointer",
                           "Enter the fantasy points a %1 gets for a rushing 2-point conversion"))},
             kIncremental},
            {QStringLiteral("Receiving"),
             {single("Reception",
                     field("Text22", "Receiving Completions",
                           "Enter the fantasy points a %1 gets for each receiving reception", Keys::Signed),
                     "RC"),
              single("TD",
                     field("Text4", "Receiving TD",
                           "Enter the fantasy points a %1 gets for a receiving touchdown"),
                     "RT"),
              pair("Yardage", "RY",
                   field("Text7", "Receiving points",
                         "Enter the fantasy points a %1 gets for every receiving yardage increment"),
                   field("Text6", "Receiving per yard", "Enter the %1s receiving yardage increment")),
              single("2-Pointer:",
                     field("Text11", "Receiving 2-pointer",
                           "Enter the fantasy points a %1 gets for a receiving 2-point conversion"))},
             kIncremental},
            {QStringLiteral("Kicking"),
             {single("FG 17-29 Yards:",
                     field("FG1", "Field Goal 17-29",
                           "Enter the fantasy points a %1 gets for a Field Goal between 17 and 29 yards")),
              single("FG 30-39 Yards:",
                     field("Text16", "Field Goal 30-39",
                           "Enter the fantasy points a %1 gets for a Field Goal between 30 and 39 yards")),
              single("FG 40-49 Yards:",
                     field("Text17", "Field Goal 40-49",
                           "Enter the fantasy points a %1 gets for a Field Goal between 40 and 49 yards")),
              single("FG 50-99 Yards:",
                     field("Text18", "Field Goal 50-99",
                           "Enter the fantasy points a %1 gets for a Field Goal between 50 and 99 yards")),
              single("Extra Point:", field("Text14", "Extra Point",
                                           "Enter the fantasy points a %1 gets for a made extra point")),
              single("Missed FG:", field("Missed_fg", "Missed FG",
                                         "Enter the fantasy points a %1 loses for each missed field goal",
                                         Keys::Unsigned, true)),
              single("Missed EP:", field("missed_ep", "Missed EP",
                                         "Enter the fantasy points a %1 loses for each missed extra point",
                                         Keys::Unsigned, true))},
             {}},
            {QStringLiteral("Combination"),
             {pair("Pass + Rush + Rec Yardage", "C1",
                   field("Text24", "c1 points",
                         "Enter the fantasy points a %1 gets for every passing+rushing+receiving yardage "
                         "increment"),
                   field("Text23", "c1 per yard",
                         "Enter the %1s passing+rushing+receiving yardage increment")),
              pair("Rush + Rec Yardage", "C2",
                   field("Text25", "c2 points",
                         "Enter the fantasy points a %1 gets for every rushing+receiving yardage increment"),
                   field("Text26", "c2 per yard", "Enter the %1s rushing+receiving yardage increment")),
              pair("Pass + Rush Yardage", "C3",
                   field("Text27", "c3 points",
                         "Enter the fantasy points a %1 gets for every passing+rushing yardage increment"),
                   field("Text28", "c3 per yard", "Enter the %1s passing+rushing yardage increment"))},
             kIncremental},
        },
        field("Text15", "fp_adjustment",
              "Enter the points to be subtracted from a %1s calculated fantasy points"),
        {},
    };
    // The layout is built on the first call only, so every later call returns the same object.
    return layout;
}

// The team screen stores its settings in the same Scoring System columns as the player screen,
// under other meanings. For example, "0:" points allowed lives in "Receiving 2-pointer" and
// "Sack:" in "Extra Point". Renaming a player column therefore also moves a team setting.
const ScoringScreenLayout& ScoringScreenLayout::teamScreen()
{
    // This helper builds every points-allowed and yardage-allowed field with the MinusStartsOver
    // key rule and a status hint filled with the range's wording. The lambda is created on each
    // call but is used only while the static is first built.
    const auto allowed = [](const char* control, const char* column, const char* what) {
        return field(control, column,
                     QStringLiteral("Enter the fantasy points a defensive team gets/loses for allowing %1")
                         .arg(QString::fromLatin1(what)),
                     Keys::MinusStartsOver);
    };
    // The team layout has players set to false, only the DT and ST position buttons, and no
    // calculator codes in any row. Every group note is empty; the screen-level note is used
    // instead.
    static const ScoringScreenLayout layout{
        QStringLiteral("dtscore"),
        QStringLiteral("Team Fantasy Scoring System"),
        false,
        {{QStringLiteral("btnDT"), QStringLiteral("DT")}, {QStringLiteral("btnSt"), QStringLiteral("ST")}},
        {
            {QStringLiteral("Points Allowed"),
             {single("0:", allowed("Text11", "Receiving 2-pointer", "0 points")),
              single("1-9:", allowed("Text2", "Passing points", "1 to 9 points")),
              single("10-19:", allowed("Text3", "Passing per yard", "10 to 19 points")),
              single("20-29:", allowed("Text9", "Rushing points", "20 to 29 points")),
              single("30-39:", allowed("Text8", "Rushing per yard", "30 to 39 points")),
              single("40-99:", allowed("Text7", "Receiving points", "40 to 99 points"))},
             {}},
            {QStringLiteral("Yardage Allowed"),
             {single("0-99:", allowed("Text6", "Receiving per yard", "0 to 99 yards (passing + receiving)")),
              single("100-199:",
                     allowed("Text13", "Passing Attempts", "100 to 199 yards (passing + receiving)")),
              single("200-299:",
                     allowed("Text19", "Passing Completions", "200 to 299 yards (passing + receiving)")),
              single("300-399:",
                     allowed("Text20", "Passing Interceptions", "300 to 399 yards (passing + receiving)")),
              single("400-999:",
                     allowed("Text21", "Rushing Attempts", "400 to 499 yards (passing + receiving)"))},
             {}},
            {QStringLiteral("Touchdowns"),
             {single("Interception:",
                     field("Text1", "Passing TD",
                           "Enter the fantasy points a defensive team gets for a interception TD")),
              single("Punt Return:",
                     field("Text5", "Rushing TD",
                           "Enter the fantasy points a defensive team gets for a punt return TD")),
              single("Kick-off Return:",
                     field("Text4", "Receiving TD",
                           "Enter the fantasy points a defensive team gets for a kick-off return TD")),
              single("Fumble Return:",
                     field("FG1", "Field Goal 17-29",
                           "Enter the fantasy points a defensive team gets for a fumble return TD")),
              single("Blocked Punt:",
                     field("Text16", "Field Goal 30-39",
                           "Enter the fantasy points a defensive team gets for a blocked punt TD")),
              single("Blocked Field Goal:",
                     field("Text17", "Field Goal 40-49",
                           "Enter the fantasy points a defensive team gets for a blocked field goal TD"))},
             {}},
            {QStringLiteral("Others"),
             {single("Interception:",
                     field("Text10", "Rushing 2-pointer",
                           "Enter the fantasy points a defensive team gets for a interception")),
              single("Sack:", field("Text14", "Extra Point",
                                    "Enter the fantasy points a defensive team gets for a sack")),
              single("Fumble Recovery:",
                     field("Text12", "Passing 2-pointer",
                           "Enter the fantasy points a defensive team gets for a fumble recovery")),
              single("Safety:", field("Text18", "Field Goal 50-99",
                                      "Enter the fantasy points a defensive team gets for a safety"))},
             {}},
        },
        field("Text15", "fp_adjustment",
              "Enter the points to be subtracted from a defensive team's calculated fantasy points"),
        QStringLiteral(
            "NOTE: The Defensive Team can be used as a Defensive Team/Special Team combination.  Just set up "
            "the DT position to also get points for special team scores"),
    };
    return layout;
}

// Columns come out group by group and row by row. Each row gives its first field's column, then
// its second field's column if it has one, and the baseline comes last. For the Passing group that
// yields Passing Attempts, Passing Completions, Passing TD, Passing 2-pointer, Passing
// Interceptions, Passing points and Passing per yard.
QStringList ScoringScreenLayout::columns() const
{
    QStringList all;
    for (const ScoringGroup& group : groups) {
        for (const ScoringRow& row : group.rows) {
            all << row.first.column;
            // Whether a row has a second field is decided by its control name, matching how
            // single() leaves that control empty.
            if (!row.second.control.isEmpty())
                all << row.second.column;
        }
    }
    all << baseline.column;
    return all;
}

} // namespace vork

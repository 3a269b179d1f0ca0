#pragma once

#include <QList>
#include <QString>

namespace vork {

// What a scoring screen shows: its groups (tabs or frames) of rows, each row a
// caption (or calculator button) and one or two fields.
struct ScoringField
{
    QString control; // objectName
    QString column;  // Scoring System column
    QString status;  // status-line hint; "%1" stands for the position name
    enum class Keys
    {
        Unsigned,
        Signed,
        MinusStartsOver
    } keys = Keys::Unsigned;
    bool deduction = false; // shown in red
};

struct ScoringRow
{
    QString caption;    // label text, or the calculator button's caption
    QString calculator; // graduated-table code of the button; empty for a plain label
    ScoringField first;
    QString middle;      // "point(s) for every" between a pair
    ScoringField second; // empty control when the row has one field
    QString last;        // "yards"
};

struct ScoringGroup
{
    QString title;
    QList<ScoringRow> rows;
    QString note; // line under the group
};

struct ScoringScreenLayout
{
    QString formName; // Form6, dtscore
    QString caption;
    bool players = true; // player positions (tabs, calculators, Apply) or team positions (frames)
    QList<std::pair<QString, QString>> positionButtons; // objectName, code
    QList<ScoringGroup> groups;
    ScoringField baseline;
    QString note; // the team screen's note

    static const ScoringScreenLayout& playerScreen();
    static const ScoringScreenLayout& teamScreen();
    QStringList columns() const;
};

} // namespace vork

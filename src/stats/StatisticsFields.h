#pragma once

#include "stats/StatRecords.h"

#include <QList>
#include <QString>

namespace vork {

// How a field of the statistics screens takes its keystrokes and shows its value.
enum class FieldKeys
{
    Text,
    Digits,
    Decimal,
    SignedDecimal,
    Money,
    Combo,
    Multiline,
    Check,
    Hidden,
    Locked
};

// One field of Player Statistics or Team Statistics: its control, the column
// it shows, its caption, the frame it sits in, its length and status text.
struct StatField
{
    QString control, column, caption, group;
    int max = 0;
    FieldKeys keys = FieldKeys::Digits;
    QString status; // {N} the name, {Y} the year
};

// The fields of the screen for players or for teams, in the order of the screen.
QList<StatField> statisticsFields(StatRecords::Kind kind);

} // namespace vork

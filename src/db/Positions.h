#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace vork {

// QB RB WR TE K DT ST TO DL LB DB HC, in index order (index = position + 1).
const QStringList& positionCodes();
// 1..12 for the codes above, 0 for any other text (case as stored).
int positionIndex(QStringView code);
// "Quarterback" … "Special Team" for the seven scored codes; empty otherwise.
QString positionName(QStringView code);
// The seven scored codes, in index order: QB RB WR TE K DT ST.
const QStringList& scoredPositions();
// The codes a fantasy team has a roster limit for (DT standing for DT/ST):
// QB RB WR TE K DT.
const QStringList& limitedPositions();
// The persons' codes, with yearly statistics and a scoring system of their
// own: QB RB WR TE K.
const QStringList& playerPositions();
// Whether a stored code (any case, padded) is one of playerPositions().
bool hasYearlyStats(QStringView code);
// Rows that are teams rather than persons.
bool isTeamPosition(QStringView code);

// Where-clause fragments shared by every list of draftable players.
QString teamQbFilter(bool teamQb);
// The rows of one season; the season is a number the program holds, never
// text from a user, so it stands in the statement as a literal.
QString seasonFilter(int season);

} // namespace vork

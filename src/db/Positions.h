#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace vork {

// The season in play. Statements that select the rows of the draft use it as a
// literal, exactly as the filters below do.
inline constexpr int kCurrentSeason = 2006;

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
QString seasonFilter();

} // namespace vork

/*
 * Maps the twelve stored position codes to 1-based indexes and names. The shorter code lists are
 * prefixes of the same order, so their order and indexes agree with positionCodes. The file also
 * builds the where-clause fragments that filter draftable rows.
 */
#include "db/Positions.h"

namespace vork {

const QStringList& positionCodes()
{
    static const QStringList codes{QStringLiteral("QB"), QStringLiteral("RB"), QStringLiteral("WR"),
                                   QStringLiteral("TE"), QStringLiteral("K"),  QStringLiteral("DT"),
                                   QStringLiteral("ST"), QStringLiteral("TO"), QStringLiteral("DL"),
                                   QStringLiteral("LB"), QStringLiteral("DB"), QStringLiteral("HC")};
    return codes;
}

int positionIndex(QStringView code)
{
    const QStringList& codes = positionCodes();
    for (qsizetype i = 0; i < codes.size(); ++i) {
        // This is an exact, case-sensitive match: "WR" gives 3, while "wr" and " WR" give 0.
        if (codes.at(i) == code)
            return static_cast<int>(i + 1);
    }
    return 0;
}

QString positionName(QStringView code)
{
    static const QStringList names{QStringLiteral("Quarterback"),   QStringLiteral("Running Back"),
                                   QStringLiteral("Wide Receiver"), QStringLiteral("Tight End"),
                                   QStringLiteral("Kicker"),        QStringLiteral("Defensive Team"),
                                   QStringLiteral("Special Team")};
    const int index = positionIndex(code);
    // Names exist only for indexes 1 to 7, so "DL" (index 9) and unknown codes give an empty
    // string.
    return index >= 1 && index <= names.size() ? names.at(index - 1) : QString();
}

const QStringList& scoredPositions()
{
    // Each list is a prefix of positionCodes: seven codes here, and six and five in the two lists
    // below.
    static const QStringList codes = positionCodes().mid(0, 7);
    return codes;
}

const QStringList& limitedPositions()
{
    static const QStringList codes = positionCodes().mid(0, 6);
    return codes;
}

const QStringList& playerPositions()
{
    static const QStringList codes = positionCodes().mid(0, 5);
    return codes;
}

bool hasYearlyStats(QStringView code)
{
    // The code is trimmed and upper-cased first, so " rb " counts as RB.
    return playerPositions().contains(code.trimmed().toString().toUpper());
}

bool isTeamPosition(QStringView code)
{
    // Exact match only, with no trimming or case folding, unlike hasYearlyStats.
    return code == u"DT" || code == u"ST" || code == u"TO";
}

QString teamQbFilter(bool teamQb)
{
    // With true, the 'Team QB' row stays and every other QB is left out; with false, only that row
    // is left out.
    return teamQb ? QStringLiteral("([last name] = 'Team QB' or [position] <> 'QB')")
                  : QStringLiteral("[last name] <> 'Team QB'");
}

QString seasonFilter(int season)
{
    return QStringLiteral("[year] = %1").arg(season);
}

} // namespace vork

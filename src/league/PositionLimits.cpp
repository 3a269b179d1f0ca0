/*
 * Edits the positions table for the Player Positions screen and carries out the two league options
 * that act on positions. Grid cells travel as text in Row: rows reads them in sort order, and
 * checkAndWrite fills empty cells with 0, zeroes the other limits of a position whose maximum
 * draftees is 0, writes each row, and stops at the first rule broken, returning the row and grid
 * column to focus. Turning the tight-end option on writes league info and the TE limits in one
 * transaction and copies the flag into League; carryOutTightEndOption later either converts every
 * TE player to WR or turns the option off again.
 */
#include "league/PositionLimits.h"

#include "base/League.h"
#include "base/Prompter.h"
#include "db/Database.h"
#include "db/Positions.h"

namespace vork {

QList<PositionLimits::Row> PositionLimits::rows(bool withoutTE) const
{
    QList<Row> out;
    QSqlQuery q =
        m_db.query(QStringLiteral("select rowid, [Description], [code], [min_draftees], [max_draftees], "
                                  "[min_starters], [max_starters] from positions %1 order by sort_order asc")
                       .arg(withoutTE ? QStringLiteral("where [code] <> 'TE'") : QString()));
    while (q.next()) {
        out << Row{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                   q.value(3).toString(),   q.value(4).toString(), q.value(5).toString(),
                   q.value(6).toString()};
    }
    return out;
}

void PositionLimits::write(const Row& row)
{
    // Empty text becomes 0; text that is not a number also gives 0 through toInt.
    const auto whole = [](const QString& text) { return text.trimmed().isEmpty() ? 0 : text.toInt(); };
    // Max draftees stays text so that "U" is stored as typed; only an empty cell becomes "0".
    const QString maxDraftees =
        row.maxDraftees.trimmed().isEmpty() ? QStringLiteral("0") : row.maxDraftees.trimmed();
    m_db.exec(
        QStringLiteral("update positions set [min_draftees] = ?, [max_draftees] = ?, [min_starters] = ?, "
                       "[max_starters] = ? where rowid = ?"),
        {whole(row.minDraftees), maxDraftees, whole(row.minStarters), whole(row.maxStarters), row.id});
}

QString PositionLimits::filterMaxDraftees(const QString& current, const QString& typed)
{
    QString out;
    // Only digits and a single U pass, and no U when the current cell already is "U": with current
    // "" and typed "u5u", the first u becomes U, 5 is kept, the second U is dropped, giving "U5".
    for (QChar c : typed) {
        if (c == u'u')
            c = u'U';
        if (c.isDigit() || (c == u'U' && current != u"U" && !out.contains(u'U')))
            out += c;
    }
    return out;
}

std::optional<PositionLimits::Problem> PositionLimits::checkAndWrite(QList<Row>& rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        Row& r = rows[i];
        // Empty cells are replaced in the caller's list, so the grid can show the 0s.
        for (QString* cell : {&r.minDraftees, &r.maxDraftees, &r.minStarters, &r.maxStarters}) {
            if (cell->trimmed().isEmpty())
                *cell = QStringLiteral("0");
        }
        // "u" and "U" both mean no limit on draftees.
        const bool unlimited = r.maxDraftees.compare(QLatin1String("U"), Qt::CaseInsensitive) == 0;
        const int maxDraftees = unlimited ? 0 : r.maxDraftees.toInt();
        // A maximum of 0 marks an unused position: its minimum draftees and both starter limits
        // are forced to 0, so the checks below pass.
        if (!unlimited && maxDraftees == 0) {
            r.minDraftees = r.minStarters = r.maxStarters = QStringLiteral("0");
        }
        // The row is written before it is checked, so a row that fails a rule is already stored,
        // as are the rows before it.
        write(r);
        const int minDraftees = r.minDraftees.toInt(), minStarters = r.minStarters.toInt();
        const int maxStarters = r.maxStarters.toInt();
        // Example: min starters 2 and max starters 1 stop here with grid column 4.
        if (maxStarters < minStarters)
            return Problem{
                i, 4,
                QStringLiteral("Minimum # of starters must be less than or equal to Maximum # of starters")};
        // With no draftee limit the three comparisons against max draftees are skipped.
        if (!unlimited) {
            if (maxDraftees < minDraftees)
                return Problem{
                    i, 2,
                    QStringLiteral(
                        "Minimum # of draftees must be less than or equal to Maximum # of draftees")};
            if (maxDraftees < minStarters)
                return Problem{
                    i, 2,
                    QStringLiteral("Minimum # of starters can not be greater than Maximum # of draftees")};
            if (maxDraftees < maxStarters)
                return Problem{
                    i, 2,
                    QStringLiteral("Maximum # of starters can not be greater than Maximum # of draftees")};
        }
    }
    return std::nullopt;
}

void PositionLimits::setTightEndsAsReceivers(League& league, bool on)
{
    // The flag and the TE limits are written together; League.dontUseTE changes only after the
    // commit.
    Transaction transaction(m_db);
    m_db.exec(QStringLiteral("update [league info] set [dont use te] = ?"), {on ? 1 : 0});
    if (on) {
        m_db.exec(
            QStringLiteral("update [positions] set min_draftees = 0, max_draftees = 0, min_starters = 0, "
                           "max_starters = 0 where [code] = 'TE'"));
        // Every fantasy team's TE limit is zeroed along with the position's own limits.
        m_db.exec(QStringLiteral("update [Fantasy team names] set limit_te = 0"));
    }
    transaction.commit();
    league.dontUseTE = on;
}

void PositionLimits::setTeamQB(League& league, bool on)
{
    // A single update with no transaction; League follows the stored value.
    m_db.exec(QStringLiteral("update [league info] set [team_qb] = ?"), {on ? 1 : 0});
    league.teamQB = on;
}

int PositionLimits::currentTightEnds() const
{
    return m_db
        .scalar(
            QStringLiteral("select count(*) as te_count from [player info] where [position] = 'TE' and %1")
                .arg(seasonFilter(storedSeason(m_db))))
        .toInt();
}

void PositionLimits::convertTightEnds()
{
    // Affects every season, and sets the sort key along with the position.
    m_db.exec(
        QStringLiteral("update [player info] set [position] = 'WR', [sort key] = 3 where [position] = 'TE'"));
}

void PositionLimits::carryOutTightEndOption(League& league, Prompter& prompter)
{
    if (!league.dontUseTE)
        return;
    const int count = currentTightEnds();
    if (count == 0)
        return;
    const QString title = QStringLiteral("Positions");
    // && stops at the first answer that is not Yes, so the second question with the count is asked
    // only after Yes to the first.
    const bool confirmed =
        prompter.ask(QStringLiteral("WARNING - Since you signified that all TE's are equivalent to WR's, all "
                                    "TE's will be converted to WR's.\n\nAre you sure you want to do this?"),
                     title) == Answer::Yes &&
        prompter.ask(QStringLiteral("%1 TE's will be converted to WR's.\n\nTHIS IS IRREVERSIBLE!\n\nProceed?")
                         .arg(count),
                     title) == Answer::Yes;
    if (confirmed)
        convertTightEnds();
    else
        setTightEndsAsReceivers(league, false);
}

} // namespace vork

/*
 * Keeps an ordered list of rowids from [Player info] for one screen kind, either players or the
 * DT/ST/TO team rows, plus a cursor index into that list. reload re-reads the rowids and tries to
 * keep the cursor on the same row, and current() fetches that row fresh on each call. The
 * navigation and find methods only move the index; find stores its criterion so that refind,
 * findAgain and placeAfterDelete can reuse it later. save checks and normalizes a Record, fills in
 * derived columns, writes everything in one transaction, then reloads and lands on the saved row.
 * The static helpers supply team and position lists and whole-table lookups to the dialogs.
 */
#include "stats/StatRecords.h"

#include "db/Database.h"
#include "db/Positions.h"
#include "draft/DraftBook.h"
#include "scoring/Formulas.h"

#include <numeric>
#include <QSet>

namespace vork {

namespace {
const QString kLast = QStringLiteral("Last Name");
const QString kFirst = QStringLiteral("First Name");
const QString kYear = QStringLiteral("Year");
const QString kTeam = QStringLiteral("NFL Team");
const QString kPosition = QStringLiteral("Position");
const QString kPrice = QStringLiteral("bid_amount");

// Treats null and whitespace-only values as blank, so " " is blank but "0" is not.
bool blank(const QVariant& value)
{
    return value.isNull() || value.toString().trimmed().isEmpty();
}
} // namespace

// reload must run before moveFirst, because moving needs the rowid list filled.
StatRecords::StatRecords(Database& db, Kind kind, int currentYear)
    : m_db(db), m_kind(kind), m_currentYear(currentYear)
{
    reload();
    moveFirst();
}

// Splits the table between the two screens. A row with a null position fails both filters under
// SQL null rules, which is why save refuses a blank position.
QString StatRecords::baseFilter() const
{
    return m_kind == Kind::Players
               ? QStringLiteral("[position] <> 'DT' and [position] <> 'ST' and [position] <> 'TO'")
               : QStringLiteral("([position] = 'DT' or [position] = 'ST' or [position] = 'TO')");
}

void StatRecords::reload()
{
    // The rowid is remembered so the cursor can return to the same row. If that row is gone,
    // indexOf yields -1 and the cursor is left on no row.
    const qint64 keep = rowid();
    m_rowids.clear();
    // Players list each name's newest season first; team rows list the oldest first.
    const QString order = m_kind == Kind::Players ? QStringLiteral("[last name], [first name], [year] desc")
                                                  : QStringLiteral("[last name], [first name], [year]");
    QSqlQuery q = m_db.query(
        QStringLiteral("select rowid from [Player info] where %1 order by %2").arg(baseFilter(), order));
    while (q.next())
        m_rowids << q.value(0).toLongLong();
    m_index = m_rowids.indexOf(keep);
}

// Queries the row again on every call, so the result reflects the last write. Off-row or on a row
// deleted meanwhile, it returns an empty Record.
Record StatRecords::current() const
{
    Record record;
    if (!atRow())
        return record;
    QSqlQuery q = m_db.query(QStringLiteral("select * from [Player info] where rowid = ?"), {rowid()});
    if (q.next()) {
        const QSqlRecord fields = q.record();
        for (int i = 0; i < fields.count(); ++i)
            record.insert(fields.fieldName(i), fields.value(i));
    }
    return record;
}

// An out-of-range index leaves the cursor unchanged. moveToRowid depends on this, since indexOf
// gives -1 for an unknown id.
bool StatRecords::moveTo(qsizetype index)
{
    if (index < 0 || index >= m_rowids.size())
        return false;
    m_index = index;
    return true;
}

bool StatRecords::moveToRowid(qint64 id)
{
    return moveTo(m_rowids.indexOf(id));
}

// Collects the rowids of current-season rows, then walks one step at a time from the cursor's
// neighbour in the given direction, with no wrap. For example, forward from index 4 checks 5, 6
// and onward, and forward from -1 starts at 0.
bool StatRecords::nextCurrentSeason(bool forward)
{
    const QSet<qint64> season = [this] {
        QSet<qint64> ids;
        QSqlQuery q =
            m_db.query(QStringLiteral("select rowid from [Player info] where [year] = ?"), {m_currentYear});
        while (q.next())
            ids.insert(q.value(0).toLongLong());
        return ids;
    }();
    for (qsizetype i = m_index + (forward ? 1 : -1); i >= 0 && i < m_rowids.size(); i += forward ? 1 : -1) {
        if (season.contains(m_rowids.at(i)))
            return moveTo(i);
    }
    return false;
}

// Looks for the shown name in another season, within this screen's filter only. Returns false,
// with the cursor unchanged, if that season has no row.
bool StatRecords::moveToSeason(int year)
{
    const Record shown = current();
    const QVariant id =
        m_db.scalar(QStringLiteral("select rowid from [Player info] where [last name] = ? and "
                                   "[first name] = ? and [year] = ? and %1")
                        .arg(baseFilter()),
                    {shown.value(kLast), shown.value(kFirst), year});
    return id.isValid() && moveToRowid(id.toLongLong());
}

// With m_currentYear = Y, covers seasons Y-3 through Y, so at most four distinct years, newest
// first.
QList<int> StatRecords::seasonsOfCurrent() const
{
    QList<int> seasons;
    const Record shown = current();
    QSqlQuery q =
        m_db.query(QStringLiteral("select distinct [year] from [Player info] where [last name] = ? and "
                                  "[first name] = ? and [year] between ? and ? order by [year] desc"),
                   {shown.value(kLast), shown.value(kFirst), m_currentYear - 3, m_currentYear});
    while (q.next())
        seasons << q.value(0).toInt();
    return seasons;
}

// Turns the user's wildcards into LIKE syntax. "*" becomes "%" and "?" becomes "_", while a
// literal "%", "_" or backslash is escaped to match the escape '\\' clause, so "A_B" becomes
// "A\_B". Empty input becomes "%" and matches everything.
QString StatRecords::likePattern(const QString& typed)
{
    QString pattern;
    for (const QChar c : typed) {
        if (c == u'*')
            pattern += u'%';
        else if (c == u'?')
            pattern += u'_';
        else if (c == u'%' || c == u'_' || c == u'\\')
            pattern += u'\\' + QString(c);
        else
            pattern += c;
    }
    return pattern.isEmpty() ? QStringLiteral("%") : pattern;
}

QList<qint64> StatRecords::matches(const Criterion& c) const
{
    // ifnull maps a null team or position to '' so an empty criterion ("%") still matches such
    // rows.
    QString sql =
        QStringLiteral("select rowid from [Player info] where %1 and [last name] like ? escape '\\' and "
                       "[first name] like ? escape '\\' and ifnull([position], '') like ? escape '\\' and "
                       "ifnull([nfl team], '') like ? escape '\\'")
            .arg(baseFilter());
    QVariantList values{likePattern(c.lastName), likePattern(c.firstName), likePattern(c.position),
                        likePattern(c.team)};
    // The Players screen searches only the current season whatever the criterion says. Team rows
    // are limited to a year only when one was given.
    if (m_kind == Kind::Players) {
        sql += QStringLiteral(" and [year] = ?");
        values << m_currentYear;
    } else if (c.year) {
        sql += QStringLiteral(" and [year] = ?");
        values << *c.year;
    }
    QSet<qint64> ids;
    QSqlQuery q = m_db.query(sql, values);
    while (q.next())
        ids.insert(q.value(0).toLongLong());
    // Results are put back in screen order, so the first entry is the first match the user would
    // reach by stepping.
    QList<qint64> ordered;
    for (qint64 id : m_rowids) {
        if (ids.contains(id))
            ordered << id;
    }
    return ordered;
}

bool StatRecords::find(const Criterion& criterion)
{
    // The criterion is stored even when nothing matches, so later refind and findAgain calls still
    // use it.
    m_criterion = criterion;
    const QList<qint64> found = matches(criterion);
    return !found.isEmpty() && moveToRowid(found.first());
}

bool StatRecords::refind()
{
    return m_criterion && find(*m_criterion);
}

// Reruns the query on each call, so rows saved since the last search are included. The walk works
// like nextCurrentSeason and stops at either end.
bool StatRecords::findAgain(bool forward)
{
    if (!m_criterion)
        return false;
    const QSet<qint64> found = [this] {
        const QList<qint64> list = matches(*m_criterion);
        return QSet<qint64>(list.begin(), list.end());
    }();
    for (qsizetype i = m_index + (forward ? 1 : -1); i >= 0 && i < m_rowids.size(); i += forward ? 1 : -1) {
        if (found.contains(m_rowids.at(i)))
            return moveTo(i);
    }
    return false;
}

// Lists the columns save sets to 0 when they are blank. Both lists are built once as function
// statics.
const QStringList& StatRecords::zeroedColumns(Kind kind)
{
    static const QStringList players{QStringLiteral("Passing Yards"),
                                     QStringLiteral("rushing yards"),
                                     QStringLiteral("receiving yards"),
                                     QStringLiteral("Passing TDs"),
                                     QStringLiteral("rushing TDs"),
                                     QStringLiteral("receiving TDs"),
                                     QStringLiteral("passing two-point conversions"),
                                     QStringLiteral("rushing two-point conversions"),
                                     QStringLiteral("receiving two-point conversions"),
                                     QStringLiteral("fields goals"),
                                     QStringLiteral("extra points"),
                                     QStringLiteral("Passing Attempts"),
                                     QStringLiteral("Passing Completions"),
                                     QStringLiteral("Interceptions"),
                                     QStringLiteral("rushing attempts"),
                                     QStringLiteral("receiving completions"),
                                     QStringLiteral("extra point attempts"),
                                     QStringLiteral("field goal attempts"),
                                     QStringLiteral("Player Age"),
                                     QStringLiteral("NFL Experience"),
                                     QStringLiteral("Games"),
                                     QStringLiteral("bid_amount")};
    // Team rows show neither age nor experience.
    static const QStringList teams = [] {
        // The team list drops age and experience and adds the three field-goal distance columns.
        QStringList columns = players;
        columns.removeOne(QStringLiteral("Player Age"));
        columns.removeOne(QStringLiteral("NFL Experience"));
        return columns +
               QStringList{QStringLiteral("FG17-29"), QStringLiteral("FG30-39"), QStringLiteral("FG40-49")};
    }();
    return kind == Kind::Players ? players : teams;
}

std::optional<StatRecords::Refusal> StatRecords::save(Record& r, const SaveOptions& options)
{
    // Column names as the table spells them, whatever case the screen used.
    {
        // The table's column list is fetched on the first save and cached for the life of the
        // program, shared by every instance. Keys matching no column are dropped from r, and r
        // stays rewritten even when a refusal follows.
        static QStringList tableColumns;
        if (tableColumns.isEmpty())
            tableColumns = m_db.columns(QStringLiteral("Player info"));
        Record canonical;
        for (auto it = r.constBegin(); it != r.constEnd(); ++it) {
            for (const QString& column : std::as_const(tableColumns)) {
                if (column.compare(it.key(), Qt::CaseInsensitive) == 0) {
                    canonical[column] = it.value();
                    break;
                }
            }
        }
        r = canonical;
    }
    const bool players = m_kind == Kind::Players;
    const auto trimmed = [&r](const QString& column) { return r.value(column).toString().trimmed(); };
    // Names are trimmed and written back before being checked, so a refused record still returns
    // trimmed.
    r[kLast] = trimmed(kLast);
    r[kFirst] = trimmed(kFirst);
    if (trimmed(kLast).isEmpty())
        return Refusal{kLast, players ? QStringLiteral("Players last name can not be blank")
                                      : QStringLiteral("Team nickname can not be blank")};
    if (trimmed(kFirst).isEmpty())
        return Refusal{kFirst, players ? QStringLiteral("Players first name can not be blank")
                                       : QStringLiteral("City of team can not be blank")};
    // The team code is upper-cased before the lookup, and the bye week is copied from the matching
    // team row.
    const QString team = trimmed(kTeam).toUpper();
    if (team.isEmpty())
        return Refusal{kTeam, QStringLiteral("NFL team can not be blank")};
    const auto teamRow =
        m_db.seek(QStringLiteral("NFL team names"), {QStringLiteral("NFL Team Code")}, {team});
    if (!teamRow)
        return Refusal{kTeam, QStringLiteral("Please enter a valid NFL team code")};
    r[kTeam] = team;
    r[QStringLiteral("bye week")] = teamRow->value(QStringLiteral("bye week"));
    // A position outside this screen's list would leave the row on neither screen.
    const QString position = trimmed(kPosition).toUpper();
    if (position.isEmpty())
        return Refusal{kPosition, QStringLiteral("Please enter a position")};
    const QList<ListEntry> listed = positions(m_db, m_kind);
    if (std::none_of(listed.begin(), listed.end(), [&](const ListEntry& e) { return e.code == position; }))
        return Refusal{kPosition, QStringLiteral("Please enter a valid position code")};
    r[kPosition] = position;
    if (trimmed(kYear).isEmpty())
        return Refusal{kYear, QStringLiteral("Year can not be blank")};
    // Non-numeric text converts to 0 and fails the lower bound, so valid years run from 1980 to
    // m_currentYear.
    const int year = trimmed(kYear).toInt();
    if (year > m_currentYear || year < 1980)
        return Refusal{kYear, QStringLiteral("Please enter a valid year")};
    r[kYear] = year;

    // For an edit, the stored row is the baseline. The key counts as changed when it is a new
    // record or when name or year differ from that row.
    const Record before = options.isNew ? Record() : current();
    const bool keyChanged = options.isNew || before.value(kLast).toString() != r.value(kLast).toString() ||
                            before.value(kFirst).toString() != r.value(kFirst).toString() ||
                            before.value(kYear).toInt() != year;
    if (keyChanged) {
        // The duplicate check ignores baseFilter, so a row from the other screen with the same
        // name and year also blocks the save. A clash with the row being edited does not count.
        const QVariant clash =
            m_db.scalar(QStringLiteral("select rowid from [Player info] where [last name] = ? and "
                                       "[first name] = ? and [year] = ?"),
                        {r.value(kLast), r.value(kFirst), year});
        if (clash.isValid() && (options.isNew || clash.toLongLong() != rowid())) {
            const QString who =
                players
                    ? QStringLiteral("%1 %2 %3").arg(trimmed(kFirst), trimmed(kLast), QString::number(year))
                    : QStringLiteral("the %1 %2 %3")
                          .arg(trimmed(kFirst), trimmed(kLast), QString::number(year));
            return Refusal{
                kLast,
                QStringLiteral("There already is a record for %1.\rChanges were unsuccessful.").arg(who)};
        }
    }

    r[QStringLiteral("sort key")] = positionIndex(r.value(kPosition).toString());
    for (const QString& column : zeroedColumns(m_kind)) {
        if (blank(r.value(column)))
            r[column] = 0;
    }
    // Points the user emptied are 0 like any numeric box; points he did not
    // touch keep what the screen was given.
    for (const auto& [column, typed] :
         {std::pair{QStringLiteral("fantasy points"), options.pointsTyped},
          std::pair{QStringLiteral("adjusted fantasy points"), options.adjustedTyped}}) {
        if (typed && blank(r.value(column)))
            r[column] = 0;
    }
    // With no scoring row for the position, both point columns keep whatever the record holds. The
    // lookup matches column names case-insensitively and reads a missing column as 0.
    const auto scoring =
        m_db.seek(QStringLiteral("Scoring System"), {QStringLiteral("position")}, {r.value(kPosition)});
    if (scoring) {
        const ScoringConstants constants = ScoringConstants::fromRecord(*scoring, 1);
        const PlayerStats p = PlayerStats::fromLookup([&r](const QString& column) {
            for (auto it = r.constBegin(); it != r.constEnd(); ++it) {
                if (it.key().compare(column, Qt::CaseInsensitive) == 0)
                    return it.value().toDouble();
            }
            return 0.0;
        });
        if (!options.pointsTyped)
            r[QStringLiteral("fantasy points")] = scoreRow(position, p, constants).fantasyPoints;
        // Adjusted points are derived from the fantasy points as they stand at this point, whether
        // just computed or typed by the user.
        if (!options.adjustedTyped)
            r[QStringLiteral("adjusted fantasy points")] = adjustedPoints(
                r.value(QStringLiteral("fantasy points")).toDouble(), year, m_currentYear, constants);
    }

    // The price is the draft's: its writer stores it.
    Record written = r;
    // The price is removed only from the copy written to the table; r still carries it. DraftBook
    // stores it afterwards under the row's id.
    const std::optional<QVariant> price =
        written.contains(kPrice) ? std::optional<QVariant>(written.take(kPrice)) : std::nullopt;
    // The rename, the row write and the price are grouped in one transaction, committed together
    // at the end.
    Transaction transaction(m_db);
    // Only players propagate a name change to their other seasons; team rows are renamed one
    // season at a time.
    if (players && !options.isNew && keyChanged) {
        // The player's other seasons take the new name with this one.
        m_db.exec(QStringLiteral("update [player info] set [last name] = ?, [first name] = ? "
                                 "where [last name] = ? and [first name] = ? and [year] <> ?"),
                  {r.value(kLast), r.value(kFirst), before.value(kLast), before.value(kFirst), year});
    }
    qint64 id = rowid();
    if (options.isNew) {
        m_db.insertRow(QStringLiteral("Player info"), written);
        // A new row's id comes from last_insert_rowid, so the price and the cursor both refer to
        // the inserted row.
        id = m_db.scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
    } else {
        m_db.updateRows(QStringLiteral("Player info"), written, QStringLiteral("rowid = ?"), {id});
    }
    if (price)
        DraftBook(m_db).pricePlayer(id, *price);
    transaction.commit();
    // Reloading first and then seeking the id keeps the cursor on the saved row even if its sort
    // position moved.
    reload();
    moveToRowid(id);
    return std::nullopt;
}

// Writes 1 or 0 directly without reloading, so the cursor and list are unchanged.
void StatRecords::setLocked(qint64 id, bool locked)
{
    m_db.exec(QStringLiteral("update [player info] set [lock_stats] = ? where rowid = ?"),
              {locked ? 1 : 0, id});
}

// Deletes every season of the name, on either screen. The cursor returns to the first row, or to
// the first match when a criterion is stored.
void StatRecords::removePlayer(const QString& lastName, const QString& firstName)
{
    m_db.exec(QStringLiteral("delete from [player info] where [last name] = ? and [first name] = ?"),
              {lastName, firstName});
    reload();
    moveFirst();
    if (hasCriterion())
        refind();
}

void StatRecords::removeRow(qint64 id)
{
    // The deleted row's old slot is taken before reload. If the id was not listed, the current
    // index is used instead.
    const qsizetype at = m_rowids.indexOf(id);
    m_db.exec(QStringLiteral("delete from [player info] where rowid = ?"), {id});
    reload();
    placeAfterDelete(at < 0 ? m_index : at);
}

// With a criterion, placeAt(at - 1) makes the forward search begin at the slot the deleted row
// held; failing that, the search runs backward from the end. Otherwise the row that slid into the
// slot is shown. For example, deleting index 4 of 5 rows leaves 4, so moveTo(4) fails and the last
// row is chosen; an index of -1 also ends on the last row.
void StatRecords::placeAfterDelete(qsizetype at)
{
    if (m_criterion) {
        placeAt(at - 1);
        if (findAgain(true))
            return;
        placeAt(count());
        if (findAgain(false))
            return;
    }
    if (!moveTo(at))
        moveLast();
}

// Returns code/name pairs ordered by team name.
QList<StatRecords::ListEntry> StatRecords::nflTeams(Database& db)
{
    QList<ListEntry> teams;
    QSqlQuery q = db.query(QStringLiteral(
        "select [NFL Team Code], [NFL Team Name] from [NFL team names] order by [NFL team name]"));
    while (q.next())
        teams << ListEntry{q.value(0).toString(), q.value(1).toString()};
    return teams;
}

bool StatRecords::isNflTeam(Database& db, const QString& code)
{
    return db.seek(QStringLiteral("NFL team names"), {QStringLiteral("NFL Team Code")}, {code}).has_value();
}

// Team positions are always ordered by code. Player positions are ordered by sort_order unless
// byCode is set.
QList<StatRecords::ListEntry> StatRecords::positions(Database& db, Kind kind, bool byCode)
{
    const QString filter = kind == Kind::Players
                               ? QStringLiteral("code <> 'DT' and code <> 'ST' and code <> 'TO'")
                               : QStringLiteral("(code = 'DT' or code = 'ST' or code = 'TO')");
    const QString order =
        byCode || kind == Kind::Teams ? QStringLiteral("code asc") : QStringLiteral("sort_order asc");
    QList<ListEntry> list;
    QSqlQuery q = db.query(
        QStringLiteral("select code, Description from positions where %1 order by %2").arg(filter, order));
    while (q.next())
        list << ListEntry{q.value(0).toString(), q.value(1).toString()};
    return list;
}

// Counts rows from both screens, since no position filter is applied.
bool StatRecords::hasRecord(Database& db, const QString& lastName, const QString& firstName, int year)
{
    return db.scalar(QStringLiteral("select count(*) from [player info] where [last name] = ? and "
                                    "[first name] = ? and year = ?"),
                     {lastName, firstName, year})
               .toInt() > 0;
}

// Adds up the field goals made at each distance; an empty list gives 0.
int StatRecords::fieldGoalsMade(const QList<int>& byDistance)
{
    return std::accumulate(byDistance.begin(), byDistance.end(), 0);
}

// Writes sw1 through sw8 to every row with that name and year. Entries missing from flags are
// written as 0 through value(i).
void StatRecords::setFlags(int year, const QString& lastName, const QString& firstName,
                           const QList<bool>& flags)
{
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < 8; ++i) {
        sets << QStringLiteral("[sw%1] = ?").arg(i + 1);
        values << (flags.value(i) ? 1 : 0);
    }
    m_db.exec(QStringLiteral(
                  "update [player info] set %1 where [year] = ? and [last name] = ? and [first name] = ?")
                  .arg(sets.join(QStringLiteral(", "))),
              values + QVariantList{year, lastName, firstName});
}

// Reads the first matching row only. All eight flags stay false when no row matches.
QList<bool> StatRecords::flags(int year, const QString& lastName, const QString& firstName)
{
    QList<bool> out(8, false);
    QSqlQuery q =
        m_db.query(QStringLiteral("select sw1, sw2, sw3, sw4, sw5, sw6, sw7, sw8 from [player info] "
                                  "where [year] = ? and [last name] = ? and [first name] = ?"),
                   {year, lastName, firstName});
    if (q.next()) {
        for (int i = 0; i < 8; ++i)
            out[i] = q.value(i).toBool();
    }
    return out;
}

} // namespace vork

/*
 * Copies chosen groups of tables from another league file, attached under the schema name
 * "source", into the open league's database, replacing what each group holds. run attaches the
 * file, opens one transaction and calls copyGroups, which sorts the groups into the order of
 * allGroups and hands each one to a helper: a whole-table replacement, an update of the first
 * league info row, a positions copy that follows the tight-end switch, or a roster pass through
 * DraftBook. checkChoice holds the prompts that come before anything is written. runChecked wraps
 * run in DiskErrors::runStep and turns a missing-table error into the invalid-file warning.
 */
#include "exchange/LeagueImport.h"

#include "base/DiskErrors.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "db/AttachedCopy.h"
#include "db/Database.h"
#include "draft/DraftBook.h"

#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>

namespace vork {

namespace {

// Schema name under which run attaches the other file; every source table that copyGroups and its
// helpers read is qualified with it.
const QString kSource = QStringLiteral("source");

// The league info columns "League Information" carries over; the season,
// team quarterbacks, projections date and sound switches stay.
const QStringList& leagueInfoColumns()
{
    // Built once; copyLeagueInformation walks this list twice, once for the select and once for
    // the SET list, so values and columns line up by position.
    static const QStringList columns{
        QStringLiteral("league name"),   QStringLiteral("Draft Rounds"),      QStringLiteral("dont use te"),
        QStringLiteral("auction_style"), QStringLiteral("draft_beep"),        QStringLiteral("fpb_calc"),
        QStringLiteral("minimum_bid"),   QStringLiteral("rec_defense"),       QStringLiteral("rec_kicker"),
        QStringLiteral("play_sounds"),   QStringLiteral("play_sounds_limit"), QStringLiteral("t1seconds"),
        QStringLiteral("t1sound"),       QStringLiteral("t2seconds"),         QStringLiteral("t2sound"),
        QStringLiteral("t3seconds"),     QStringLiteral("t3sound"),           QStringLiteral("t4seconds"),
        QStringLiteral("t4sound"),       QStringLiteral("t5seconds"),         QStringLiteral("t5sound")};
    return columns;
}

// The first league info row of the attached file, the given columns.
QVariantList sourceLeagueInfo(Database& db, const QString& schema, const QStringList& columns)
{
    // Called for its look at the source table before the select; the list it returns is ignored,
    // and the caller's columns are selected as given.
    AttachedCopy::sharedColumns(db, QStringLiteral("league info"), schema);
    QStringList names;
    for (const QString& column : columns)
        names << bracket(column);
    QSqlQuery q = db.query(QStringLiteral("select %1 from %2.[league info] order by rowid limit 1")
                               .arg(names.join(QStringLiteral(", ")), bracket(schema)));
    // An empty source table becomes a NoCurrentRecord error rather than a row of nulls written
    // over the open league.
    if (!q.next())
        throw DbError(EngineError::NoCurrentRecord,
                      QStringLiteral("No current record (the league info of the chosen file is empty)"));
    QVariantList values;
    // Values are taken by position, so values[i] belongs to columns[i].
    for (int i = 0; i < columns.size(); ++i)
        values << q.value(i);
    return values;
}

void replaceTable(Database& db, const QString& table, const QString& schema)
{
    // The source is looked at first, so a missing table changes nothing here.
    AttachedCopy::sharedColumns(db, table, schema);
    // The destination is emptied and then refilled, so rows that the open league had and the
    // source lacks are gone; both steps run inside the caller's transaction.
    db.exec(QStringLiteral("delete from %1").arg(bracket(table)));
    AttachedCopy::appendRows(db, table, schema);
}

void copyLeagueInformation(Database& db, const QString& schema)
{
    const QVariantList values = sourceLeagueInfo(db, schema, leagueInfoColumns());
    QStringList sets;
    for (const QString& column : leagueInfoColumns())
        sets << bracket(column) + QStringLiteral(" = ?");
    // Only the row with the lowest rowid is changed, and the bound values follow leagueInfoColumns
    // in the same order as the SET list.
    db.exec(QStringLiteral("update [league info] set %1 where rowid = (select min(rowid) from [league info])")
                .arg(sets.join(QStringLiteral(", "))),
            values);
}

void copyPositions(Database& db, const QString& schema)
{
    // Positions are replaced first; the source's tight-end switch is then stored, because it
    // decides how the players' positions are labelled.
    replaceTable(db, QStringLiteral("positions"), schema);
    // Normalised to 1 or 0, so a stored -1 becomes 1 and a null becomes 0.
    const QVariant dontUseTE =
        sourceLeagueInfo(db, schema, {QStringLiteral("dont use te")}).value(0).toBool() ? 1 : 0;
    db.exec(QStringLiteral("update [league info] set [dont use te] = ?"), {dontUseTE});
    // With the switch on, every TE row in every season is relabelled WR; turning the switch off
    // later does not bring those rows back.
    if (dontUseTE.toBool())
        db.exec(QStringLiteral("update [Player info] set [position] = 'WR' where [position] = 'TE'"));
}

void copyRosters(Database& db, const QString& schema)
{
    // Rows with an empty team, or a null one (null > '' is not true), are left out by the query's
    // filter.
    AttachedCopy::sharedColumns(db, QStringLiteral("player info"), schema);
    // Ordering by year and then rowid puts a later season's row after an earlier one, so its team
    // overwrites the one kept for that player.
    QSqlQuery q =
        db.query(QStringLiteral("select [last name], [first name], [fantasy team name] from "
                                "%1.[player info] where [fantasy team name] > '' order by [year], rowid")
                     .arg(bracket(schema)));
    // A player on teams in several seasons keeps the team of the latest.
    QList<std::pair<PickedPlayer, QString>> kept;
    // Maps a name key to its index in kept, so each player appears once, in the order first seen.
    QHash<QString, qsizetype> at;
    while (q.next()) {
        PickedPlayer player;
        player.lastName = q.value(0).toString();
        player.firstName = q.value(1).toString();
        // The NUL separator keeps names apart: ("Ann", "Lee") and ("AnnL", "ee") would both be
        // "AnnLee" without it.
        const QString key = player.lastName + QChar(0) + player.firstName;
        const QString team = q.value(2).toString();
        if (const auto found = at.constFind(key); found != at.constEnd())
            kept[*found].second = team;
        else {
            at.insert(key, kept.size());
            kept.append({player, team});
        }
    }
    // The read statement is finished before DraftBook starts writing.
    q.finish();
    // Each player is handed over once, with the latest team found for him.
    DraftBook book(db);
    for (const auto& [player, team] : kept)
        book.keepImportedPlayer(player.lastName, player.firstName, team);
}

// The groups chosen, in the order they are copied.
QList<LeagueImport::Group> inOrder(const QList<LeagueImport::Group>& groups)
{
    QList<LeagueImport::Group> ordered;
    // The order comes from allGroups, not from the caller, and duplicates collapse: {Rosters,
    // LeagueInformation, Rosters} gives {LeagueInformation, Rosters}.
    for (const LeagueImport::Group group : LeagueImport::allGroups()) {
        if (groups.contains(group))
            ordered << group;
    }
    return ordered;
}

} // namespace

// The fixed copy order, walked by inOrder and by groupOfWord.
const QList<LeagueImport::Group>& LeagueImport::allGroups()
{
    static const QList<Group> groups{Group::LeagueInformation, Group::FantasyTeams, Group::PlayerPositions,
                                     Group::ScoringSystem,     Group::DraftOrder,   Group::Rosters};
    return groups;
}

QString LeagueImport::caption(Group group)
{
    switch (group) {
    case Group::LeagueInformation:
        return QStringLiteral("League Information");
    case Group::FantasyTeams:
        return QStringLiteral("Fantasy Teams");
    case Group::PlayerPositions:
        return QStringLiteral("Player Positions");
    case Group::ScoringSystem:
        return QStringLiteral("Fantasy Scoring System");
    case Group::DraftOrder:
        return QStringLiteral("Draft Order");
    case Group::Rosters:
        // Rosters breaks out of the switch so that the return after it also covers any value
        // outside the enum.
        break;
    }
    return QStringLiteral("Rosters");
}

QString LeagueImport::word(Group group)
{
    switch (group) {
    case Group::LeagueInformation:
        return QStringLiteral("league");
    case Group::FantasyTeams:
        return QStringLiteral("teams");
    case Group::PlayerPositions:
        return QStringLiteral("positions");
    case Group::ScoringSystem:
        return QStringLiteral("scoring");
    case Group::DraftOrder:
        return QStringLiteral("order");
    case Group::Rosters:
        break;
    }
    return QStringLiteral("rosters");
}

std::optional<LeagueImport::Group> LeagueImport::groupOfWord(const QString& text)
{
    for (const Group group : allGroups()) {
        // The input is trimmed and compared without case, so " Teams " and "TEAMS" both give
        // FantasyTeams; an unknown word gives nullopt.
        if (word(group).compare(text.trimmed(), Qt::CaseInsensitive) == 0)
            return group;
    }
    return std::nullopt;
}

const QString& LeagueImport::title()
{
    static const QString title = QStringLiteral("Import League Info");
    return title;
}

QString LeagueImport::sourcePath(const QString& folder, const QString& fileName)
{
    // Adds a slash only when one is missing: ("/d", "x.db") and ("/d/", "x.db") both give
    // "/d/x.db", and an empty folder gives "/x.db".
    return folder.endsWith(QLatin1Char('/')) ? folder + fileName : folder + QLatin1Char('/') + fileName;
}

QString LeagueImport::notValidMessage(const QString& source)
{
    return source + QStringLiteral(" is not a valid league database");
}

void LeagueImport::copyGroups(Database& db, const QString& schema, const QList<Group>& groups)
{
    // Groups run in allGroups order whatever order the caller passes them in, so League
    // Information is always written before Player Positions.
    for (const Group group : inOrder(groups)) {
        switch (group) {
        case Group::LeagueInformation:
            copyLeagueInformation(db, schema);
            break;
        case Group::FantasyTeams:
            replaceTable(db, QStringLiteral("fantasy team names"), schema);
            break;
        case Group::PlayerPositions:
            copyPositions(db, schema);
            break;
        case Group::ScoringSystem:
            replaceTable(db, QStringLiteral("scoring system"), schema);
            replaceTable(db, QStringLiteral("scoring system detail"), schema);
            break;
        case Group::DraftOrder:
            // Every table the group copies is looked for before any is replaced.
            for (const char* table : {"draft picks", "draft info", "time limits"})
                AttachedCopy::sharedColumns(db, QString::fromLatin1(table), schema);
            // importOrder is given the schema name and reads the source itself; time limits then
            // follows as a plain table replacement.
            DraftBook(db).importOrder(schema);
            replaceTable(db, QStringLiteral("time limits"), schema);
            break;
        case Group::Rosters:
            copyRosters(db, schema);
            break;
        }
    }
}

QList<LeagueImport::Group> LeagueImport::run(League& league, const QString& source,
                                             const QList<Group>& groups)
{
    Database& db = league.database();
    // Sorted once, then used for the copy, for the tight-end check after it, and as the return
    // value.
    const QList<Group> ordered = inOrder(groups);
    // Damage in the open league is its own error, found before the other
    // file is read: what fails after this comes from the other file.
    db.checkBeforeWriting();
    try {
        // On an exception these scoped objects are destroyed in reverse order: the transaction
        // before commit, then the attachment.
        AttachedFile attached(db, source, kSource);
        Transaction transaction(db);
        copyGroups(db, kSource, ordered);
        transaction.commit();
    } catch (const DbError& error) {
        // Not a database at all, or a damaged one: as unusable as one
        // without the tables.
        if (error.number() == EngineError::UnrecognizedFormat || error.number() == EngineError::Damaged)
            throw DbError(EngineError::TableNotFoundInStatement, error.description(), error.sql());
        // Any other database error passes up unchanged.
        throw;
    }
    // Of the values loaded at league open only the tight-end switch follows
    // the import; the rest take the imported values at the next open.
    if (ordered.contains(Group::PlayerPositions))
        league.dontUseTE = db.scalar(QStringLiteral("select [dont use te] from [league info] order by rowid "
                                                    "limit 1"))
                               .toBool();
    return ordered;
}

std::optional<QString> LeagueImport::checkChoice(Prompter& prompter, const League& league,
                                                 const QString& folder, const QString& fileName)
{
    // The checks run in a fixed order (empty name, the open league's own name, the question, then
    // the file on disk), so the user is asked before the file is looked for.
    if (fileName.isEmpty()) {
        prompter.inform(QStringLiteral("Please select a League Database"), title(), Icon::Information);
        return std::nullopt;
    }
    const QString source = sourcePath(folder, fileName);
    if (fileName == league.leagueFileName) {
        prompter.show(
            {QStringLiteral("You have selected the current league database - please choose another"), title(),
             Icon::Warning});
        return std::nullopt;
    }
    // Anything but Yes ends the check with no source.
    if (prompter.ask(
            QStringLiteral("WARNING: Any data that is converted will overwrite existing league info.  "
                           "Therefore, it is best to perform this conversion right after you have "
                           "created a new league.\r\rContinue?"),
            title()) != Answer::Yes)
        return std::nullopt;
    if (!QFileInfo(source).isFile()) {
        // The message names both the full path and the folder.
        prompter.inform(QStringLiteral("The file ") + source + QStringLiteral(" does not exist on ") + folder,
                        QStringLiteral("File Message"), Icon::Information);
        return std::nullopt;
    }
    return source;
}

bool LeagueImport::runChecked(Prompter& prompter, League& league, const QString& source,
                              const QList<Group>& groups, const QString& drive,
                              const std::function<void()>& beforeMessage)
{
    // Both flags are set inside the step; they stay false when runStep gives up or the step throws
    // some other error.
    bool imported = false;
    bool invalid = false;
    const auto outcome = DiskErrors::runStep(
        prompter, league, drive,
        [&] {
            try {
                run(league, source, groups);
                imported = true;
            } catch (const DbError& error) {
                // Only the missing-table number is caught here, which run also uses for damaged or
                // unrecognised files; every other error goes on to runStep's handling.
                if (error.number() != EngineError::TableNotFoundInStatement)
                    throw;
                invalid = true;
            }
        },
        beforeMessage);
    if (invalid) {
        // The program goes on: the import was one transaction, rolled back.
        if (beforeMessage)
            beforeMessage();
        prompter.warn(notValidMessage(source));
        return false;
    }
    // True only when the step finished and run returned; a Done outcome without imported does not
    // count.
    return outcome == DiskErrors::Outcome::Done && imported;
}

} // namespace vork

/*
 * Turns the names, positions and team spellings of import files into what the league stores, and
 * finds the league player a file row is about. PlayerNames normalises names for comparison and
 * splits a name cell into first name, last name, team and position. TeamCodes holds the league's
 * team codes, read from [NFL team names] or given as a list, and maps other spellings to them
 * through fixed alias groups. PlayerMatcher reads [Player info] once when built, keeping one
 * candidate per player and indexes by key, normalised name, initial plus last name and identity;
 * match then runs the cascade over those indexes, and links count only once setLinks has given
 * them.
 */
#include "exchange/PlayerMatcher.h"

#include "db/Database.h"

#include <QRegularExpression>

namespace vork {

namespace {

// Generation suffixes; normalise drops them only while more than two tokens remain.
const QSet<QString>& suffixes()
{
    static const QSet<QString> set = {QStringLiteral("jr"),  QStringLiteral("sr"), QStringLiteral("ii"),
                                      QStringLiteral("iii"), QStringLiteral("iv"), QStringLiteral("v")};
    return set;
}

// Removes every parenthesised section: "Josh Allen (BUF)" becomes "Josh Allen ".
QString withoutTags(const QString& text)
{
    static const QRegularExpression tag(QStringLiteral("\\([^)]*\\)"));
    return QString(text).remove(tag);
}

// Spellings of one team; the league's table decides which one it stores.
QStringList codes(std::initializer_list<const char*> list)
{
    // Turns a list of C strings into one alias group of a team.
    QStringList out;
    for (const char* code : list)
        out << QString::fromLatin1(code);
    return out;
}

const QList<QStringList>& teamAliases()
{
    // resolve maps a spelling to the first member of its group that the league stores, so a league
    // holding "JAC" reads "JAX" as "JAC".
    static const QList<QStringList> aliases = {
        codes({"JAX", "JAC"}),
        codes({"LAR", "LA", "STL", "RAM"}),
        codes({"LV", "OAK", "LVR", "RAI"}),
        codes({"LAC", "SD", "SDG"}),
        codes({"WAS", "WSH"}),
        codes({"ARI", "ARZ", "CRD"}),
        codes({"GB", "GNB"}),
        codes({"KC", "KAN"}),
        codes({"NE", "NWE"}),
        codes({"NO", "NOR"}),
        codes({"SF", "SFO"}),
        codes({"TB", "TAM"}),
        codes({"BAL", "RAV"}),
        codes({"HOU", "HTX"}),
        codes({"TEN", "OTI"}),
        codes({"IND", "CLT"}),
    };
    return aliases;
}

bool isTeamless(const QString& code)
{
    // Empty, "FA", "-", "--" and counts such as "2TM" or "3TM" stand for no single team.
    static const QRegularExpression several(QStringLiteral("^\\d+TM$"));
    return code.isEmpty() || code == u"FA" || code == u"--" || code == u"-" || several.match(code).hasMatch();
}

// "c brooks" for "Christopher Brooks" and "Chris Brooks".
QString initialAndLast(const QString& normalised)
{
    // The normalised name has single spaces, so splitting gives its words; a one-word name gives
    // an empty key.
    const QStringList tokens = normalised.split(QLatin1Char(' '));
    if (tokens.size() < 2)
        return {};
    return tokens.first().left(1) + QLatin1Char(' ') + tokens.last();
}

} // namespace

namespace PlayerNames {

QString normalise(const QString& name)
{
    // Compatibility decomposition splits accented letters into a base letter and a combining mark,
    // which the loop drops: "José" becomes "jose".
    QString text = withoutTags(name).normalized(QString::NormalizationForm_KD).toLower();
    QString cleaned;
    cleaned.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // These are removed without a space, so the parts on either side stay one word.
        if (c == QLatin1Char('\'') || c == QChar(0x2019) || c == QLatin1Char('`') || c == QLatin1Char('-'))
            continue; // O'Neal = ONeal, Amon-Ra = AmonRa
        // Any other punctuation becomes a space, so "D.K. Metcalf" becomes "d k metcalf" before
        // splitting.
        cleaned += (c.isLetterOrNumber() ? c : QLatin1Char(' '));
    }
    QStringList tokens = cleaned.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // "Odell Beckham Jr." gives "odell beckham"; a two-word name keeps its last word even if it
    // looks like a suffix.
    while (tokens.size() > 2 && suffixes().contains(tokens.last()))
        tokens.removeLast();
    // Initials written apart ("d k") join into one token ("dk").
    QStringList joined;
    // Stays true after a join, so "a b c" gives "abc"; a longer word ends the run.
    bool lastWasInitials = false;
    for (const QString& token : tokens) {
        if (token.size() == 1 && lastWasInitials) {
            joined.last() += token;
            continue;
        }
        joined << token;
        lastWasInitials = token.size() == 1;
    }
    return joined.join(QLatin1Char(' '));
}

QString positionCode(const QString& text)
{
    // Trimmed, upper-cased and stripped of slashes, so "d/st" becomes "DST" and then "DT".
    const QString code = text.trimmed().toUpper().remove(QLatin1Char('/'));
    static const QHash<QString, QString> aliases = {
        {QStringLiteral("QB"), QStringLiteral("QB")},  {QStringLiteral("RB"), QStringLiteral("RB")},
        {QStringLiteral("HB"), QStringLiteral("RB")},  {QStringLiteral("FB"), QStringLiteral("RB")},
        {QStringLiteral("WR"), QStringLiteral("WR")},  {QStringLiteral("TE"), QStringLiteral("TE")},
        {QStringLiteral("K"), QStringLiteral("K")},    {QStringLiteral("PK"), QStringLiteral("K")},
        {QStringLiteral("DT"), QStringLiteral("DT")},  {QStringLiteral("DST"), QStringLiteral("DT")},
        {QStringLiteral("DEF"), QStringLiteral("DT")}, {QStringLiteral("ST"), QStringLiteral("ST")},
        {QStringLiteral("TO"), QStringLiteral("TO")},  {QStringLiteral("DL"), QStringLiteral("DL")},
        {QStringLiteral("LB"), QStringLiteral("LB")},  {QStringLiteral("DB"), QStringLiteral("DB")},
        {QStringLiteral("HC"), QStringLiteral("HC")},
    };
    // Text that is no position gives an empty string.
    return aliases.value(code);
}

ParsedName parseCell(const QString& cell, const std::function<bool(const QString&)>& isTeamCode)
{
    ParsedName parsed;
    // simplified collapses runs of whitespace, so splitting on single spaces below is enough.
    QString text = cell.simplified();
    // What parentheses hold after a name is team and position, never name.
    static const QRegularExpression tag(QStringLiteral("\\(([^)]*)\\)"));
    QStringList extra;
    // Each group's content splits on spaces, commas, slashes and hyphens: "(MIN - WR)" gives MIN
    // and WR.
    for (const auto& m : tag.globalMatch(text))
        extra << m.captured(1).split(QRegularExpression(QStringLiteral("[\\s,/-]+")), Qt::SkipEmptyParts);
    text = text.remove(tag).simplified();
    QStringList tokens = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Codes written in capitals after the name, while two words of name stay.
    while (tokens.size() > 2) {
        // Trailing words of up to four capitals are read as codes, position before team, until a
        // word is neither or two words remain: "Justin Jefferson MIN WR" gives WR, then MIN, then
        // stops.
        const QString& last = tokens.last();
        const QString bare = QString(last).remove(QLatin1Char(','));
        // A mixed-case word, an empty one or one longer than four letters ends the scan; a
        // trailing comma is ignored for the test.
        if (bare != bare.toUpper() || bare.isEmpty() || bare.size() > 4)
            break;
        if (parsed.position.isEmpty() && !positionCode(bare).isEmpty())
            parsed.position = positionCode(bare);
        else if (parsed.team.isEmpty() && isTeamCode(bare))
            parsed.team = bare;
        else
            break;
        tokens.removeLast();
    }
    // Words from parentheses only fill what the trailing codes left empty.
    for (const QString& word : extra) {
        if (parsed.position.isEmpty() && !positionCode(word).isEmpty())
            parsed.position = positionCode(word);
        else if (parsed.team.isEmpty() && isTeamCode(word))
            parsed.team = word;
    }
    text = tokens.join(QLatin1Char(' '));
    // A comma means last name first: "Jefferson, Justin" gives last "Jefferson" and first
    // "Justin".
    if (text.contains(QLatin1Char(','))) {
        parsed.lastName = text.section(QLatin1Char(','), 0, 0).trimmed();
        parsed.firstName = text.section(QLatin1Char(','), 1).trimmed();
        return parsed;
    }
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    if (space < 0) {
        parsed.lastName = text;
        return parsed;
    }
    // Otherwise the first word is the first name and the rest the last: "Amon-Ra St. Brown" gives
    // first "Amon-Ra" and last "St. Brown"; a single word is a last name only.
    parsed.firstName = text.left(space);
    parsed.lastName = text.mid(space + 1);
    return parsed;
}

} // namespace PlayerNames

TeamCodes::TeamCodes(Database& db)
{
    // Codes are trimmed and upper-cased, as resolve upper-cases what it is given, so matching
    // ignores case.
    QSqlQuery q = db.query(QStringLiteral("select [NFL Team Code] from [NFL team names]"));
    while (q.next())
        m_codes.insert(q.value(0).toString().trimmed().toUpper());
}

TeamCodes::TeamCodes(const QStringList& codes)
{
    for (const QString& code : codes)
        m_codes.insert(code.toUpper());
}

std::optional<QString> TeamCodes::resolve(const QString& text) const
{
    const QString code = text.trimmed().toUpper();
    // A teamless spelling resolves to an empty string, not to nothing, so callers accept it as no
    // team.
    if (isTeamless(code))
        return QString();
    if (m_codes.contains(code))
        return code;
    // Only groups that contain the spelling are tried, and a group gives an answer only when the
    // league stores one of its members.
    for (const QStringList& group : teamAliases()) {
        if (!group.contains(code))
            continue;
        for (const QString& other : group)
            if (m_codes.contains(other))
                return other;
    }
    return std::nullopt;
}

std::optional<QStringList> TeamCodes::resolveAll(const QString& text) const
{
    // "LV|NYJ" gives two codes; teamless parts and repeats are dropped, an empty cell gives an
    // empty list, and one unknown part fails the whole cell.
    static const QRegularExpression separators(QStringLiteral("[|/;,]"));
    QStringList codes;
    for (const QString& part : text.split(separators, Qt::SkipEmptyParts)) {
        const auto code = resolve(part);
        if (!code)
            return std::nullopt;
        if (!code->isEmpty() && !codes.contains(*code))
            codes << *code;
    }
    return codes;
}

bool TeamCodes::isCode(const QString& text) const
{
    // Teamless spellings resolve but are not codes.
    const auto code = resolve(text);
    return code && !code->isEmpty();
}

PlayerMatcher::PlayerMatcher(Database& db, int season)
{
    // Today's leagues keep no identity column; one named so would be used.
    for (const QString& column : db.columns(QStringLiteral("Player info")))
        if (column.compare(QLatin1String("player_id"), Qt::CaseInsensitive) == 0)
            m_identityColumn = column;
    // Without an identity column the query selects null, so column 5 is always null and no
    // identity index is built.
    const QString identity = m_identityColumn.isEmpty() ? QStringLiteral("null") : bracket(m_identityColumn);
    // Ordered by season ascending so a later row can replace an earlier one below.
    QSqlQuery q =
        db.query(QStringLiteral("select [Last Name], [First Name], [Year], [Position], [NFL Team], %1 "
                                "from [Player info] order by [Year]")
                     .arg(identity));
    while (q.next()) {
        // Keys compare without regard to case, so "McCoy" and "Mccoy" rows are one player.
        const PlayerKey key{q.value(0).toString(), q.value(1).toString()};
        const int year = q.value(2).toInt();
        const Candidate row{key, q.value(3).toString().toUpper(), q.value(4).toString().toUpper(), year};
        const auto known = m_byKey.constFind(key);
        // Indexes are made once per player, at his first row; later rows only replace the
        // candidate at that index.
        if (known == m_byKey.constEnd()) {
            m_byKey.insert(key, static_cast<int>(m_players.size()));
            const QString name = PlayerNames::normalise(key.firstName + QLatin1Char(' ') + key.lastName);
            m_byName[name] << static_cast<int>(m_players.size());
            m_byInitialAndLast[initialAndLast(name)] << static_cast<int>(m_players.size());
            m_players << row;
        } else if (m_players.at(*known).season != season) {
            // Rows come oldest first: the season's row, else the latest.
            m_players[*known] = row;
        }
        // A later row's identity can add to or overwrite the index; both point at the player's one
        // index.
        if (!q.value(5).isNull() && !q.value(5).toString().isEmpty())
            m_byIdentity.insert(q.value(5).toString(), m_byKey.value(key));
    }
}

const PlayerMatcher::Candidate* PlayerMatcher::find(const PlayerKey& key) const
{
    const auto at = m_byKey.constFind(key);
    // The pointer is into m_players and stays valid for the matcher's lifetime.
    return at == m_byKey.constEnd() ? nullptr : &m_players.at(*at);
}

QString PlayerMatcher::linkKey(const QString& name, const QString& position)
{
    // "D.K. Metcalf" at "wr" gives "dk metcalf|WR", the key choose stores and match looks up.
    return PlayerNames::normalise(name) + QLatin1Char('|') + position.toUpper();
}

PlayerMatcher::Result PlayerMatcher::match(const Query& query) const
{
    Result result;
    const auto matched = [&result](const Candidate& player, const QString& how) {
        result.kind = Kind::Matched;
        result.player = player;
        result.how = how;
        return result;
    };
    // Only tried when both the league and the file row have an identity.
    if (!m_identityColumn.isEmpty() && !query.identity.isEmpty()) {
        const auto at = m_byIdentity.constFind(query.identity);
        if (at != m_byIdentity.constEnd())
            return matched(m_players.at(*at), QStringLiteral("identity"));
    }
    const auto link = m_links.constFind(linkKey(query.name, query.position));
    // A link to a key no longer in the league falls through to the name steps.
    if (link != m_links.constEnd()) {
        if (const Candidate* player = find(*link))
            return matched(*player, QStringLiteral("link"));
    }
    const QString name = PlayerNames::normalise(query.name);
    const QList<int> named = m_byName.value(name);
    // No exact name: without a position nothing is offered; with one, players of the same first
    // initial and last name at that position are offered as similar.
    if (named.isEmpty()) {
        if (query.position.isEmpty())
            return result;
        for (const int i : m_byInitialAndLast.value(initialAndLast(name)))
            if (m_players.at(i).position == query.position)
                result.candidates << m_players.at(i);
        if (!result.candidates.isEmpty()) {
            result.kind = Kind::Ambiguous;
            result.similar = true;
        }
        return result;
    }
    const bool hasPosition = !query.position.isEmpty();
    const bool hasTeam = !query.teams.isEmpty();
    const auto narrowed = [&](bool byPosition, bool byTeam) {
        QList<int> out;
        for (const int i : named) {
            const Candidate& c = m_players.at(i);
            if (byPosition && c.position != query.position)
                continue;
            if (byTeam && !query.teams.contains(c.team))
                continue;
            out << i;
        }
        return out;
    };
    struct Step
    {
        bool byPosition;
        bool byTeam;
        const char* how;
    };
    // Steps needing a position or team the row lacks are skipped; the first step with exactly one
    // player matches. The last step filters nothing, so a name held by one player always matches,
    // even when position and team differ.
    const Step steps[] = {{true, true, "name, position and team"},
                          {true, false, "name and position"},
                          {false, true, "name and team"},
                          {false, false, "name"}};
    QList<int> closest;
    for (const Step& step : steps) {
        if ((step.byPosition && !hasPosition) || (step.byTeam && !hasTeam))
            continue;
        const QList<int> found = narrowed(step.byPosition, step.byTeam);
        if (found.size() == 1)
            return matched(m_players.at(found.first()), QString::fromLatin1(step.how));
        // The first step that found several is kept to offer: two WRs named "Mike Williams" with
        // no team given stop at "name and position" with both.
        if (closest.isEmpty() && found.size() > 1)
            closest = found;
    }
    // When every step found none, all players of the name are offered.
    result.kind = Kind::Ambiguous;
    for (const int i : closest.isEmpty() ? named : closest)
        result.candidates << m_players.at(i);
    return result;
}

} // namespace vork

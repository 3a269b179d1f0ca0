/*
 * Type-ahead over the rows' names. Typed characters collect in m_text, and type and backspace
 * return the row to move to; they return the current row when nothing fits. Drafted rows are
 * skipped in every search. A match is a name starting with the text; failing that, the first name
 * that compares at or after it.
 */
#include "draftroom/PlayerSearch.h"

namespace vork {

bool PlayerSearch::takes(QChar c)
{
    // Only ASCII letters, space, apostrophe and comma; anything else leaves the text and the row
    // unchanged.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u' ' || c == u'\'' || c == u',';
}

int PlayerSearch::firstStartingWith(int from) const
{
    // A negative start searches from the top.
    for (int i = std::max(from, 0); i < m_rows.size(); ++i) {
        if (!m_rows.at(i).drafted && m_rows.at(i).name.startsWith(m_text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

int PlayerSearch::firstAtOrAfter() const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        // Case-insensitive: with text "Smy" and no name starting so, this is the first free name
        // that compares at or after "Smy".
        if (!m_rows.at(i).drafted && m_rows.at(i).name.compare(m_text, Qt::CaseInsensitive) >= 0)
            return i;
    }
    return -1;
}

int PlayerSearch::backspace(int current)
{
    // Chopping empty text does nothing. Empty text then matches the first free row.
    m_text.chop(1);
    int found = firstStartingWith(0);
    if (found < 0)
        found = firstAtOrAfter();
    return found < 0 ? current : found;
}

int PlayerSearch::type(QChar c, int current)
{
    if (!takes(c))
        return current;
    const bool first = m_text.isEmpty();
    m_text += c;
    const QString currentName = current >= 0 && current < m_rows.size() ? m_rows.at(current).name : QString();
    int found = -1;
    // On the first character, the search starts at the top when there is no current name or the
    // letter is at or before the current initial. Typing "b" on "Moss" searches from the top; "s"
    // on "Moss" searches after the current row.
    if (first &&
        (currentName.isEmpty() || QString(c).compare(currentName.left(1), Qt::CaseInsensitive) <= 0)) {
        found = firstStartingWith(0);
        if (found < 0)
            found = firstAtOrAfter();
    } else if (!currentName.startsWith(m_text, Qt::CaseInsensitive)) {
        found = firstStartingWith(current + 1);
        // The at-or-after fallback applies only while the text is a single character.
        if (found < 0 && m_text.size() == 1)
            found = firstAtOrAfter();
    }
    // The character stays in the text even when no row matched.
    return found < 0 ? current : found;
}

} // namespace vork

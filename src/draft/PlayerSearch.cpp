/*
 * Implements type-ahead over rows sorted by name. m_text grows with type and shrinks with
 * backspace between calls. Each call returns the row to show, found by case-insensitive scans that
 * skip drafted rows.
 */
#include "draft/PlayerSearch.h"

namespace vork {

// Only ASCII letters are taken, so an accented letter is ignored.
bool PlayerSearch::takes(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u' ' || c == u'\'' || c == u',' ||
           c == u'-' || c == u'.';
}

int PlayerSearch::firstStartingWith(int from) const
{
    // A negative `from` is clamped to 0.
    for (int i = std::max(from, 0); i < m_rows.size(); ++i) {
        if (!m_rows.at(i).drafted && m_rows.at(i).name.startsWith(m_text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

int PlayerSearch::firstAtOrAfter() const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (!m_rows.at(i).drafted && m_rows.at(i).name.compare(m_text, Qt::CaseInsensitive) >= 0)
            return i;
    }
    return -1;
}

int PlayerSearch::firstStartingWithOrAfter() const
{
    const int found = firstStartingWith(0);
    // The fallback applies only to a single character. For example, "Q" with no undrafted Q name
    // goes to the first undrafted name sorting after "Q".
    if (found >= 0 || m_text.size() > 1)
        return found;
    return firstAtOrAfter();
}

int PlayerSearch::backspace()
{
    m_text.chop(1);
    return firstStartingWithOrAfter();
}

int PlayerSearch::type(QChar c, int current)
{
    if (!takes(c))
        return current;
    const bool first = m_text.isEmpty();
    m_text += c;
    const bool known = current >= 0 && current < m_rows.size();
    const QString currentName = known ? m_rows.at(current).name : QString();
    // On the first character, the search starts from the top when no row is in view, or when the
    // letter sorts at or before the first letter of the row in view. Otherwise it searches onward
    // from that row.
    if (first && (currentName.isEmpty() || QString(c).compare(currentName.left(1), Qt::CaseInsensitive) <= 0))
        return firstStartingWithOrAfter();
    // The row in view still fits (a drafted one, reached by hand, does not).
    if (known && !m_rows.at(current).drafted && currentName.startsWith(m_text, Qt::CaseInsensitive))
        return current;
    // The search looks below the row in view first, then wraps to the top.
    int found = firstStartingWith(current + 1);
    // Above the row in view when the user moved past the names that fit.
    if (found < 0)
        found = firstStartingWith(0);
    if (found >= 0 || m_text.size() > 1)
        return found;
    return firstAtOrAfter();
}

} // namespace vork

/*
 * Turns the version text the server returns into a PublishedVersion and orders it against the
 * local version. VersionCheck owns one HttpGet; start fetches m_url asynchronously through the
 * finished signal and checkNow synchronously through fetch, and both replies pass through
 * resultOf, so the two paths classify alike.
 */
#include "net/VersionCheck.h"

#include <QStringList>

namespace vork {

std::optional<PublishedVersion> parsePublishedVersion(const QByteArray& file)
{
    QString text = QString::fromUtf8(file);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // CR LF is replaced before lone CR, so each line end of any kind becomes one LF and no empty
    // lines appear between them.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Lines past the end read as empty, so a one-line file gives a version with an empty address
    // and texts.
    const auto line = [&lines](qsizetype i) { return i < lines.size() ? lines.at(i).trimmed() : QString(); };
    if (line(0).isEmpty())
        return std::nullopt;
    return PublishedVersion{line(0), line(1), line(2), line(3)};
}

int compareVersions(const QString& a, const QString& b)
{
    const QStringList left = a.trimmed().split(QLatin1Char('.'));
    const QStringList right = b.trimmed().split(QLatin1Char('.'));
    // For example "2.10" against "2.9" compares 2 with 2, then 10 with 9 as numbers, giving 1,
    // where text order would put "10" first; "1.0" equals "1" because the missing part counts as
    // "0".
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const QString x = i < left.size() ? left.at(i).trimmed() : QStringLiteral("0");
        const QString y = i < right.size() ? right.at(i).trimmed() : QStringLiteral("0");
        bool xNumber = false;
        bool yNumber = false;
        const qulonglong xValue = x.toULongLong(&xNumber);
        const qulonglong yValue = y.toULongLong(&yNumber);
        if (xNumber && yNumber) {
            if (xValue != yValue)
                return xValue < yValue ? -1 : 1;
            continue;
        }
        // Where either part is not a number, such as "3b" against "3a", the case-insensitive text
        // order decides.
        if (const int order = x.compare(y, Qt::CaseInsensitive); order != 0)
            return order < 0 ? -1 : 1;
    }
    return 0;
}

VersionCheck::VersionCheck(QObject* parent) : QObject(parent), m_get(new HttpGet(this))
{
    connect(m_get, &HttpGet::finished, this, [this] { emit done(resultOf(m_get->result())); });
}

void VersionCheck::start()
{
    m_get->start(m_url);
}

VersionCheckResult VersionCheck::checkNow()
{
    return resultOf(m_get->fetch(m_url));
}

VersionCheckResult VersionCheck::resultOf(const HttpGet::Result& fetched) const
{
    VersionCheckResult result;
    if (!fetched.ok()) {
        result.code = fetched.code;
        return result;
    }
    const std::optional<PublishedVersion> remote = parsePublishedVersion(fetched.body);
    if (!remote) {
        result.code = NetCode::BadReply;
        return result;
    }
    result.remote = *remote;
    result.code = NetCode::Ok;
    // Only a strictly greater server version counts as Newer; an older one also gives Same.
    result.outcome = compareVersions(remote->version, m_localVersion) > 0 ? VersionCheckResult::Outcome::Newer
                                                                          : VersionCheckResult::Outcome::Same;
    return result;
}

} // namespace vork

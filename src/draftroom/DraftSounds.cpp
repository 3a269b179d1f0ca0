/*
 * Reads the league's sound setting, draws one file from a folder under a size limit, lists the
 * folder's .wav names and builds the message for a missing sound file.
 */
#include "draftroom/DraftSounds.h"

#include "core/RandomSource.h"
#include "db/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace vork::DraftSounds {

Setting Setting::read(Database& db)
{
    Setting setting;
    QSqlQuery q = db.query(QStringLiteral("select [play_sounds], [play_sounds_limit] from [league info]"));
    // With no row in league info, sounds stay off with a limit of 0.
    if (q.next()) {
        setting.on = q.value(0).toInt() != 0;
        // Text that is not a number reads as 0, and a negative limit is raised to 0.
        setting.limitKb = std::max(0, q.value(1).toString().trimmed().toInt());
    }
    return setting;
}

QString randomSound(const QString& folder, int limitKb, RandomSource& random, const Clock& clock)
{
    // Every file, in one listing, so that the count and the draw agree.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    // Kilobytes to bytes: a limit of 50 keeps files of up to 51200 bytes.
    const qint64 limit = qint64(limitKb) * 1024;
    QFileInfoList small;
    for (const QFileInfo& file : files) {
        if (file.size() <= limit)
            small << file;
    }
    if (small.isEmpty())
        return {};
    seedFromClock(random, clock);
    // The draw is taken as one-based, so 1 is subtracted to index the list.
    return small.at(random.oneTo(int(small.size())) - 1).filePath();
}

QStringList soundNames(const QString& folder)
{
    QStringList names;
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files)
        names << file.chopped(4);
    return names;
}

QString missingFileMessage(const QString& file, bool fromSoundList)
{
    return QStringLiteral("Error #:  53\nDescription:  %1 sound file '%2' was not found")
        .arg(fromSoundList ? QStringLiteral("This") : QStringLiteral("The"), file);
}

} // namespace vork::DraftSounds

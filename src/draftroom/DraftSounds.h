#pragma once

#include <QString>
#include <QStringList>

namespace vork {

class Clock;
class Database;
class RandomSource;

// The random sound after each pick and the list of sounds to try, drawn
// from the install folder's "sndrand" folder.
namespace DraftSounds {

// Whether the league plays a random sound after each pick, and the size
// limit in kilobytes of the files it is drawn from.
struct Setting
{
    bool on = false;
    int limitKb = 0;

    static Setting read(Database& db);
};

// A file of `folder` no larger than `limitKb` kilobytes, drawn at random
// (the generator seeded from the clock); empty when no file is small
// enough (a limit of 0 leaves only empty files).
QString randomSound(const QString& folder, int limitKb, RandomSource& random, const Clock& clock);

// The names of the folder's .wav files without ".wav", sorted.
QStringList soundNames(const QString& folder);

// "Error #:  53" for a sound file that is not there; a warning of the pick
// clock says "The sound file", the sound list "This sound file".
QString missingFileMessage(const QString& file, bool fromSoundList);

} // namespace DraftSounds
} // namespace vork

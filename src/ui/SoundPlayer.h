#pragma once

#include <QObject>
#include <QString>

class QSoundEffect;
class QTimer;

namespace vork {

// Plays a .wav file once without blocking. Where the machine has no audio
// device (or the file cannot be played) nothing is heard and nothing fails.
void playSound(const QString& path);

// A player that holds one sound file and says when playing has ended, also
// where nothing could be heard (no audio device, a file it cannot play).
class SoundPlayer : public QObject
{
    Q_OBJECT

public:
    explicit SoundPlayer(QObject* parent = nullptr);

    // Loads `path`; false (and no file held) when it does not exist.
    bool load(const QString& path);
    void clear();
    const QString& file() const { return m_file; }
    bool playing() const { return m_playing; }
    // Starts the file held; a sound still playing stops first.
    void play();

signals:
    void finished();

private:
    void end();

    QSoundEffect* m_effect;
    QTimer* m_guard; // ends playback that the device never reports ended
    QString m_file;
    bool m_playing = false;
};

} // namespace vork

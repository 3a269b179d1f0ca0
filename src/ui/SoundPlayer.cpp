#include "ui/SoundPlayer.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace vork {

namespace {
// How long a PCM .wav file plays, from its header; a few seconds when the
// header cannot be read.
int playingTimeMs(const QString& path)
{
    constexpr int kUnknown = 5000;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return kUnknown;
    const QByteArray header = file.read(44);
    if (header.size() < 44 || !header.startsWith("RIFF") || header.mid(8, 4) != "WAVE")
        return kUnknown;
    const auto u32 = [&header](int at) {
        return quint32(quint8(header[at])) | quint32(quint8(header[at + 1])) << 8 |
               quint32(quint8(header[at + 2])) << 16 | quint32(quint8(header[at + 3])) << 24;
    };
    const quint32 bytesPerSecond = u32(28);
    if (bytesPerSecond == 0)
        return kUnknown;
    const qint64 data = file.size() - 44;
    return int(std::min<qint64>(data * 1000 / bytesPerSecond, 60'000));
}
// Whether the machine has somewhere to play sound. Without it no sound
// effect is made at all: taking one down while its file is still being
// read can wait forever where no audio device answers.
bool canPlay()
{
    static const bool outputs = !QMediaDevices::audioOutputs().isEmpty();
    return outputs;
}
} // namespace

void playSound(const QString& path)
{
    if (!canPlay())
        return;
    static QSoundEffect* effect = nullptr;
    if (!effect)
        effect = new QSoundEffect(QCoreApplication::instance());
    effect->stop();
    effect->setSource(QUrl::fromLocalFile(path));
    effect->play();
}

SoundPlayer::SoundPlayer(QObject* parent)
    : QObject(parent), m_effect(canPlay() ? new QSoundEffect(this) : nullptr), m_guard(new QTimer(this))
{
    m_guard->setSingleShot(true);
    connect(m_guard, &QTimer::timeout, this, &SoundPlayer::end);
    if (!m_effect)
        return;
    connect(m_effect, &QSoundEffect::playingChanged, this, [this] {
        if (!m_effect->isPlaying())
            end();
    });
    connect(m_effect, &QSoundEffect::statusChanged, this, [this] {
        if (m_effect->status() == QSoundEffect::Error)
            end();
    });
}

bool SoundPlayer::load(const QString& path)
{
    // A sound cut short by another is not reported as ended.
    m_playing = false;
    m_guard->stop();
    if (m_effect)
        m_effect->stop();
    if (!QFileInfo(path).isFile()) {
        clear();
        return false;
    }
    m_file = path;
    if (m_effect)
        m_effect->setSource(QUrl::fromLocalFile(path));
    return true;
}

void SoundPlayer::clear()
{
    m_file.clear();
    if (m_effect)
        m_effect->setSource(QUrl());
}

void SoundPlayer::play()
{
    if (m_file.isEmpty())
        return;
    m_playing = false;
    if (m_effect)
        m_effect->stop();
    m_playing = true;
    // A file the device cannot play ends at once; a device that never
    // says the sound ended (or no device at all) is given a little longer
    // than the sound.
    if (m_effect && m_effect->status() == QSoundEffect::Error) {
        QTimer::singleShot(0, this, &SoundPlayer::end);
        return;
    }
    if (m_effect)
        m_effect->play();
    m_guard->start(playingTimeMs(m_file) + 500);
}

void SoundPlayer::end()
{
    if (!m_playing)
        return;
    m_playing = false;
    m_guard->stop();
    emit finished();
}

} // namespace vork

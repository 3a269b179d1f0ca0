#include "ui/SoundPlayer.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QUrl>

namespace vork {

void playSound(const QString& path)
{
    static QSoundEffect* effect = nullptr;
    if (!effect)
        effect = new QSoundEffect(QCoreApplication::instance());
    effect->stop();
    effect->setSource(QUrl::fromLocalFile(path));
    effect->play();
}

} // namespace vork

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "base/WorkInProgress.h"
#include "db/Database.h"
#include "draftroom/DraftModeScreen.h"
#include "draftroom/DraftSounds.h"
#include "draftroom/PickClock.h"
#include "ui/BusyCursor.h"
#include "ui/SoundPlayer.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// Draft Mode's pick clock and draft sounds.
namespace vork {

void DraftModeScreen::resetPickClockOnMove()
{
    const DraftCursor& c = m_session->cursor();
    // Another program's commit that left the slot due as it was keeps the count.
    if (!m_pickClock || c.overallPick == m_clockSlot)
        return;
    m_clockSlot = c.overallPick;
    // Time that ran out on the slot before is not this team's.
    m_autoPickDue = false;
    m_pickClock->reset(PickClock::secondsFor(m_league.database(), c.round));
    showSecondsLeft();
}

void DraftModeScreen::showSecondsLeft()
{
    m_timeRemaining->setText(QString::number(secondsLeft()));
}

int DraftModeScreen::secondsLeft() const
{
    return m_pickClock ? m_pickClock->remaining() : 0;
}

void DraftModeScreen::tickClock()
{
    if (m_autoPickDue) {
        autoPickWhenFree();
        return;
    }
    if (!m_pickClock || m_pickClock->remaining() == 0)
        return;
    const QStringList sounds = m_pickClock->tick();
    showSecondsLeft();
    // The league may have the team on the clock picked for when its time
    // runs out; made on this tick, or on the first one the screen is free.
    if (m_pickClock->remaining() == 0 && m_session->autoPickOn())
        m_autoPickDue = true;
    for (const QString& sound : sounds) {
        // Two warnings on one second both start, the later on the same player.
        if (m_warningPlayer->load(sound))
            m_warningPlayer->play();
        else
            m_prompter.warn(DraftSounds::missingFileMessage(sound, false));
    }
    if (m_autoPickDue)
        autoPickWhenFree();
}

void DraftModeScreen::autoPickWhenFree()
{
    // Not in the middle of another pick, skip or computer owner's choice,
    // nor while a screen or question over this one waits for the user.
    if (!sessionIdle() || WorkInProgress::active() || QApplication::activeModalWidget())
        return;
    m_autoPickDue = false;
    BusyCursor busy;
    runCommand(m_prompter, m_league, [this] { m_session->autoPickDue(); });
}

void DraftModeScreen::pauseClock()
{
    if (!m_pickClock)
        return;
    if (m_pickClock->paused()) {
        m_pickClock->resume();
        m_pause->setStyleSheet(QStringLiteral("color: black;"));
    } else {
        m_pickClock->pause();
        // White on a dark face, so the caption still reads.
        m_pause->setStyleSheet(QStringLiteral("color: white; background-color: #505050;"));
    }
}

void DraftModeScreen::resetClock()
{
    const DraftCursor& c = m_session->cursor();
    if (!m_pickClock || c.complete || !c.halted.isEmpty())
        return;
    runCommand(m_prompter, m_league,
               [&] { m_pickClock->reset(PickClock::secondsFor(m_league.database(), c.round)); });
    showSecondsLeft();
}

void DraftModeScreen::chooseSound(int index)
{
    m_play->setEnabled(false);
    if (index < 0)
        return;
    const QString file = m_league.installPath + QStringLiteral("sndrand/") + m_sounds->itemText(index) +
                         QStringLiteral(".wav");
    if (!m_player->load(file)) {
        m_prompter.warn(DraftSounds::missingFileMessage(file, true));
        return;
    }
    m_play->setEnabled(true);
}

void DraftModeScreen::playChosenSound()
{
    // The random sound may have taken the player since the name was chosen.
    chooseSound(m_sounds->currentIndex());
    if (!m_play->isEnabled())
        return;
    m_play->setEnabled(false);
    m_player->play();
}

void DraftModeScreen::playRandomSound()
{
    if (!m_playRandomSound)
        return;
    // Never a message: a sound that cannot be played is simply not heard.
    const QString file = DraftSounds::randomSound(m_league.installPath + QStringLiteral("sndrand"),
                                                  m_randomSoundLimitKb, m_random, m_clock);
    if (!file.isEmpty() && m_player->load(file))
        m_player->play();
}

} // namespace vork

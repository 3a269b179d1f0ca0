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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

// Draft Mode's pick clock and draft sounds.
namespace vork {

void DraftModeScreen::showPickClock()
{
    const DraftCursor& c = m_session->cursor();
    m_shownSeconds = m_session->secondsLeft();
    m_shownForSlot = c.overallPick;
    const bool counting = !c.complete && c.halted.isEmpty() && c.overallPick > 0;
    if (counting)
        m_timeRemaining->setText(QString::number(m_shownSeconds));
    // Paused here or by any other program on the league.
    const bool paused = counting && m_session->pickClock().paused;
    m_pausedLabel->setVisible(paused);
    // White on a dark face while it waits, so the caption still reads.
    // A face of its own only while usable: a stylesheet's colour would hide
    // the disabled look (a complete draft, an auction).
    m_pause->setStyleSheet(!m_pause->isEnabled() ? QString()
                           : paused              ? QStringLiteral("color: white; background-color: #505050;")
                                                 : QStringLiteral("color: black;"));
}

int DraftModeScreen::secondsLeft() const
{
    return m_session->secondsLeft();
}

void DraftModeScreen::tickClock()
{
    const int before = m_shownSeconds;
    const int beforeSlot = m_shownForSlot;
    showPickClock();
    const DraftCursor& c = m_session->cursor();
    // Time is up only once a tick before this one has shown the 0.
    const bool ranOut = m_session->timeRanOut();
    const bool zeroShownBefore = ranOut && m_zeroShownFor == c.overallPick;
    m_zeroShownFor = ranOut ? c.overallPick : 0;
    // A tick while a box of this tick waits shows the count and no more.
    if (m_ticking)
        return;
    m_ticking = true;
    const auto ticked = qScopeGuard([this] { m_ticking = false; });
    if (beforeSlot == c.overallPick && m_shownSeconds < before) {
        for (const PickClockWarnings::Warning& warning : m_warnings.inUse) {
            if (warning.seconds != m_shownSeconds)
                continue;
            // Two warnings on one second both start, the later on the same player.
            if (m_warningPlayer->load(warning.sound))
                m_warningPlayer->play();
            else
                reportMissingSound(warning.sound);
        }
    }
    // The league may have the team on the clock picked for when its time
    // runs out; made on this tick, or on the first one the screen is free.
    if (zeroShownBefore && m_session->autoPickOn())
        autoPickWhenFree();
}

void DraftModeScreen::reportMissingSound(const QString& file)
{
    if (m_missingSounds.contains(file))
        return;
    m_missingSounds.insert(file);
    m_prompter.warn(DraftSounds::missingFileMessage(file, false));
}

void DraftModeScreen::autoPickWhenFree()
{
    // Not in the middle of another pick, skip or computer owner's choice,
    // nor while a screen or question over this one waits for the user.
    if (!sessionIdle() || WorkInProgress::active() || QApplication::activeModalWidget())
        return;
    BusyCursor busy;
    // The stored clock decides, read again inside the pick's transaction.
    runCommand(m_prompter, m_league, [this] { m_session->autoPickDue(); });
}

void DraftModeScreen::pauseClock()
{
    if (!sessionIdle())
        return;
    runCommand(m_prompter, m_league, [this] { m_session->pauseClock(); });
    showPickClock();
}

void DraftModeScreen::resetClock()
{
    if (!sessionIdle())
        return;
    runCommand(m_prompter, m_league, [this] { m_session->resetClock(); });
    showPickClock();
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

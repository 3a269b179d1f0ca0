// Draft Mode's message area: the status of the team on the clock, and above
// it what happened since the last pick by hand that the status does not tell.
#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "base/WorkInProgress.h"
#include "draft/ComputerOwners.h"
#include "draft/DraftStatus.h"
#include "draftroom/DraftModeScreen.h"
#include "ui/BusyCursor.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace vork {

void DraftModeScreen::announce(const QString& line)
{
    m_announcements << line;
    // The latest few: the message area is not a log.
    while (m_announcements.size() > 3)
        m_announcements.removeFirst();
}

void DraftModeScreen::waitForResume()
{
    const DraftCursor& c = m_session->cursor();
    announce(QStringLiteral("%1 (computer owner) waits: press Resume Computer Picks to let it pick.")
                 .arg(c.teamPicking));
    m_resumeComputer->show();
    runCommand(m_prompter, m_league, [&] { showStatus(c); });
}

void DraftModeScreen::resumeComputerPicks()
{
    if (!sessionIdle())
        return;
    m_resumeComputer->hide();
    m_announcements.clear(); // the owner no longer waits
    BusyCursor busy;
    runCommand(m_prompter, m_league, [this] { m_session->resumeComputerPicks(); });
}

void DraftModeScreen::showStatus(const DraftCursor& cursor)
{
    playRandomSound();
    const DraftStatus status = DraftStatus::of(m_league, cursor);
    QString text = status.text;
    if (!m_announcements.isEmpty())
        text = m_announcements.join(QLatin1Char('\n')) + QLatin1Char('\n') + text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_message->setPlainText(takeFrozenPassed() + text);
    if (status.beep)
        m_prompter.beep();
}

void DraftModeScreen::followOtherPrograms()
{
    // Not while a command of this program runs: it reads the draft itself.
    if (WorkInProgress::active())
        return;
    const int before = m_session->cursor().overallPick;
    if (!m_session->followOtherPrograms())
        return;
    const DraftCursor& c = m_session->cursor();
    if (c.complete || !c.halted.isEmpty())
        return;
    // Taken back in another program: what was told of later picks is no
    // longer so.
    const bool movedBack = before > 0 && c.overallPick < before;
    if (movedBack) {
        m_announcements.clear();
        announce(QStringLiteral("Pick %1 was undone by another program.").arg(c.overallPick));
    }
    // A computer owner due runs no loop here: it waits, as after an undo.
    if (computerOwners().picksFor(c) && !m_resumeComputer->isVisible())
        waitForResume();
    else if (movedBack)
        runCommand(m_prompter, m_league, [&] { showStatus(c); });
}

void DraftModeScreen::showReread()
{
    showCaption();
    const DraftCursor& c = m_session->cursor();
    if (c.complete || !c.halted.isEmpty())
        return;
    showPositionCounts(c);
    showStatus(c);
}

void DraftModeScreen::frozenSlotPassed(const QString& text)
{
    m_frozenPassed << text;
}

QString DraftModeScreen::takeFrozenPassed()
{
    if (m_frozenPassed.isEmpty())
        return {};
    const QString told = m_frozenPassed.join(QLatin1Char('\n')) + QStringLiteral("\n\n");
    m_frozenPassed.clear();
    return told;
}

} // namespace vork

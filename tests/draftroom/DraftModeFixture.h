#pragma once

// What the Draft Mode tests share: a league with a draft order, the screen
// opened on it with its clock driven by hand, and its fields read as a line.

#include "app/AppController.h"
#include "base/League.h"
#include "ChildCli.h"
#include "core/RandomSource.h"
#include "db/Database.h"
#include "draft/ComputerOwners.h"
#include "draft/DraftMenuChecks.h"
#include "draft/DraftOrder.h"
#include "draft/DraftState.h"
#include "draftprep/BidAmountDialog.h"
#include "draftprep/DraftOrderScreen.h"
#include "draftprep/DraftRosterList.h"
#include "draftroom/DraftModeScreen.h"
#include "draftroom/EnterPickDialog.h"
#include "draftroom/RecommendPickScreen.h"
#include "FakeClock.h"
#include "ScriptedPrompter.h"
#include "ScriptedRandom.h"
#include "ShellFixture.h"
#include "TempInstall.h"
#include "ui/ManagedWindow.h"
#include "ui/SoundPlayer.h"

#include <functional>
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace vork {

using test::ScriptedPrompter;
using test::settle;
using test::visibleScreens;

// The fields of Draft Mode, in the order of its table, as one line.
inline QString fields(QWidget* screen)
{
    QStringList values;
    for (const char* name :
         {"round", "total_rounds", "pick", "total_teams", "overall_pick", "total_overall_picks",
          "Percent_done", "team_picking", "time_remaining", "team_on_deck"})
        values << screen->findChild<QLineEdit*>(name)->text();
    return values.join('|');
}

inline QString message(QWidget* screen)
{
    return screen->findChild<QPlainTextEdit*>("message_text")->toPlainText();
}

// Runs `walk` on the next top-level window named `name` once the event loop runs.
inline void whenWindow(const char* name, std::function<void(QWidget*)> walk)
{
    QTimer::singleShot(0, [name, walk] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name && w->isVisible()) {
                walk(w);
                return;
            }
        }
        ADD_FAILURE() << "no window " << name;
    });
}

// A league of `teams` teams ("Team 1" ...) with a draft order of `rounds` rounds.
class DraftModeTest : public ::testing::Test
{
protected:
    void SetUp() override { install.openLeague(league, "Alpha"); }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->deleteLater();
        settle();
    }
    void buildOrder(int teams, int rounds, OrderKind kind = OrderKind::Switchback)
    {
        for (int i = 1; i <= teams; ++i)
            league.db->exec("insert into [fantasy team names] ([Team name], [draft position]) values (?, ?)",
                            {QString("Team %1").arg(i), i});
        test::ScriptedRandom orderDraws;
        DraftOrder(*league.db).build(kind, rounds, 90, orderDraws);
    }
    void due(int overallPick)
    {
        league.db->exec("update [draft info] set [overall pick] = ?", {overallPick});
    }
    std::unique_ptr<DraftModeScreen> open(bool startingNewDraft)
    {
        auto screen = std::make_unique<DraftModeScreen>(
            league, prompter, clock, random, [this] { ++backToMenu; }, [this] { ++ended; });
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        // A new auction keeps the rounds its order was built with.
        const NewDraft plan{league.auctionStyle ? DraftOrder(*league.db).totalRounds() : 0};
        EXPECT_TRUE(screen->open(startingNewDraft ? std::optional<NewDraft>(plan) : std::nullopt));
        // The test moves the clock's time itself and ticks by hand.
        screen->findChild<QTimer*>("timer1")->stop();
        screen->show();
        return screen;
    }
    // Team/round/overall pick of every season's row of the player ("-/-/-" undrafted).
    QString pickOf(const QString& last, const QString& first)
    {
        return league.db
            ->scalar(
                "select group_concat(distinct ifnull([Fantasy Team Name], '-') || '/' || ifnull([round], "
                "'-') || '/' || ifnull([overall pick], '-')) from [Player info] where [Last Name] = ? "
                "and [First Name] = ?",
                {last, first})
            .toString();
    }
    static void click(QWidget* screen, const QString& name)
    {
        auto* button = screen->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        ASSERT_TRUE(button->isEnabled()) << name.toStdString();
        button->click();
    }

    test::TempInstall install;
    League league;
    ScriptedPrompter prompter;
    test::FakeClock clock;
    test::ScriptedRandom random;
    int backToMenu = 0;
    int ended = 0;
};

} // namespace vork

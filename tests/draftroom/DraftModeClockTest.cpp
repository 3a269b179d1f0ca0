#include "draft/DraftClock.h"
#include "DraftModeFixture.h"
#include "draftroom/DraftModeButtons.h"

#include <QLabel>

// The pick clock, the draft sounds and what happens when time runs out.
namespace vork {
namespace {

QString secondsShown(QWidget* screen)
{
    return screen->findChild<QLineEdit*>("time_remaining")->text();
}

QString soundOf(QWidget* screen, const char* player)
{
    return screen->findChild<SoundPlayer*>(player)->file();
}

// The count of each slot from its round's seconds, counted from the time
// source: a late tick counts every second passed, a warning sounds only on
// its second, a missing sound file is reported and the count goes on.
TEST_F(DraftModeTest, PickClockCountsTheSecondsOfTheRoundAndSoundsItsWarnings)
{
    buildOrder(2, 2);
    league.db->exec("update [time limits] set [time_per_pick] = 45 where [round] = 2");
    const QString tone = install.file("tone.wav");
    QFile(tone).open(QIODevice::WriteOnly);
    const QString missing = install.file("gone.wav");
    // 1 and 2 on the same second; 3 names a file that is not there; 4 is off.
    league.db->exec("update [league info] set [t1play] = 1, [t1seconds] = '10', [t1sound] = ?, "
                    "[t2play] = 1, [t2seconds] = '10', [t2sound] = ?, [t3play] = 1, [t3seconds] = '7', "
                    "[t3sound] = ?, [t4play] = 0, [t4seconds] = '20', [t4sound] = ?",
                    {tone, tone, missing, tone});
    auto screen = open(true);
    EXPECT_EQ(secondsShown(screen.get()), "90");

    QStringList seen;
    const auto after = [&](qint64 ms) {
        clock.advance(ms);
        screen->tickClock();
        seen << secondsShown(screen.get()) + ":" + QFileInfo(soundOf(screen.get(), "Wave2")).fileName();
    };
    after(70'000); // a tick 70 s late counts them all; the warning at 20 is off
    after(9'000);
    after(1'000); // 10: both warnings start
    screen->findChild<SoundPlayer*>("Wave2")->clear();
    after(1'000);
    prompter.expectWarning("Error #:  53\nDescription:  The sound file '" + missing + "' was not found");
    after(2'000); // 7, late: the missing file is reported
    after(1'000);
    EXPECT_EQ(seen, QStringList({"20:", "11:", "10:tone.wav", "9:", "7:", "6:"}));

    // Paused, the wait is not counted; resumed, the count goes on from its second.
    auto* pause = screen->button(DraftModeButton::kPause);
    click(screen.get(), DraftModeButton::kPause);
    EXPECT_TRUE(pause->styleSheet().startsWith("color: white;"));
    clock.advance(30'000);
    screen->tickClock();
    EXPECT_EQ(secondsShown(screen.get()), "6");
    click(screen.get(), DraftModeButton::kPause);
    EXPECT_EQ(pause->styleSheet(), "color: black;");
    clock.advance(1'000);
    screen->tickClock();
    EXPECT_EQ(secondsShown(screen.get()), "5");

    // 0 stops the count and nothing else happens.
    clock.advance(60'000);
    screen->tickClock();
    screen->tickClock();
    EXPECT_EQ(secondsShown(screen.get()), "0");
    EXPECT_EQ(fields(screen.get()), "1|2|1|2|1|4|0%|Team 1|0|Team 2");

    click(screen.get(), DraftModeButton::kReset);
    EXPECT_EQ(secondsShown(screen.get()), "90");
    // A paused clock stays paused on the next slot, with that round's seconds.
    click(screen.get(), DraftModeButton::kPause);
    click(screen.get(), DraftModeButton::kSkipPick);
    click(screen.get(), DraftModeButton::kSkipPick);
    EXPECT_EQ(secondsShown(screen.get()), "45");
    clock.advance(5'000);
    screen->tickClock();
    EXPECT_EQ(secondsShown(screen.get()), "45");

    // No seconds for the round: 0, never counted.
    league.db->exec("update [time limits] set [time_per_pick] = 0");
    click(screen.get(), DraftModeButton::kReset);
    click(screen.get(), DraftModeButton::kPause);
    clock.advance(5'000);
    screen->tickClock();
    EXPECT_EQ(secondsShown(screen.get()), "0");
}

// When the count reaches 0 nothing happens, unless the league picks for the
// team whose time ran out; "Undo Last Pick" takes such a pick back.
TEST_F(DraftModeTest, TimeRunningOutAutoPicksOnlyWhenTheLeagueSaysSoAndUndoTakesItBack)
{
    buildOrder(4, 4);
    auto screen = open(true);
    clock.advance(90'000);
    screen->tickClock();
    screen->tickClock();
    EXPECT_EQ(secondsShown(screen.get()), "0");
    EXPECT_EQ(DraftState::read(*league.db), DraftState::due(1));

    league.autoPick = true;
    click(screen.get(), DraftModeButton::kReset);
    clock.advance(89'000);
    screen->tickClock();
    EXPECT_EQ(DraftState::read(*league.db), DraftState::due(1));
    // Not while a screen or question waits for the user: on the first tick after.
    QDialog waiting(screen.get());
    QTimer::singleShot(0, [&] {
        clock.advance(1'000);
        screen->tickClock();
        EXPECT_EQ(secondsShown(screen.get()), "0");
        EXPECT_EQ(DraftState::read(*league.db), DraftState::due(1));
        waiting.reject();
    });
    waiting.exec();
    screen->tickClock();
    const QString chosen =
        league.db->scalar("select [player chosen] from [draft picks] where [overall pick] = 1").toString();
    ASSERT_FALSE(chosen.isEmpty());
    // Told in the message area, not in a box the next team's time runs under.
    EXPECT_TRUE(message(screen.get()).startsWith("Time ran out: Team 1 auto-picked " + chosen + "\n"))
        << message(screen.get()).toStdString();
    EXPECT_EQ(DraftState::read(*league.db), DraftState::due(2));
    EXPECT_EQ(secondsShown(screen.get()), "90");

    // Asked first; No keeps the pick, Yes gives Team 1 its turn back.
    const QString question = "Undo Overall Pick #1 (Round 1, Team 1): " + chosen + "?";
    prompter.expectQuestion(question, "Undo Last Pick", Answer::No);
    click(screen.get(), DraftModeButton::kUndoLastPick);
    EXPECT_EQ(DraftState::read(*league.db), DraftState::due(2));
    prompter.expectQuestion(question, "Undo Last Pick", Answer::Yes);
    clock.advance(30'000);
    screen->tickClock();
    click(screen.get(), DraftModeButton::kUndoLastPick);
    EXPECT_EQ(DraftState::read(*league.db), DraftState::due(1));
    EXPECT_EQ(fields(screen.get()), "1|4|1|4|1|16|0%|Team 1|90|Team 2");
    EXPECT_EQ(league.db->scalar("select count(*) from [Player info] where [Fantasy Team Name] <> ''").toInt(),
              0);
    prompter.expect({DraftSession::kNothingToUndo, "Error", Icon::Warning});
    click(screen.get(), DraftModeButton::kUndoLastPick);
}

// A warning's sound file that is not there (a path of the wrong case names
// none here) is told once while Draft Mode is open, not at every pick; the
// count goes on being shown under the box, and OK is no auto-pick: the 0
// is shown for a tick first.
TEST_F(DraftModeTest, AMissingWarningSoundIsToldOnceAndCostsNoTeamItsTime)
{
    buildOrder(2, 2);
    league.autoPick = true;
    const QString missing = install.file("sndothr/WARNING.WAV");
    league.db->exec("update [league info] set [t1play] = 1, [t1seconds] = '10', [t1sound] = ?", {missing});
    const QString notFound = "Error #:  53\nDescription:  The sound file '" + missing + "' was not found";
    auto screen = open(true);

    QString shownUnderBox;
    prompter.expectWarning(notFound);
    prompter.whenShown = [&](const Message&) {
        // The time runs out while the box waits for OK; the timer still ticks.
        clock.advance(10'000);
        screen->tickClock();
        shownUnderBox = secondsShown(screen.get());
    };
    clock.advance(80'000);
    screen->tickClock();
    prompter.whenShown = nullptr;
    EXPECT_EQ(shownUnderBox, "0");
    EXPECT_EQ(secondsShown(screen.get()), "0");
    EXPECT_EQ(DraftState::read(*league.db), DraftState::due(1));
    clock.advance(1'000);
    screen->tickClock();
    EXPECT_EQ(DraftState::read(*league.db), DraftState::due(2));
    EXPECT_TRUE(message(screen.get()).startsWith("Time ran out: Team 1 auto-picked "));

    // The next slot's warning of the same file is not told again ...
    clock.advance(80'000);
    screen->tickClock();
    EXPECT_EQ(secondsShown(screen.get()), "10");
    screen.reset();
    // ... until Draft Mode is opened again.
    auto again = open(false);
    click(again.get(), DraftModeButton::kReset);
    prompter.expectWarning(notFound);
    clock.advance(80'000);
    again->tickClock();
    EXPECT_EQ(secondsShown(again.get()), "10");
}

// Another program on the league pauses the clock: this Draft Mode shows
// "Paused" within its poll, counts nothing and picks for nobody.
TEST_F(DraftModeTest, ThePickClockPausedByAnotherProgramShowsPausedAndPicksNothing)
{
    buildOrder(2, 2);
    league.autoPick = true;
    auto screen = open(true);
    League other;
    other.db = Database::open(league.db->path(), OpenMode::Shared);
    other.autoPick = true;
    DraftRoomHooks hooks;
    ScriptedPrompter otherPrompter;
    DraftSession session(other, otherPrompter, hooks);
    session.setClock(clock);
    ASSERT_EQ(session.open(false), DraftSession::Result::Done);

    clock.advance(30'000);
    ASSERT_EQ(session.pauseClock(), DraftSession::Result::Done);
    auto* paused = screen->findChild<QLabel*>("lblPaused");
    ASSERT_TRUE(paused);
    EXPECT_TRUE(QTest::qWaitFor([&] { return paused->isVisible(); }, 5000));
    EXPECT_TRUE(screen->button(DraftModeButton::kPause)->styleSheet().startsWith("color: white;"));
    for (int tick = 0; tick < 3; ++tick) {
        clock.advance(60'000);
        screen->tickClock();
    }
    EXPECT_EQ(secondsShown(screen.get()), "60");
    EXPECT_EQ(DraftState::read(*league.db), DraftState::due(1));

    // Resumed there, the count goes on here from the same second.
    ASSERT_EQ(session.pauseClock(), DraftSession::Result::Done);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !paused->isVisible(); }, 5000));
    clock.advance(15'000);
    screen->tickClock();
    EXPECT_EQ(secondsShown(screen.get()), "45");
}

// Escape asks before leaving a live draft, No the default; left and opened
// again, the count is where it stood, not where the wall clock would have it.
TEST_F(DraftModeTest, EscapeAsksBeforeLeavingAndTheCountStaysWhereItStood)
{
    buildOrder(2, 2);
    auto screen = open(true);
    clock.advance(30'000);
    screen->tickClock();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    const QString question =
        "Leave Draft Mode? The draft stays where it is and can be resumed from the draft menu.";
    prompter.expectQuestion(question, "Draft Mode", Answer::No);
    QTest::keyClick(screen.get(), Qt::Key_Escape);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(backToMenu, 0);
    prompter.expectQuestion(question, "Draft Mode", Answer::Yes);
    QTest::keyClick(screen.get(), Qt::Key_Escape);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(backToMenu, 1);

    // Left, the league's count stood; opened again, it goes on from there.
    EXPECT_TRUE(DraftClock::read(*league.db).paused);
    clock.advance(5'000);
    auto again = open(false);
    EXPECT_EQ(secondsShown(again.get()), "60");
    EXPECT_FALSE(DraftClock::read(*league.db).paused);
    clock.advance(10'000);
    again->tickClock();
    EXPECT_EQ(secondsShown(again.get()), "50");
}

// The random sound after each status refresh comes from the files within the
// size limit; the sound list offers the .wav files and "Play" waits for the
// end of the sound.
TEST_F(DraftModeTest, DraftSoundsPlayAfterEachPickAndFromTheList)
{
    buildOrder(2, 2);
    const QString folder = install.file("sndrand/");
    QDir().mkpath(folder);
    const auto write = [&](const QString& name, int bytes) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, '\0'));
    };
    {
        // Silence of 22050 Hz, 16-bit mono, between 1 and 2 KB long.
        QByteArray wave;
        QDataStream out(&wave, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        const quint32 data = 1600;
        out.writeRawData("RIFF", 4);
        out << quint32(36 + data);
        out.writeRawData("WAVEfmt ", 8);
        out << quint32(16) << quint16(1) << quint16(1) << quint32(22050) << quint32(44100) << quint16(2)
            << quint16(16);
        out.writeRawData("data", 4);
        out << data;
        wave.append(QByteArray(data, '\0'));
        QFile file(folder + "whistle.wav");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(wave);
    }
    write("Bell.wav", 0);
    write("notes.txt", 0);
    struct Case
    {
        int limitKb;
        int draw; // of the files within the limit, in name order
        QString heard;
    };
    for (const Case& c : QList<Case>{{0, 1, "Bell.wav"}, {0, 2, "notes.txt"}, {2, 3, "whistle.wav"}}) {
        SCOPED_TRACE(c.limitKb);
        league.db->exec("update [league info] set [play_sounds] = 1, [play_sounds_limit] = ?", {c.limitKb});
        const int within = c.limitKb == 0 ? 2 : 3;
        random.thenDraw({c.draw}, within);
        auto screen = open(true);
        EXPECT_EQ(QFileInfo(soundOf(screen.get(), "Wave1")).fileName(), c.heard);
    }
    league.db->exec("update [league info] set [play_sounds] = 0");
    auto screen = open(true);
    EXPECT_EQ(soundOf(screen.get(), "Wave1"), "");

    auto* sounds = screen->findChild<QComboBox*>("cboSounds");
    QStringList names;
    for (int i = 0; i < sounds->count(); ++i)
        names << sounds->itemText(i);
    EXPECT_EQ(names, QStringList({"Bell", "whistle"}));
    auto* play = screen->button("btnPlay");
    EXPECT_FALSE(play->isEnabled());
    sounds->setCurrentIndex(1);
    emit sounds->activated(1);
    ASSERT_TRUE(play->isEnabled());
    play->click();
    EXPECT_FALSE(play->isEnabled());
    // Enabled again when the player says it has finished (here, with no
    // sound to hear, soon after).
    EXPECT_TRUE(QTest::qWaitFor([&] { return play->isEnabled(); }, 5000));

    QFile::remove(folder + "whistle.wav");
    prompter.expectWarning("Error #:  53\nDescription:  This sound file '" + folder +
                           "whistle.wav' was not found");
    emit sounds->activated(1);
    EXPECT_FALSE(play->isEnabled());
    EXPECT_EQ(soundOf(screen.get(), "Wave1"), "");
}

} // namespace
} // namespace vork

// Draft Mode's controls and their places: the buttons at the left, the
// draft's progress and the clock at the top, the counts and the message area.
#include "base/League.h"
#include "db/Positions.h"
#include "draft/PickSteps.h"
#include "draftroom/DraftModeButtons.h"
#include "draftroom/DraftModeScreen.h"
#include "ui/WindowRoutines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vork {

namespace {
// A read-only box the draft writes into, sized for `sample`.
QLineEdit* field(const char* name, QWidget* parent, const QString& sample)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    // The minimum width is the sample's advance in the box's current font plus 16 pixels; an empty
    // sample, as numberField passes, gives just 16, which numberField then replaces.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(sample) + 16);
    return box;
}

void enlarge(QWidget* widget, double factor, bool bold)
{
    QFont font = widget->font();
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setBold(bold);
    widget->setFont(font);
}

// The progress of the draft in a size that reads from across a room.
QLineEdit* numberField(const char* name, QWidget* parent)
{
    // The width from field is useless here; it is set again below once the font has grown.
    QLineEdit* box = field(name, parent, QString());
    enlarge(box, 1.25, true);
    // Measured after enlarge, so four digits are sized in the larger bold font rather than the
    // default one.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only 8 pixels of slack above the minimum, so a grid or row cannot stretch the number box
    // across spare width.
    box->setMaximumWidth(box->minimumWidth() + 8);
    return box;
}
} // namespace

// Builds the left column (buttons, sounds row, window option) and the right side (progress grid
// and clock frame on top, counts and message area below), then the Escape shortcut and the auction
// changes; those last steps find buttons by object name, so they must run after the buttons exist.
void DraftModeScreen::buildLayout()
{
    // The buttons, at the left, in their order.
    struct ModeButton
    {
        // The button's object name; button() finds the created button by it.
        QLatin1String name;
        const char* caption;
        // Member to call on click; a null action leaves the button disabled and unconnected.
        void (DraftModeScreen::*action)();
    };
    // The array order is the column's top-to-bottom order, and Exit must stay last because the
    // loop keeps the last button made as exit.
    const ModeButton buttons[] = {
        {DraftModeButton::kEnterPick, "&Enter Pick", &DraftModeScreen::enterPick},
        {DraftModeButton::kSkipPick, "Sk&ip Pick", &DraftModeScreen::skipPick},
        {DraftModeButton::kRecommendPick, "Recommend Pic&k", &DraftModeScreen::recommendPick},
        {DraftModeButton::kPlayersRemaining, "Pla&yers Remaining", &DraftModeScreen::playersRemaining},
        {DraftModeButton::kFantasyRosters, "&Fantasy Rosters", &DraftModeScreen::openFantasyRosters},
        {DraftModeButton::kProjectedStandings, "Projected &Standings",
         &DraftModeScreen::openProjectedStandings},
        {DraftModeButton::kPositionCounts, "Position &Counts", &DraftModeScreen::openPositionCounts},
        {DraftModeButton::kByeWeekCheck, "&Bye Week Check", &DraftModeScreen::openByeWeekCheck},
        {DraftModeButton::kViewModifyPicks, "&View/Modify Picks", &DraftModeScreen::viewModifyPicks},
        {DraftModeButton::kUndoLastPick, "&Undo Last Pick", &DraftModeScreen::undoLastPick},
        {DraftModeButton::kDepthChart, "&Depth Chart", &DraftModeScreen::depthChart},
        {DraftModeButton::kLists, "&Lists", &DraftModeScreen::lists},
        {DraftModeButton::kDraftBoard, "Draft B&oard", &DraftModeScreen::showDraftBoard},
        {DraftModeButton::kExit, "E&xit", &DraftModeScreen::exitScreen},
    };
    auto* buttonFrame = new QGroupBox(this);
    auto* buttonColumn = new QVBoxLayout(buttonFrame);
    QPushButton* exit = nullptr;
    for (const ModeButton& button : buttons) {
        auto* b = makeButton(button.name, QString::fromLatin1(button.caption), buttonFrame);
        // Eight pixels taller than Qt's own suggestion for each button.
        b->setMinimumHeight(b->sizeHint().height() + 8);
        // Buttons without an action lead to screens the program does not have yet.
        b->setEnabled(button.action != nullptr);
        if (button.action)
            connect(b, &QPushButton::clicked, this, button.action);
        // The screen's eventFilter drops double clicks, and presses and key presses stamped before
        // the last move was shown.
        b->installEventFilter(this);
        buttonColumn->addWidget(b);
        // Overwritten on every pass, so after the loop it holds the last entry, Exit.
        exit = b;
    }

    // Sounds and the Enter Pick option, below the buttons.
    m_sounds = new QComboBox(this);
    m_sounds->setObjectName(QStringLiteral("cboSounds"));
    // Sized for ten characters whatever the sound names are.
    m_sounds->setMinimumContentsLength(10);
    m_play = makeButton(QStringLiteral("btnPlay"), QStringLiteral("Play"), this);
    // Starts disabled; the constructor enables it again when the player finishes and a sound is
    // selected.
    m_play->setEnabled(false);
    // activated fires only on a user's choice, not when open clears the list or sets the index to
    // -1.
    connect(m_sounds, &QComboBox::activated, this, &DraftModeScreen::chooseSound);
    connect(m_play, &QPushButton::clicked, this, &DraftModeScreen::playChosenSound);
    auto* soundsLabel = new QLabel(QStringLiteral("Sounds:"), this);
    soundsLabel->setBuddy(m_sounds);
    auto* soundRow = new QHBoxLayout;
    soundRow->addWidget(soundsLabel);
    soundRow->addWidget(m_sounds, 1);
    soundRow->addWidget(m_play);
    // Pick screens read this through the DraftRoomContext lambda that calls isChecked.
    m_windowCheck = new QCheckBox(QStringLiteral("Leave window open after selecting a player"), this);
    m_windowCheck->setObjectName(QStringLiteral("window_check"));

    auto* left = new QVBoxLayout;
    left->addWidget(buttonFrame);
    left->addLayout(soundRow);
    left->addWidget(m_windowCheck);
    // Keeps the column packed at the top when the window is taller.
    left->addStretch();

    // Where the draft stands.
    m_round = numberField("round", this);
    m_totalRounds = numberField("total_rounds", this);
    m_pick = numberField("pick", this);
    m_totalTeams = numberField("total_teams", this);
    m_overallPick = numberField("overall_pick", this);
    m_totalOverallPicks = numberField("total_overall_picks", this);
    m_percentDone = numberField("Percent_done", this);
    auto* progress = new QGridLayout;
    // Grid columns are caption 0, value 1, "of" 2 and total 3; a null total leaves columns 2 and 3
    // empty, as for the percentage.
    const auto addRow = [&](int row, const char* caption, QLineEdit* value, QLineEdit* total) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        enlarge(label, 1.25, false);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        progress->addWidget(label, row, 0);
        progress->addWidget(value, row, 1);
        if (total) {
            auto* of = new QLabel(QStringLiteral("of"), this);
            enlarge(of, 1.25, false);
            progress->addWidget(of, row, 2);
            progress->addWidget(total, row, 3);
        }
    };
    addRow(0, "Round:", m_round, m_totalRounds);
    addRow(1, "Round Pick:", m_pick, m_totalTeams);
    addRow(2, "Overall Pick:", m_overallPick, m_totalOverallPicks);
    addRow(3, "Pct. Complete:", m_percentDone, nullptr);
    // The empty fifth column takes spare width, so columns 0 to 3 keep their natural widths.
    progress->setColumnStretch(4, 1);

    // The clock frame: who is on the clock and who follows, read from across a room.
    m_clockFrame = new QGroupBox(this);
    m_clockFrame->setObjectName(QStringLiteral("Frame3D3"));
    const QString longTeam = QStringLiteral("The Fighting Armadillos");
    m_teamPicking = field("team_picking", m_clockFrame, longTeam);
    m_teamOnDeck = field("team_on_deck", m_clockFrame, longTeam);
    // Built by numberField, then enlarged again below: 1.25 times 1.3 of the original size, bold.
    m_timeRemaining = numberField("time_remaining", m_clockFrame);
    enlarge(m_teamPicking, 1.6, true);
    enlarge(m_teamOnDeck, 1.25, false);
    enlarge(m_timeRemaining, 1.3, true);
    // Widths are measured again because field and numberField measured before these enlarge calls;
    // the team boxes fit the long name and the time fits four digits in their final fonts.
    for (QLineEdit* box : {m_teamPicking, m_teamOnDeck, m_timeRemaining})
        box->setMinimumWidth(
            box->fontMetrics().horizontalAdvance(box == m_timeRemaining ? QStringLiteral("0000") : longTeam) +
            16);
    // Re-capped because the loop raised the minimum.
    m_timeRemaining->setMaximumWidth(m_timeRemaining->minimumWidth() + 8);
    // Hidden until showCalculating, which shows it and hides m_clockLabels while a computer owner
    // picks.
    m_calculating = new QLabel(QStringLiteral("Computer Calculating Pick..."), m_clockFrame);
    m_calculating->setObjectName(QStringLiteral("lblCalculating"));
    m_calculating->setStyleSheet(QStringLiteral("color: red;"));
    enlarge(m_calculating, 1.25, true);
    m_calculating->hide();
    // Named so showCursor and runningDraftControl can enable or disable them by name.
    m_pause = makeButton(DraftModeButton::kPause, QStringLiteral("P&ause"), m_clockFrame);
    m_reset = makeButton(DraftModeButton::kReset, QStringLiteral("&Reset"), m_clockFrame);
    // Its caption's colour tells whether the clock runs (black) or waits (white).
    m_pause->setStyleSheet(QStringLiteral("color: black;"));
    connect(m_pause, &QPushButton::clicked, this, &DraftModeScreen::pauseClock);
    connect(m_reset, &QPushButton::clicked, this, &DraftModeScreen::resetClock);
    auto* timeLeft = new QLabel(QStringLiteral("Time Left:"), m_clockFrame);
    auto* seconds = new QLabel(QStringLiteral("Seconds"), m_clockFrame);
    // Whichever program on the league paused the clock.
    m_pausedLabel = new QLabel(QStringLiteral("Paused"), m_clockFrame);
    m_pausedLabel->setObjectName(QStringLiteral("lblPaused"));
    m_pausedLabel->setStyleSheet(QStringLiteral("color: red;"));
    enlarge(m_pausedLabel, 1.25, true);
    // Its room is kept while hidden: the clock's row does not jump when it shows.
    QSizePolicy keepRoom = m_pausedLabel->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_pausedLabel->setSizePolicy(keepRoom);
    m_pausedLabel->hide();
    // The three widgets showCalculating hides while m_calculating shows.
    m_clockLabels = {timeLeft, m_timeRemaining, seconds};
    // The frame keeps its size whichever of the two is shown.
    for (QWidget* w : {static_cast<QWidget*>(m_calculating), static_cast<QWidget*>(timeLeft),
                       static_cast<QWidget*>(m_timeRemaining), static_cast<QWidget*>(seconds)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    // Row 0 holds the team on the clock across columns 1 to 4, row 1 the time, Pause and Reset,
    // and row 2 the team on deck.
    auto* clock = new QGridLayout(m_clockFrame);
    clock->addWidget(new QLabel(QStringLiteral("Team picking:"), m_clockFrame), 0, 0);
    clock->addWidget(m_teamPicking, 0, 1, 1, 4);
    clock->addWidget(timeLeft, 1, 0);
    clock->addWidget(m_timeRemaining, 1, 1);
    auto* secondsRow = new QHBoxLayout;
    secondsRow->addWidget(seconds);
    secondsRow->addWidget(m_pausedLabel);
    secondsRow->addStretch();
    clock->addLayout(secondsRow, 1, 2);
    // In the clock's place while a computer owner picks.
    clock->addWidget(m_calculating, 1, 0, 1, 3);
    clock->addWidget(m_pause, 1, 3);
    clock->addWidget(m_reset, 1, 4);
    clock->addWidget(new QLabel(QStringLiteral("On Deck:"), m_clockFrame), 2, 0);
    clock->addWidget(m_teamOnDeck, 2, 1, 1, 4);
    // The seconds column takes the frame's spare width.
    clock->setColumnStretch(2, 1);

    // The team's position counts.
    m_countsFrame = new QGroupBox(QStringLiteral("Position Counts"), this);
    m_countsFrame->setObjectName(QStringLiteral("Frame3D4"));
    // Starts with no rows; showPositionCounts sets one row per position for the team on the clock.
    m_counts = new QTableWidget(0, 3, m_countsFrame);
    m_counts->setObjectName(QStringLiteral("Grid1"));
    m_counts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_counts->setSelectionMode(QAbstractItemView::NoSelection);
    m_counts->setFocusPolicy(Qt::NoFocus);
    m_counts->verticalHeader()->setVisible(false);
    m_counts->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("  Starters"), QStringLiteral("  Draftees")});
    m_counts->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    {
        // 600, 1000 and 1000 twips, grown with the font; every position in
        // view without scrolling.
        const int unit = m_counts->fontMetrics().averageCharWidth();
        m_counts->setColumnWidth(0, unit * 6);
        m_counts->setColumnWidth(1, unit * 11);
        m_counts->setColumnWidth(2, unit * 11);
        m_counts->verticalHeader()->setDefaultSectionSize(m_counts->fontMetrics().height() + 6);
        m_counts->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const int frame = 2 * m_counts->frameWidth();
        m_counts->setFixedWidth(unit * 28 + frame);
        // Header plus one default-height row for each position code plus frame, so every row shows
        // without a vertical scroll bar.
        m_counts->setMinimumHeight(
            m_counts->horizontalHeader()->sizeHint().height() +
            int(positionCodes().size()) * m_counts->verticalHeader()->defaultSectionSize() + frame);
    }
    auto* counts = new QVBoxLayout(m_countsFrame);
    counts->addWidget(m_counts);

    auto* messageFrame = new QGroupBox(QStringLiteral("Message Area"), this);
    m_message = new QPlainTextEdit(messageFrame);
    m_message->setObjectName(QStringLiteral("message_text"));
    m_message->setReadOnly(true);
    m_message->setFocusPolicy(Qt::NoFocus);
    enlarge(m_message, 1.15, false);
    // Room for six lines and sixty average characters in the enlarged font.
    m_message->setMinimumHeight(m_message->fontMetrics().lineSpacing() * 6);
    m_message->setMinimumWidth(m_message->fontMetrics().averageCharWidth() * 60);
    auto* messageLayout = new QVBoxLayout(messageFrame);
    messageLayout->addWidget(m_message);
    // Hidden until waitForResume shows it; showCursor hides it when no computer owner is due or
    // the draft is complete, and resumeComputerPicks hides it when pressed.
    m_resumeComputer = makeButton(DraftModeButton::kResumeComputerPicks,
                                  QStringLiteral("Resume Computer Picks"), messageFrame);
    m_resumeComputer->hide();
    connect(m_resumeComputer, &QPushButton::clicked, this, &DraftModeScreen::resumeComputerPicks);
    // Aligned left so the button keeps its natural width instead of filling the frame.
    messageLayout->addWidget(m_resumeComputer, 0, Qt::AlignLeft);

    auto* top = new QHBoxLayout;
    top->addLayout(progress);
    // The clock frame takes the width left over by the progress grid.
    top->addWidget(m_clockFrame, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(top);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_countsFrame);
    // The counts keep their fixed width; the message area takes the rest, and the bottom row takes
    // the extra height.
    bottom->addWidget(messageFrame, 1);
    right->addLayout(bottom, 1);

    // The left column keeps its natural width; the right side takes what the window gives beyond
    // it.
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    // Escape leaves a live draft only when the user says so.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this, exit] {
        // A disabled or hidden Exit makes Escape do nothing; otherwise leaveOnEscape returns while
        // the session is busy and asks before calling exitScreen.
        if (exit->isEnabled() && exit->isVisible())
            leaveOnEscape();
    });

    // An auction has no pick clock, no counts and no turn to skip.
    if (m_league.auctionStyle) {
        m_clockFrame->hide();
        m_countsFrame->hide();
        m_pause->setEnabled(false);
        m_reset->setEnabled(false);
        button(DraftModeButton::kSkipPick)->setEnabled(false);
    }
    // showCursor applies the same rule again through runningDraftControl after every move.
    button(DraftModeButton::kRecommendPick)->setEnabled(DraftRoomRules::recommendationsUsed(m_league));
}

} // namespace vork

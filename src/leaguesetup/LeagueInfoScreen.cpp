/*
 * Builds and runs the League Info window, which has two tabs. The League tab holds the name, the
 * read-only year, the auction and minimum bid, the baseline choice, pick sounds and five timer
 * sound rows. The NFL Teams tab has a grid in which only the bye week can be edited. showValues
 * loads the settings row into m_values and fills every control while m_loading is set; after that,
 * user edits set m_changed and enable Save. Bye weeks are written one cell at a time, apart from
 * Save, which stores the row built by collect. exitScreen offers to save, reloads program values
 * and runs the closed callback.
 */
#include "leaguesetup/LeagueInfoScreen.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "core/Money.h"
#include "db/Database.h"
#include "db/Positions.h"
#include "leaguesetup/LeagueScreenParts.h"
#include "ui/BusyCursor.h"
#include "ui/EditableCellGrid.h"
#include "ui/NumericEdit.h"
#include "ui/SoundPlayer.h"
#include "ui/WindowRoutines.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vork {

LeagueInfoScreen::LeagueInfoScreen(League& league, Prompter& prompter, std::function<void()> closed)
    : m_league(league), m_prompter(prompter), m_closed(std::move(closed)), m_settings(league.database())
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("League Info"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    disableCloseCommand();

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSIndexTab1"));
    auto* page = new QWidget(tabs);
    auto* form = new QFormLayout;
    m_name = new QLineEdit(page);
    m_name->setObjectName(QStringLiteral("Text2"));
    m_name->setMaxLength(25);
    setStatusHint(m_name, QStringLiteral("Enter the league name"));
    m_year = new QLineEdit(page);
    m_year->setObjectName(QStringLiteral("Text1"));
    // Read-only, yet collect still writes its text back as a number, so a save stores the loaded
    // year; a refused save also puts focus here.
    m_year->setReadOnly(true);
    m_year->setMaxLength(4);
    m_year->setFixedWidth(60);
    setStatusHint(m_year, QStringLiteral("This is the year the current season starts in"));
    m_auction = new QCheckBox(QStringLiteral("Auction Style Draft"), page);
    m_auction->setObjectName(QStringLiteral("auction_style"));
    m_minimumBid = numberBox(QStringLiteral("Text5"), NumericEdit::Kind::Money, 0, page);
    setStatusHint(
        m_minimumBid,
        QStringLiteral("Enter the minimum bid for a player (Enter zero if there is no minimum bid)"));
    form->addRow(QStringLiteral("League Name:"), m_name);
    form->addRow(QStringLiteral("Current Year:"), m_year);
    auto* auctionRow = new QHBoxLayout;
    auctionRow->addWidget(m_auction);
    auctionRow->addSpacing(20);
    auctionRow->addWidget(new QLabel(QStringLiteral("Minimum Bid:  $"), page));
    auctionRow->addWidget(m_minimumBid);
    auctionRow->addStretch();

    auto* baselineFrame = new QGroupBox(QStringLiteral("Fantasy Point Baseline Calculation"), page);
    baselineFrame->setObjectName(QStringLiteral("SSDBOptSet1"));
    auto* baselineLayout = new QVBoxLayout(baselineFrame);
    m_baseline = new QButtonGroup(this);
    const QStringList options{QStringLiteral("{# of team owners} * {max number can start}"),
                              QStringLiteral("User defined")};
    // Button ids are i + 1, so each id is the stored fpb_calc value: 1 for the
    // owners-times-starters formula and 2 for user defined. showValues and collect use the ids
    // directly.
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(options.at(i), baselineFrame);
        option->setObjectName(QStringLiteral("SSDBOptSet1_%1").arg(i + 1));
        m_baseline->addButton(option, i + 1);
        baselineLayout->addWidget(option);
    }

    m_playSounds = new QCheckBox(
        QStringLiteral("Play random sound effect after each pick - exclude sound files larger than"), page);
    m_playSounds->setObjectName(QStringLiteral("Check3D1"));
    m_soundLimit = numberBox(QStringLiteral("Text4"), NumericEdit::Kind::Whole, 4, page);
    auto* soundRow = new QHBoxLayout;
    soundRow->addWidget(m_playSounds);
    soundRow->addWidget(m_soundLimit);
    soundRow->addWidget(new QLabel(QStringLiteral("K"), page));
    soundRow->addStretch();

    m_timer = new QGroupBox(QStringLiteral("Draft Timer Sound Effects"), page);
    m_timer->setObjectName(QStringLiteral("timer_sounds"));
    auto* timerGrid = new QGridLayout(m_timer);
    timerGrid->addWidget(new QLabel(QStringLiteral("Play?"), m_timer), 0, 0);
    timerGrid->addWidget(new QLabel(QStringLiteral("Seconds Left"), m_timer), 0, 1);
    timerGrid->addWidget(new QLabel(QStringLiteral("Sound Effect (.WAV)"), m_timer), 0, 2);
    // Indexed by n - 1, these give each of the five timer rows its own object names.
    const char* secondsNames[] = {"Text3", "Text6", "Text7", "Text8", "Text9"};
    const char* buttonNames[] = {"cmdFile1", "Command3D4", "Command3D5", "Command3D6", "Command3D7"};
    // Rows run from 1 to 5, the same n that the LeagueSettings column helpers take. The three
    // lists are appended in this order, so index n - 1 always belongs to row n.
    for (int n = 1; n <= 5; ++n) {
        auto* play = new QCheckBox(m_timer);
        play->setObjectName(QStringLiteral("Check%1").arg(n));
        auto* seconds =
            numberBox(QString::fromLatin1(secondsNames[n - 1]), NumericEdit::Kind::Whole, 3, m_timer);
        auto* file = new QLabel(m_timer);
        file->setObjectName(QStringLiteral("lblFile%1").arg(n));
        file->setFrameShape(QFrame::Panel);
        file->setFrameShadow(QFrame::Sunken);
        file->setMinimumWidth(280);
        auto* choose = makeButton(QString::fromLatin1(buttonNames[n - 1]), QStringLiteral("..."), m_timer);
        timerGrid->addWidget(play, n, 0);
        timerGrid->addWidget(seconds, n, 1);
        timerGrid->addWidget(file, n, 2);
        timerGrid->addWidget(choose, n, 3);
        m_play << play;
        m_seconds << seconds;
        m_files << file;
        connect(play, &QCheckBox::toggled, this, &LeagueInfoScreen::edited);
        connect(seconds, &QLineEdit::textEdited, this, &LeagueInfoScreen::edited);
        // n is captured by value, so each "..." button chooses the file for its own row.
        connect(choose, &QPushButton::clicked, this, [this, n] { chooseSound(n); });
    }
    // A pick when the clock runs out belongs to the timer: an auction has neither.
    m_autoPick = new QCheckBox(QStringLiteral("Auto-pick when time runs out"), m_timer);
    m_autoPick->setObjectName(QStringLiteral("auto_pick"));
    // Row 6, spanning all four columns under the five sound rows.
    timerGrid->addWidget(m_autoPick, 6, 0, 1, 4);
    connect(m_autoPick, &QCheckBox::toggled, this, &LeagueInfoScreen::edited);

    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(form);
    pageLayout->addLayout(auctionRow);
    pageLayout->addWidget(baselineFrame);
    pageLayout->addLayout(soundRow);
    pageLayout->addWidget(m_timer);
    tabs->addTab(page, QStringLiteral("League"));

    auto* teamsPage = new QWidget(tabs);
    auto* teamsLayout = new QVBoxLayout(teamsPage);
    teamsLayout->addWidget(
        new QLabel(QStringLiteral("You can not modify the NFL team codes or NFL team names.  This is "
                                  "for information purposes only."),
                   teamsPage));
    m_teams = new EditableCellGrid(0, 3, teamsPage);
    m_teams->setObjectName(QStringLiteral("SSDBGrid1"));
    m_teams->setHorizontalHeaderLabels(
        {QStringLiteral("NFL Team Code"), QStringLiteral("NFL Team Name"), QStringLiteral("Bye Week")});
    m_teams->verticalHeader()->setVisible(false);
    m_teams->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    keepHeadingsWhole(m_teams);
    m_teams->setItemDelegate(new LimitDelegate(m_teams));
    teamsLayout->addWidget(m_teams);
    tabs->addTab(teamsPage, QStringLiteral("NFL Teams"));

    m_save = makeButton(QStringLiteral("Command3D1"), QStringLiteral("&Save"), this,
                        QStringLiteral("Press this button to save the record"));
    auto* exit = makeButton(QStringLiteral("Command3D2"), QStringLiteral("E&xit"), this,
                            QStringLiteral("Press this button to exit this screen"));
    QHBoxLayout* buttons = buttonRow({m_save, exit});
    QLabel* status = makeStatusLine(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
    layout->addWidget(status);

    connect(m_name, &QLineEdit::textEdited, this, &LeagueInfoScreen::edited);
    connect(m_minimumBid, &QLineEdit::textEdited, this, &LeagueInfoScreen::edited);
    // Rewrites the finished entry in money form. The earlier m_changed is put back afterwards, so
    // reformatting alone never changes whether the screen counts as edited.
    connect(m_minimumBid, &QLineEdit::editingFinished, this, [this] {
        const bool changed = m_changed;
        m_loading = true;
        m_minimumBid->setText(moneyText(m_minimumBid->value()));
        m_loading = false;
        m_changed = changed;
    });
    // clicked fires only on user action. setChecked in showValues therefore does not come through
    // here, which is why showValues calls setAuction itself.
    connect(m_auction, &QCheckBox::clicked, this, [this](bool on) {
        setAuction(on);
        edited();
    });
    connect(m_baseline, &QButtonGroup::idClicked, this, &LeagueInfoScreen::edited);
    connect(m_playSounds, &QCheckBox::toggled, this, &LeagueInfoScreen::edited);
    connect(m_soundLimit, &QLineEdit::textEdited, this, &LeagueInfoScreen::edited);
    // The status line's hint belongs to the previous tab, so it is cleared when the tab changes.
    connect(tabs, &QTabWidget::currentChanged, status, &QLabel::clear);
    // Bye weeks are stored as each cell changes, keyed by the team code in column 0, and never
    // mark the screen as changed. On a failed command or a refusal, the text kept in UserRole is
    // restored, with m_loading set so the restore is not written again. On success, UserRole takes
    // the new text, so a later failure goes back to it.
    connect(m_teams, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_loading || item->column() != 2)
            return;
        std::optional<QString> refusal;
        if (!runCommand(m_prompter, m_league,
                        [&] {
                            refusal =
                                m_settings.setByeWeek(m_teams->item(item->row(), 0)->text(), item->text());
                        }) ||
            refusal) {
            if (refusal)
                m_prompter.show({*refusal, QStringLiteral("Error"), Icon::Warning});
            m_loading = true;
            item->setText(item->data(Qt::UserRole).toString());
            m_loading = false;
            return;
        }
        item->setData(Qt::UserRole, item->text());
    });
    connect(m_save, &QPushButton::clicked, this, &LeagueInfoScreen::save);
    connect(exit, &QPushButton::clicked, this, &LeagueInfoScreen::exitScreen);
    selectAllOnEntry(this);
    showStatusHints(this, status);
    mapEnterEscape(this, nullptr, exit);
    // Runs after every connection exists; showValues sets m_loading, so this first fill does not
    // mark the screen as changed.
    showValues();
}

void LeagueInfoScreen::showValues()
{
    m_loading = true;
    // If the load fails, m_values keeps what it held. Any column missing from it reads below as a
    // null QVariant: empty text, unchecked or zero.
    runCommand(m_prompter, m_league, [this] { m_values = m_settings.load(); });
    const auto v = [this](const QString& column) { return m_values.value(column); };
    m_name->setText(v(QStringLiteral("league name")).toString());
    m_year->setText(v(QStringLiteral("current year")).toString());
    m_auction->setChecked(v(QStringLiteral("auction_style")).toBool());
    m_minimumBid->setText(moneyText(v(QStringLiteral("minimum_bid")).toDouble()));
    // A null fpb_calc shows option 1. A value with no matching button, such as 0 or 3, gives a
    // null button(), and no option is changed.
    const int fpb = v(QStringLiteral("fpb_calc")).isNull() ? 1 : v(QStringLiteral("fpb_calc")).toInt();
    if (QAbstractButton* option = m_baseline->button(fpb))
        option->setChecked(true);
    m_playSounds->setChecked(v(QStringLiteral("play_sounds")).toBool());
    m_soundLimit->setText(v(QStringLiteral("play_sounds_limit")).toString());
    for (int n = 1; n <= 5; ++n) {
        m_play[n - 1]->setChecked(v(LeagueSettings::playColumn(n)).toBool());
        m_seconds[n - 1]->setText(v(LeagueSettings::secondsColumn(n)).toString());
        m_files[n - 1]->setText(v(LeagueSettings::soundColumn(n)).toString());
    }
    m_autoPick->setChecked(v(QStringLiteral("auto_pick")).toBool());
    // Applied here because setChecked does not emit the clicked signal that the constructor
    // listens to.
    setAuction(m_auction->isChecked());
    // The grid is emptied and rebuilt on every load, so a reload after a save shows the stored bye
    // weeks.
    m_teams->setRowCount(0);
    QList<LeagueSettings::NflTeam> teams;
    runCommand(m_prompter, m_league, [&] { teams = m_settings.nflTeams(); });
    for (const LeagueSettings::NflTeam& team : std::as_const(teams)) {
        const int r = m_teams->rowCount();
        m_teams->insertRow(r);
        const QStringList cells{team.code, team.name, team.byeWeek};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            // The code and name cells are read-only, so only column 2, the bye week, can start an
            // edit.
            if (c < 2)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // UserRole holds the last stored text, which the itemChanged handler puts back after a
            // failed write.
            item->setData(Qt::UserRole, cells.at(c));
            m_teams->setItem(r, c, item);
        }
    }
    m_loading = false;
    // The fill is complete, so the screen counts as unchanged and Save stays disabled until the
    // next user edit.
    m_changed = false;
    m_save->setEnabled(false);
}

void LeagueInfoScreen::setAuction(bool on)
{
    // Off, the minimum bid is kept as it stands (shown, not editable), so
    // that turning the auction on again finds it.
    m_minimumBid->setEnabled(on);
    // The whole timer group, auto-pick included, is disabled while the auction is on. Its values
    // are still collected and saved.
    m_timer->setEnabled(!on);
}

void LeagueInfoScreen::edited()
{
    // Signals raised while showValues fills the controls are ignored here.
    if (m_loading)
        return;
    m_changed = true;
    m_save->setEnabled(true);
}

// row is 1-based, from the constructor's n, so row 1 sets m_files[0].
void LeagueInfoScreen::chooseSound(int row)
{
    const std::optional<QString> path =
        m_prompter.openFileName(QStringLiteral("Choose Wave File"),
                                m_league.installPath + QStringLiteral("sndothr"), QStringLiteral("*.wav"));
    // An empty optional means the dialog was cancelled, and the label and changed state stay as
    // they were.
    if (!path)
        return;
    // As chosen: file names are case-sensitive here, a lower-cased path names no file.
    m_files[row - 1]->setText(*path);
    edited();
    // Plays the chosen file once as a preview.
    playSound(*path);
}

LeagueSettings::Values LeagueInfoScreen::collect() const
{
    // Starting from the loaded row lets columns this screen does not show pass through a save
    // unchanged.
    LeagueSettings::Values v = m_values;
    v[QStringLiteral("league name")] = m_name->text();
    v[QStringLiteral("current year")] = m_year->text().toInt();
    // Check boxes are stored as 1 or 0.
    v[QStringLiteral("auction_style")] = m_auction->isChecked() ? 1 : 0;
    v[QStringLiteral("minimum_bid")] = m_minimumBid->text();
    // checkedId is -1 when no option is checked, and then 1 is stored, the same default showValues
    // shows for a null value.
    v[QStringLiteral("fpb_calc")] = m_baseline->checkedId() > 0 ? m_baseline->checkedId() : 1;
    v[QStringLiteral("play_sounds")] = m_playSounds->isChecked() ? 1 : 0;
    v[QStringLiteral("play_sounds_limit")] = m_soundLimit->text();
    for (int n = 1; n <= 5; ++n) {
        v[LeagueSettings::playColumn(n)] = m_play[n - 1]->isChecked() ? 1 : 0;
        v[LeagueSettings::secondsColumn(n)] = m_seconds[n - 1]->text();
        v[LeagueSettings::soundColumn(n)] =
            m_files[n - 1]->text().isEmpty() ? QVariant() : QVariant(m_files[n - 1]->text());
    }
    // A file of an older layout, opened read-only, has no such column.
    if (v.contains(QStringLiteral("auto_pick")))
        v[QStringLiteral("auto_pick")] = m_autoPick->isChecked() ? 1 : 0;
    return v;
}

bool LeagueInfoScreen::save()
{
    // The busy cursor lasts until the method returns, whichever way it returns.
    BusyCursor busy;
    LeagueSettings::Values v = collect();
    std::optional<QString> refusal;
    // A failed command returns false without touching the controls, so the user's edits stay on
    // screen.
    if (!runCommand(m_prompter, m_league, [&] { refusal = m_settings.save(v); }))
        return false;
    if (refusal) {
        m_prompter.show({*refusal, QStringLiteral("Error"), Icon::Warning});
        // A refusal keeps the edits and m_changed, so Save stays enabled for a retry.
        m_year->setFocus();
        return false;
    }
    // The reload clears m_changed and disables Save.
    showValues();
    return true;
}

bool LeagueInfoScreen::exitScreen()
{
    if (m_changed) {
        // Yes is the default answer. No leaves without saving, and the edits are dropped.
        const Answer answer =
            m_prompter.ask(QStringLiteral("The league data has changed.\n\nDo you want to save the changes?"),
                           QStringLiteral("League Maintenance"), Buttons::YesNoCancel, Answer::Yes);
        if (answer == Answer::Cancel)
            return false;
        // Cancel or a failed save keeps the screen open and returns false to the caller.
        if (answer == Answer::Yes && !save())
            return false;
    }
    // Refreshes the league's program values from the database, so any saved settings take effect
    // beyond this screen.
    runCommand(m_prompter, m_league, [this] { loadProgramValues(m_league.database(), m_league); });
    closeByProgram();
    if (m_closed)
        m_closed();
    return true;
}

} // namespace vork

/*
 * Builds three league-maintenance windows and a rename dialog. League Info edits the league
 * settings and the NFL teams' bye weeks. Fantasy Teams pages through the teams one at a time and
 * writes them through FantasyTeams. Player Positions edits the position limits grid through
 * PositionLimits. Every database call is wrapped in runCommand with the prompter; when it returns
 * false, the calling step stops. Each screen sets m_loading while it fills its own widgets, so its
 * signal handlers do not treat program changes as user edits, and m_changed decides whether
 * leaving asks to save. The window's close command is disabled, and Exit runs closeByProgram
 * followed by the closed callback.
 */
#include "league/LeagueScreens.h"

#include "app/CommonErrorHandler.h"
#include "app/League.h"
#include "app/Prompter.h"
#include "db/Database.h"
#include "db/Positions.h"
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

namespace {
QString money(double value)
{
    // Gives two decimals with English digit grouping. Example: 1234.5 becomes "1,234.50". The
    // commas are stripped again when FantasyTeams reads the value.
    return QLocale(QLocale::English).toString(value, 'f', 2);
}

NumericEdit* numberBox(const QString& name, NumericEdit::Kind kind, int digits, QWidget* parent)
{
    auto* edit = new NumericEdit(kind, digits, parent);
    edit->setObjectName(name);
    // Money boxes are 90 pixels wide and other number boxes 48.
    edit->setFixedWidth(kind == NumericEdit::Kind::Money ? 90 : 48);
    return edit;
}

// The team-name boxes drop the keystrokes a team name may not hold; pasted
// text is left to the validation, which says what is wrong with it.
class TeamNameKeys : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            // Keys that type nothing, such as the arrows or backspace, have empty text and pass
            // through.
            const QString text = static_cast<QKeyEvent*>(event)->text();
            for (const QChar c : text) {
                // Returning true swallows the whole key press when any character it would type is
                // forbidden. All other events go on to the base filter.
                if (FantasyTeams::isForbiddenCharacter(c))
                    return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// No column of a grid is narrower than the widest heading, so no heading is
// ever cut; a window too small for the grid scrolls it instead.
void keepHeadingsWhole(QTableWidget* grid)
{
    QHeaderView* header = grid->horizontalHeader();
    // Every column's minimum becomes the widest heading's size hint.
    int widest = header->minimumSectionSize();
    for (int c = 0; c < grid->columnCount(); ++c)
        widest = std::max(widest, header->sectionSizeHint(c));
    header->setMinimumSectionSize(widest);
    // Room for every column at that width, and some for a first column sized to its contents.
    const int needed = widest * grid->columnCount() + 40 + 2 * grid->frameWidth() +
                       grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The existing minimum width is never lowered. Example: six columns at a widest heading of 110
    // need 660 + 40 pixels, plus the frames and a scroll bar.
    grid->setMinimumWidth(std::max(grid->minimumWidth(), needed));
}

// Grid cells that take digits only, and in one column also "U" (u typed is U).
class LimitDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Only line-edit editors receive a validator; other editors are returned unchanged.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // Column 3 accepts either digits or a single U or u. Before the validator runs, each
            // edit is passed through filterMaxDraftees. The box is rewritten only when that
            // changes the text, and setText does not emit textEdited, so the handler never
            // re-enters itself.
            if (index.column() == 3) {
                connect(line, &QLineEdit::textEdited, line, [line](const QString& text) {
                    const QString clean = PositionLimits::filterMaxDraftees(QString(), text);
                    if (clean != text)
                        line->setText(clean);
                });
                line->setValidator(
                    new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*|[Uu]")), line));
            } else {
                // Every other column accepts digits only, and an empty cell is allowed.
                line->setValidator(
                    new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), line));
            }
        }
        return editor;
    }
};
} // namespace

// ---- League Info ------------------------------------------------------------

LeagueInfoScreen::LeagueInfoScreen(League& league, Prompter& prompter, std::function<void()> closed)
    : m_league(league), m_prompter(prompter), m_closed(std::move(closed)), m_settings(league.database())
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("League Info"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // Without the close command, the Exit button is the only way out, and it handles saving.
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
    // The year is shown but cannot be typed. collect still reads it back as an integer.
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
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(options.at(i), baselineFrame);
        option->setObjectName(QStringLiteral("SSDBOptSet1_%1").arg(i + 1));
        // Button ids are 1 and 2, the same values that fpb_calc stores.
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
    const char* secondsNames[] = {"Text3", "Text6", "Text7", "Text8", "Text9"};
    const char* buttonNames[] = {"cmdFile1", "Command3D4", "Command3D5", "Command3D6", "Command3D7"};
    // There are five timer rows. Row n, starting at 1, goes with playColumn(n), secondsColumn(n)
    // and soundColumn(n), and its widgets sit at index n - 1 of m_play, m_seconds and m_files.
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
        // n is captured by value, so each "..." button chooses the sound for its own row.
        connect(choose, &QPushButton::clicked, this, [this, n] { chooseSound(n); });
    }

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
    // In the three-column NFL grid, only Bye Week is made editable, by showValues.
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
    // Reformatting the bid as money calls setText, and the earlier m_changed is restored
    // afterwards, so leaving the box does not count as an edit.
    connect(m_minimumBid, &QLineEdit::editingFinished, this, [this] {
        const bool changed = m_changed;
        m_loading = true;
        m_minimumBid->setText(money(m_minimumBid->value()));
        m_loading = false;
        m_changed = changed;
    });
    // clicked fires only for user clicks, not for the setChecked in showValues. setAuction runs
    // before edited, so the bid reset it makes when auction is turned off is not counted
    // separately.
    connect(m_auction, &QCheckBox::clicked, this, [this](bool on) {
        setAuction(on);
        edited();
    });
    connect(m_baseline, &QButtonGroup::idClicked, this, &LeagueInfoScreen::edited);
    connect(m_playSounds, &QCheckBox::toggled, this, &LeagueInfoScreen::edited);
    connect(m_soundLimit, &QLineEdit::textEdited, this, &LeagueInfoScreen::edited);
    // Switching tabs clears the status line, so a hint from the other page does not linger.
    connect(tabs, &QTabWidget::currentChanged, status, &QLabel::clear);
    connect(m_teams, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Changes made while loading and changes outside the bye-week column are ignored.
        if (m_loading || item->column() != 2)
            return;
        std::optional<QString> refusal;
        // The bye week is written as soon as the cell changes, not by Save. The row's code in
        // column 0 identifies the team.
        if (!runCommand(m_prompter, m_league,
                        [&] {
                            refusal =
                                m_settings.setByeWeek(m_teams->item(item->row(), 0)->text(), item->text());
                        }) ||
            refusal) {
            // On a failed call or a refusal, the cell goes back to the last accepted value kept in
            // UserRole. m_loading is set meanwhile because setText on an item emits itemChanged
            // again.
            if (refusal)
                m_prompter.show({*refusal, QStringLiteral("Error"), Icon::Warning});
            m_loading = true;
            item->setText(item->data(Qt::UserRole).toString());
            m_loading = false;
            return;
        }
        // The accepted value becomes the one to fall back to next time.
        item->setData(Qt::UserRole, item->text());
    });
    connect(m_save, &QPushButton::clicked, this, &LeagueInfoScreen::save);
    connect(exit, &QPushButton::clicked, this, &LeagueInfoScreen::exitScreen);
    selectAllOnEntry(this);
    showStatusHints(this, status);
    mapEnterEscape(this, nullptr, exit);
    showValues();
}

void LeagueInfoScreen::showValues()
{
    // All widget changes below are made under m_loading, so none of them marks the screen as
    // changed.
    m_loading = true;
    runCommand(m_prompter, m_league, [this] { m_values = m_settings.load(); });
    const auto v = [this](const QString& column) { return m_values.value(column); };
    m_name->setText(v(QStringLiteral("league name")).toString());
    m_year->setText(v(QStringLiteral("current year")).toString());
    m_auction->setChecked(v(QStringLiteral("auction_style")).toBool());
    m_minimumBid->setText(money(v(QStringLiteral("minimum_bid")).toDouble()));
    // A missing fpb_calc selects the first option. A value with no matching button leaves both
    // options unchecked, and collect then writes 1.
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
    // Called after filling, so the bid box and timer group are enabled to match the stored auction
    // style.
    setAuction(m_auction->isChecked());
    // The grid is rebuilt from scratch on each load.
    m_teams->setRowCount(0);
    QList<LeagueSettings::NflTeam> teams;
    runCommand(m_prompter, m_league, [&] { teams = m_settings.nflTeams(); });
    for (const LeagueSettings::NflTeam& team : std::as_const(teams)) {
        const int r = m_teams->rowCount();
        m_teams->insertRow(r);
        const QStringList cells{team.code, team.name, team.byeWeek};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            if (c < 2)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // UserRole keeps the value as loaded, which is what a refused bye-week edit returns
            // to.
            item->setData(Qt::UserRole, cells.at(c));
            m_teams->setItem(r, c, item);
        }
    }
    m_loading = false;
    // The screen now matches the database, so nothing is pending and Save is disabled.
    m_changed = false;
    m_save->setEnabled(false);
}

void LeagueInfoScreen::setAuction(bool on)
{
    // Turning auction off forces the bid to 0.00. The previous m_loading is restored instead of
    // false, so a call from showValues keeps its own guard.
    if (!on) {
        const bool loading = m_loading;
        m_loading = true;
        m_minimumBid->setText(QStringLiteral("0.00"));
        m_loading = loading;
    }
    m_minimumBid->setEnabled(on);
    // The timer sounds can be edited only when the draft is not an auction.
    m_timer->setEnabled(!on);
}

void LeagueInfoScreen::edited()
{
    if (m_loading)
        return;
    m_changed = true;
    m_save->setEnabled(true);
}

void LeagueInfoScreen::chooseSound(int row)
{
    const std::optional<QString> path =
        m_prompter.openFileName(QStringLiteral("Choose Wave File"),
                                m_league.installPath + QStringLiteral("sndothr"), QStringLiteral("*.wav"));
    if (!path)
        return;
    // row starts at 1. The path is lower-cased for display, but the original path is played.
    // Cancelling the file chooser changes nothing.
    m_files[row - 1]->setText(path->toLower());
    edited();
    playSound(*path);
}

LeagueSettings::Values LeagueInfoScreen::collect() const
{
    // Starting from the loaded values keeps any columns this screen does not show.
    LeagueSettings::Values v = m_values;
    v[QStringLiteral("league name")] = m_name->text();
    v[QStringLiteral("current year")] = m_year->text().toInt();
    v[QStringLiteral("auction_style")] = m_auction->isChecked() ? 1 : 0;
    // The bid and the sound limit are passed as the raw text of their boxes.
    v[QStringLiteral("minimum_bid")] = m_minimumBid->text();
    v[QStringLiteral("fpb_calc")] = m_baseline->checkedId() > 0 ? m_baseline->checkedId() : 1;
    v[QStringLiteral("play_sounds")] = m_playSounds->isChecked() ? 1 : 0;
    v[QStringLiteral("play_sounds_limit")] = m_soundLimit->text();
    for (int n = 1; n <= 5; ++n) {
        v[LeagueSettings::playColumn(n)] = m_play[n - 1]->isChecked() ? 1 : 0;
        v[LeagueSettings::secondsColumn(n)] = m_seconds[n - 1]->text();
        v[LeagueSettings::soundColumn(n)] =
            m_files[n - 1]->text().isEmpty() ? QVariant() : QVariant(m_files[n - 1]->text());
    }
    return v;
}

bool LeagueInfoScreen::save()
{
    BusyCursor busy;
    LeagueSettings::Values v = collect();
    std::optional<QString> refusal;
    // Returns false after a failed call, leaving the edits on screen.
    if (!runCommand(m_prompter, m_league, [&] { refusal = m_settings.save(v); }))
        return false;
    if (refusal) {
        m_prompter.show({*refusal, QStringLiteral("Error"), Icon::Warning});
        // After a refusal the screen stays open with focus on the year box.
        m_year->setFocus();
        return false;
    }
    // Reloading shows what was stored, clears m_changed and disables Save.
    showValues();
    return true;
}

bool LeagueInfoScreen::exitScreen()
{
    if (m_changed) {
        const Answer answer =
            m_prompter.ask(QStringLiteral("The league data has changed.\n\nDo you want to save the changes?"),
                           QStringLiteral("League Maintenance"), Buttons::YesNoCancel, Answer::Yes);
        if (answer == Answer::Cancel)
            return false;
        // Yes with a failed save keeps the screen open. No leaves without writing anything.
        if (answer == Answer::Yes && !save())
            return false;
    }
    // The League's in-memory settings are refreshed from the database before the screen closes.
    runCommand(m_prompter, m_league, [this] { loadProgramValues(m_league.database(), m_league); });
    closeByProgram();
    if (m_closed)
        m_closed();
    return true;
}

// ---- Fantasy Teams ----------------------------------------------------------

FantasyTeamsScreen::FantasyTeamsScreen(League& league, Prompter& prompter, std::function<void()> closed)
    : m_league(league), m_prompter(prompter), m_closed(std::move(closed)), m_teams(league.database())
{
    setObjectName(QStringLiteral("FantasyTeams"));
    setWindowTitle(QStringLiteral("Fantasy Teams"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    disableCloseCommand();

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("team_name"));
    // The length limit matches FantasyTeams::kMaxNameLength, and the filter drops forbidden keys
    // as they are typed. Pasted text is checked only by nameProblem when the team is saved.
    m_name->setMaxLength(FantasyTeams::kMaxNameLength);
    m_name->installEventFilter(new TeamNameKeys(m_name));
    setStatusHint(m_name,
                  QStringLiteral("Enter the team name (The team name will be used in all the reports)"));
    m_owner = new QLineEdit(this);
    m_owner->setObjectName(QStringLiteral("Owner"));
    m_owner->setMaxLength(30);
    setStatusHint(m_owner, QStringLiteral("Enter the Owner's name"));
    m_coOwner = new QLineEdit(this);
    m_coOwner->setObjectName(QStringLiteral("Text1"));
    m_coOwner->setMaxLength(30);
    setStatusHint(m_coOwner, QStringLiteral("Enter the co-owner's name"));
    m_salary = numberBox(QStringLiteral("Text2"), NumericEdit::Kind::Money, 0, this);
    m_computer = new QCheckBox(QStringLiteral("Computer-Controlled Owner"), this);
    m_computer->setObjectName(QStringLiteral("Check3D1"));
    m_prompt = new QCheckBox(QStringLiteral("Prompt After Pick"), this);
    m_prompt->setObjectName(QStringLiteral("Check3D2"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Team Name:"), m_name);
    form->addRow(QStringLiteral("Owner:"), m_owner);
    form->addRow(QStringLiteral("Co-Owner:"), m_coOwner);
    form->addRow(QStringLiteral("Team Salary:  $"), m_salary);
    auto* checks = new QHBoxLayout;
    checks->addWidget(m_computer);
    checks->addWidget(m_prompt);
    checks->addStretch();
    form->addRow(checks);
    auto* computerButtons = new QHBoxLayout;
    form->addRow(computerButtons);

    const QStringList labels{QStringLiteral("QB:"), QStringLiteral("RB:"), QStringLiteral("WR:"),
                             QStringLiteral("TE:"), QStringLiteral("K:"),  QStringLiteral("DT/ST:")};
    // The object-name tables follow the roundColumns and countColumns order.
    const char* roundNames[] = {"rec_qb", "rec_rb", "rec_wr", "rec_te", "rec_kicker", "rec_defense"};
    const char* countNames[] = {"limit_qb", "limit_rb", "limit_wr", "limit_te", "limit_k", "limit_dt"};
    // The lambda builds one group of six labelled boxes. It appends them to `boxes` in column
    // order, so m_rounds[i] and m_counts[i] line up with roundColumns().at(i) and
    // countColumns().at(i). The TE pair at index 3 is disabled when the league does not use tight
    // ends. It returns the group box together with its copy button.
    const auto group = [&](const QString& title, const char* const* names, QList<NumericEdit*>& boxes,
                           const char* copyName) {
        auto* box = new QGroupBox(this);
        auto* grid = new QGridLayout(box);
        auto* heading = new QLabel(title, box);
        heading->setWordWrap(true);
        // The heading spans the 12 grid columns taken by the six label and box pairs.
        grid->addWidget(heading, 0, 0, 1, 12);
        for (int i = 0; i < 6; ++i) {
            auto* label = new QLabel(labels.at(i), box);
            auto* edit = numberBox(QString::fromLatin1(names[i]), NumericEdit::Kind::Whole, 3, box);
            grid->addWidget(label, 1, 2 * i);
            grid->addWidget(edit, 1, 2 * i + 1);
            boxes << edit;
            connect(edit, &QLineEdit::textEdited, this, &FantasyTeamsScreen::edited);
            if (i == 3 && m_league.dontUseTE) {
                label->setEnabled(false);
                edit->setEnabled(false);
            }
        }
        auto* copy = makeButton(QString::fromLatin1(copyName), QStringLiteral("Copy to all teams"), box);
        grid->addWidget(copy, 2, 0, 1, 4);
        return std::pair{box, copy};
    };
    auto [roundsBox, copyRounds] =
        group(QStringLiteral("Enter the round this owner will wait until first drafting each position:"),
              roundNames, m_rounds, "Command3D2");
    auto [countsBox, copyCounts] =
        group(QStringLiteral("If your league allows unlimited draft picks or a range of picks at "
                             "each position, enter the number of players this owner will draft "
                             "at each position:"),
              countNames, m_counts, "Command3D3");

    auto* prior = makeButton(QStringLiteral("prior_button"), QStringLiteral("&Prior"), this);
    auto* next = makeButton(QStringLiteral("next_button"), QStringLiteral("Nex&t"), this);
    auto* rename = makeButton(QStringLiteral("Command3D1"), QStringLiteral("&Rename Team"), this);
    auto* allComputer =
        makeButton(QStringLiteral("SSCommand1"), QStringLiteral("All Computer Controlled"), this);
    auto* noneComputer =
        makeButton(QStringLiteral("SSCommand2"), QStringLiteral("None Computer Controlled"), this);
    m_teamCount = new QLabel(this);
    m_teamCount->setObjectName(QStringLiteral("team_count"));
    computerButtons->addWidget(allComputer);
    computerButtons->addWidget(noneComputer);
    computerButtons->addStretch();
    m_newButton = makeButton(QStringLiteral("New_Button"), QStringLiteral("&New"), this);
    m_deleteButton = makeButton(QStringLiteral("delete_button"), QStringLiteral("&Delete"), this);
    m_saveButton = makeButton(QStringLiteral("save_button"), QStringLiteral("&Save"), this);
    m_cancelButton = makeButton(QStringLiteral("Cancel_button"), QStringLiteral("&Cancel"), this);
    auto* exit = makeButton(QStringLiteral("Exit_button"), QStringLiteral("E&xit"), this);

    auto* navigation = new QHBoxLayout;
    for (QPushButton* b : {prior, next})
        navigation->addWidget(b);
    navigation->addWidget(m_teamCount);
    navigation->addSpacing(12);
    navigation->addWidget(rename);
    navigation->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_newButton, m_deleteButton, m_saveButton, m_cancelButton, exit})
        buttons->addWidget(b);
    buttons->addStretch();
    QLabel* status = makeStatusLine(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    auto* note = new QLabel(
        QStringLiteral("The following items will help the computer improve it's recommended picks.  "
                       "Please enter your best guess for each owner."),
        this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addWidget(roundsBox);
    layout->addWidget(countsBox);
    layout->addLayout(navigation);
    layout->addLayout(buttons);
    layout->addWidget(status);
    setMinimumWidth(560);

    for (QLineEdit* edit : {m_name, m_owner, m_coOwner, static_cast<QLineEdit*>(m_salary)})
        connect(edit, &QLineEdit::textEdited, this, &FantasyTeamsScreen::edited);
    // The salary is reformatted as money when the box is left. setText does not emit textEdited,
    // so this never marks an edit.
    connect(m_salary, &QLineEdit::editingFinished, this, [this] {
        const bool loading = m_loading;
        m_loading = true;
        m_salary->setText(money(m_salary->value()));
        m_loading = loading;
    });
    connect(m_computer, &QCheckBox::clicked, this, [this](bool on) {
        // The prompt option applies only to a computer-controlled owner.
        m_prompt->setEnabled(on);
        edited();
    });
    connect(m_prompt, &QCheckBox::clicked, this, &FantasyTeamsScreen::edited);
    connect(prior, &QPushButton::clicked, this, [this] { move(-1); });
    connect(next, &QPushButton::clicked, this, [this] { move(1); });
    connect(rename, &QPushButton::clicked, this, [this] {
        // Rename does nothing while a new team is open or when no team is shown. Pending edits are
        // saved first without asking, and a failed save stops the rename.
        if (m_adding || shownTeam().isEmpty() || !writeIfChanged(false))
            return;
        // The dialog is given m_original, the stored spelling of the team shown.
        RenameTeamDialog dialog(m_league, m_prompter, m_original, this);
        if (dialog.exec() == QDialog::Accepted)
            renamed();
    });
    connect(allComputer, &QPushButton::clicked, this, [this] { setAllComputer(true); });
    connect(noneComputer, &QPushButton::clicked, this, [this] { setAllComputer(false); });
    connect(copyRounds, &QPushButton::clicked, this, [this] { copyToAll(true); });
    connect(copyCounts, &QPushButton::clicked, this, [this] { copyToAll(false); });
    connect(m_newButton, &QPushButton::clicked, this, [this] {
        // Pending edits are saved first. The new team's defaults follow the league's tight-end
        // rule.
        if (writeIfChanged(false))
            startNew(true);
    });
    connect(m_deleteButton, &QPushButton::clicked, this, &FantasyTeamsScreen::deleteTeam);
    connect(m_saveButton, &QPushButton::clicked, this, &FantasyTeamsScreen::save);
    connect(m_cancelButton, &QPushButton::clicked, this, &FantasyTeamsScreen::cancel);
    connect(exit, &QPushButton::clicked, this, &FantasyTeamsScreen::exitScreen);

    // The auction rule: salary in an auction league, computer control otherwise.
    m_salary->setEnabled(m_league.auctionStyle);
    m_computer->setEnabled(!m_league.auctionStyle);
    allComputer->setEnabled(!m_league.auctionStyle);
    noneComputer->setEnabled(!m_league.auctionStyle);

    selectAllOnEntry(this);
    showStatusHints(this, status);
    mapEnterEscape(this, nullptr, exit);
    // The first team is shown when there is one. An empty league is handled later by checkEmpty,
    // when the window is activated.
    runCommand(m_prompter, m_league, [this] { m_names = m_teams.names(); });
    if (!m_names.isEmpty()) {
        m_index = 0;
        showTeam(m_names.first());
    }
    setAdding(false);
}

bool FantasyTeamsScreen::event(QEvent* event)
{
    // The base class handles the event first. Every activation then re-reads the team list.
    const bool handled = ManagedWindow::event(event);
    if (event->type() == QEvent::WindowActivate)
        checkEmpty();
    return handled;
}

void FantasyTeamsScreen::checkEmpty()
{
    // Skipped while a new team is open, so that team's entry is not wiped.
    if (m_adding)
        return;
    runCommand(m_prompter, m_league, [this] { m_names = m_teams.names(); });
    if (!m_names.isEmpty())
        return;
    startNew(true);
    // The screen is already in new-team mode, so New is disabled until a team exists.
    m_newButton->setEnabled(false);
    m_prompter.show(
        {QStringLiteral("There are no fantasy teams.  The 'New' button has been automatically clicked so you "
                        "can enter a new fantasy team."),
         QStringLiteral("Fantasy Team"), Icon::Information});
}

QString FantasyTeamsScreen::shownTeam() const
{
    return m_name->text();
}

void FantasyTeamsScreen::showTeam(const QString& name)
{
    FantasyTeams::Team t;
    runCommand(m_prompter, m_league, [&] { t = m_teams.team(name); });
    m_loading = true;
    // m_original is the key used to update, delete and rename. The name box shows the stored
    // spelling, or nothing when no row is found.
    m_original = name;
    m_name->setText(t.value(QStringLiteral("Team name")).toString());
    m_owner->setText(t.value(QStringLiteral("owner")).toString());
    m_coOwner->setText(t.value(QStringLiteral("Co-Owner")).toString());
    // A null salary shows as 0.00.
    m_salary->setText(money(t.value(QStringLiteral("team_salary")).toDouble()));
    m_computer->setChecked(t.value(QStringLiteral("computer")).toBool());
    m_prompt->setChecked(t.value(QStringLiteral("prompt")).toBool());
    m_prompt->setEnabled(m_computer->isChecked());
    for (int i = 0; i < 6; ++i) {
        m_rounds[i]->setText(t.value(FantasyTeams::roundColumns().at(i)).toString());
        m_counts[i]->setText(t.value(FantasyTeams::countColumns().at(i)).toString());
    }
    m_loading = false;
    m_changed = false;
    m_saveButton->setEnabled(false);
    setAdding(false);
}

FantasyTeams::Team FantasyTeamsScreen::collect() const
{
    // Values are taken as typed; FantasyTeams::save normalises them.
    FantasyTeams::Team t{{QStringLiteral("Team name"), m_name->text().trimmed()},
                         {QStringLiteral("owner"), m_owner->text()},
                         {QStringLiteral("Co-Owner"), m_coOwner->text()},
                         {QStringLiteral("team_salary"), m_salary->text()},
                         {QStringLiteral("computer"), m_computer->isChecked()},
                         {QStringLiteral("prompt"), m_prompt->isChecked()}};
    for (int i = 0; i < 6; ++i) {
        t[FantasyTeams::roundColumns().at(i)] = m_rounds[i]->text();
        t[FantasyTeams::countColumns().at(i)] = m_counts[i]->text();
    }
    return t;
}

void FantasyTeamsScreen::edited()
{
    if (m_loading)
        return;
    m_changed = true;
    m_saveButton->setEnabled(true);
}

void FantasyTeamsScreen::setAdding(bool adding)
{
    m_adding = adding;
    // Read-only, not disabled: the name of the team shown stays easy to read.
    // It is typed only for a new team; Rename Team changes it.
    m_name->setReadOnly(!adding);
    m_name->setFocusPolicy(adding ? Qt::StrongFocus : Qt::ClickFocus);
    QPalette colours = m_name->palette();
    // A read-only name box gets the window background instead of the edit background.
    colours.setBrush(QPalette::Base, palette().brush(adding ? QPalette::Base : QPalette::Window));
    m_name->setPalette(colours);
    m_cancelButton->setEnabled(adding);
    m_deleteButton->setEnabled(!adding);
    // New is re-enabled here after checkEmpty or deleteTeam has disabled it.
    if (!adding)
        m_newButton->setEnabled(true);
    // The label is 1-based. Example: m_index 2 with five names shows "Team 3 of 5".
    if (adding)
        m_teamCount->setText(QStringLiteral("New team"));
    else if (m_index >= 0 && m_index < m_names.size())
        m_teamCount->setText(QStringLiteral("Team %1 of %2").arg(m_index + 1).arg(m_names.size()));
    else
        m_teamCount->clear();
}

void FantasyTeamsScreen::startNew(bool teRule)
{
    // deleteTeam passes false, so a new team started there gets a TE count of 2 even in a league
    // without tight ends.
    const FantasyTeams::Team t = FantasyTeams::defaults(teRule && m_league.dontUseTE);
    m_loading = true;
    // m_index and m_original are left unchanged, so Cancel can go back to the team shown before.
    m_name->clear();
    m_owner->clear();
    m_coOwner->clear();
    m_salary->clear();
    m_computer->setChecked(false);
    m_prompt->setChecked(false);
    m_prompt->setEnabled(false);
    for (int i = 0; i < 6; ++i) {
        m_rounds[i]->setText(t.value(FantasyTeams::roundColumns().at(i)).toString());
        m_counts[i]->setText(t.value(FantasyTeams::countColumns().at(i)).toString());
    }
    m_loading = false;
    setAdding(true);
    // Nothing is typed yet: leaving now asks nothing and writes nothing.
    m_changed = false;
    m_saveButton->setEnabled(false);
    m_name->setFocus();
}

bool FantasyTeamsScreen::save()
{
    BusyCursor busy;
    FantasyTeams::Team t = collect();
    QString refusal;
    FantasyTeams::SaveResult result = FantasyTeams::SaveResult::Refused;
    // m_adding chooses between an insert and an update of m_original.
    if (!runCommand(m_prompter, m_league, [&] { result = m_teams.save(t, m_adding, m_original, &refusal); }))
        return false;
    if (result == FantasyTeams::SaveResult::Refused) {
        // Only a new team's name is checked, and its box is the one to correct.
        m_prompter.show({refusal, QStringLiteral("Error"), Icon::Warning});
        // Focus goes to the name box, whose text is the cause of the refusal.
        m_name->setFocus();
        return false;
    }
    if (result == FantasyTeams::SaveResult::Duplicate) {
        m_prompter.show({refusal, QStringLiteral("Save Fantasy Team"), Icon::Information});
        return false;
    }
    if (result == FantasyTeams::SaveResult::Missing) {
        m_prompter.show({refusal, QStringLiteral("Save Fantasy Team"), Icon::Information});
        renamed(); // the team is gone: show what the league holds now
        return false;
    }
    // The adding state is read before setAdding(false) clears it.
    const bool added = m_adding;
    setAdding(false);
    runCommand(m_prompter, m_league, [this] { m_names = m_teams.names(); });
    // After re-reading the list, a new team sits last because names are in table order. An
    // existing team is found by its name, which save restored to m_original in t.
    m_index = added ? static_cast<int>(m_names.size()) - 1
                    : static_cast<int>(m_names.indexOf(t.value(QStringLiteral("Team name")).toString()));
    showTeam(m_names.value(m_index));
    return true;
}

bool FantasyTeamsScreen::writeIfChanged(bool closing)
{
    // Returns true when there is nothing to save or the user answers No. Callers go on only when
    // it returns true.
    if (!m_changed)
        return true;
    if (closing) {
        const Answer answer = m_prompter.ask(
            QStringLiteral("The data for this owner has changed.\n\nDo you want to save the changes?"),
            QStringLiteral("Player Statistics"), Buttons::YesNoCancel, Answer::Yes);
        if (answer == Answer::Cancel)
            return false;
        if (answer == Answer::No)
            return true;
    }
    // When not closing, pending edits are saved without asking.
    return save();
}

void FantasyTeamsScreen::cancel()
{
    setAdding(false);
    // m_changed is cleared before showTeam reloads the team at m_index. When there is no such
    // team, the default values stay in the boxes with Save disabled.
    m_changed = false;
    if (m_index >= 0 && m_index < m_names.size())
        showTeam(m_names.at(m_index));
    else
        m_saveButton->setEnabled(false);
}

bool FantasyTeamsScreen::move(int step)
{
    // Pending edits are saved first, and a failed save keeps the current team on screen.
    if (!writeIfChanged(false) || m_names.isEmpty())
        return false;
    // The index is clamped at both ends. Example: with three teams and m_index 2, Next stays on
    // index 2 and reloads that team.
    const int target = std::clamp(m_index + step, 0, static_cast<int>(m_names.size()) - 1);
    m_index = target;
    showTeam(m_names.at(m_index));
    return true;
}

void FantasyTeamsScreen::deleteTeam()
{
    // The name is copied now because showTeam and startNew below change m_original.
    const QString name = m_original;
    if (m_adding || name.isEmpty())
        return;
    if (m_prompter.ask(QStringLiteral("Are you sure you want to delete the following Team?\n\n") + name,
                       QStringLiteral("Delete Fantasy Team")) != Answer::Yes)
        return;
    QString warning;
    // Without the draft state the draft question cannot be asked: delete nothing.
    if (!runCommand(m_prompter, m_league, [&] { warning = m_teams.deleteWarning(); }))
        return;
    if (!warning.isEmpty() && m_prompter.ask(warning, QStringLiteral("Fantasy Teams")) != Answer::Yes)
        return;
    bool removed = false;
    if (!runCommand(m_prompter, m_league, [&] {
            // remove resolves the name again, so a team deleted elsewhere in the meantime leaves
            // `removed` false.
            removed = m_teams.remove(name);
            m_names = m_teams.names();
        }))
        return;
    if (!removed)
        m_prompter.show(
            {FantasyTeams::missingMessage(name), QStringLiteral("Delete Fantasy Team"), Icon::Information});
    if (m_names.isEmpty()) {
        m_index = -1;
        // With no teams left, the screen opens a new team and disables New.
        startNew(false);
        m_newButton->setEnabled(false);
        m_prompter.show(
            {QStringLiteral("There are no fantasy teams.  The 'New' button has been automatically clicked so "
                            "you can enter a new fantasy team."),
             QStringLiteral("Fantasy Team"), Icon::Information});
        return;
    }
    // The same index is kept when possible, which shows the next team. Deleting the last of four
    // teams (index 3) shows index 2.
    m_index = std::min(m_index, static_cast<int>(m_names.size()) - 1);
    showTeam(m_names.at(m_index));
}

bool FantasyTeamsScreen::copyToAll(bool rounds)
{
    // Values are read before save, because save reloads the boxes through showTeam.
    const FantasyTeams::Team values = collect();
    // Pending edits are saved first, so the team shown is written before its values are copied.
    if (m_changed && !save())
        return false;
    if (!runCommand(m_prompter, m_league,
                    [&] { rounds ? m_teams.copyRounds(values) : m_teams.copyCounts(values); }))
        return false;
    // The team is reloaded to show the values as they now stand in the database.
    showTeam(m_original);
    return true;
}

void FantasyTeamsScreen::setAllComputer(bool on)
{
    // Pending edits are saved first so they are not lost when the team is reloaded.
    if (!writeIfChanged(false))
        return;
    runCommand(m_prompter, m_league, [&] { m_teams.setAllComputer(on); });
    // The team is reshown so its checkbox reflects the update. A new team's boxes are left alone.
    if (!m_original.isEmpty() && !m_adding)
        showTeam(m_original);
}

void FantasyTeamsScreen::renamed()
{
    runCommand(m_prompter, m_league, [this] { m_names = m_teams.names(); });
    // After a rename or a missing team, the list starts again at its first team, because the old
    // index or name may no longer point to the right row.
    m_index = m_names.isEmpty() ? -1 : 0;
    if (m_index == 0)
        showTeam(m_names.first());
}

bool FantasyTeamsScreen::exitScreen()
{
    if (m_changed) {
        const Answer answer = m_prompter.ask(
            QStringLiteral("The data for this owner has changed.\n\nDo you want to save the changes?"),
            QStringLiteral("Player Statistics"), Buttons::YesNoCancel, Answer::Yes);
        if (answer == Answer::Cancel)
            return false;
        if (answer == Answer::Yes) {
            // This repeats save's call but not its reload. Apart from the cases handled below, the
            // screen then closes.
            FantasyTeams::Team t = collect();
            QString refusal;
            FantasyTeams::SaveResult result = FantasyTeams::SaveResult::Refused;
            if (!runCommand(m_prompter, m_league,
                            [&] { result = m_teams.save(t, m_adding, m_original, &refusal); }))
                return false;
            if (result == FantasyTeams::SaveResult::Refused) {
                m_prompter.show({refusal, QStringLiteral("Error"), Icon::Warning});
                // A refused name keeps the screen open with focus on the name box.
                m_name->setFocus();
                return false;
            }
            // A duplicate name (or a team gone meanwhile) is said, and the
            // screen closes without that team.
            if (result == FantasyTeams::SaveResult::Duplicate || result == FantasyTeams::SaveResult::Missing)
                m_prompter.show({refusal, QStringLiteral("Save Fantasy Team"), Icon::Information});
        }
    }
    closeByProgram();
    if (m_closed)
        m_closed();
    return true;
}

RenameTeamDialog::RenameTeamDialog(League& league, Prompter& prompter, const QString& oldName,
                                   QWidget* parent)
    : QDialog(parent), m_league(league), m_prompter(prompter), m_old(oldName)
{
    setObjectName(QStringLiteral("RenameTeam"));
    setWindowTitle(QStringLiteral("Rename Fantasy Team"));
    setModal(true);
    auto* old = new QLineEdit(oldName, this);
    old->setObjectName(QStringLiteral("old_team"));
    // The old name is shown only, and cannot be edited.
    old->setEnabled(false);
    m_new = new QLineEdit(this);
    m_new->setObjectName(QStringLiteral("new_team"));
    m_new->setMaxLength(FantasyTeams::kMaxNameLength);
    // The new-name box gets the same length limit and key filter as the Fantasy Teams name box.
    m_new->installEventFilter(new TeamNameKeys(m_new));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Old Team Name:"), old);
    form->addRow(QStringLiteral("New Team Name:"), m_new);
    auto* save = makeButton(QStringLiteral("Save_Button"), QStringLiteral("&Save"), this);
    save->setDefault(true);
    auto* cancel = makeButton(QStringLiteral("Exit_button"), QStringLiteral("&Cancel"), this);
    QHBoxLayout* buttons = buttonRow({save, cancel});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &RenameTeamDialog::onSave);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    centreOnScreen(this);
}

void RenameTeamDialog::onSave()
{
    QString refusal;
    BusyCursor busy;
    if (!runCommand(m_prompter, m_league,
                    [&] { refusal = FantasyTeams(m_league.database()).rename(m_old, m_new->text()); }))
        return;
    // A refusal keeps the dialog open so the name can be corrected. An empty refusal accepts the
    // dialog.
    if (!refusal.isEmpty()) {
        m_prompter.show({refusal, QStringLiteral("Rename Fantasy Team"), Icon::Warning});
        m_new->setFocus();
        return;
    }
    accept();
}

// ---- Player Positions -------------------------------------------------------

PositionsScreen::PositionsScreen(League& league, Prompter& prompter, std::function<void()> closed)
    : m_league(league), m_prompter(prompter), m_closed(std::move(closed)), m_limits(league.database())
{
    setObjectName(QStringLiteral("Positions"));
    setWindowTitle(QStringLiteral("Player Positions"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    disableCloseCommand();
    m_grid = new EditableCellGrid(0, 6, this);
    m_grid->setObjectName(QStringLiteral("SSDBGrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Description"), QStringLiteral("Code"),
                                       QStringLiteral("Min # can draft"), QStringLiteral("Max # can draft"),
                                       QStringLiteral("Min # can start"), QStringLiteral("Max # can start")});
    m_grid->verticalHeader()->setVisible(false);
    // In this six-column grid, column 3 is "Max # can draft", the only column that accepts U.
    m_grid->setItemDelegate(new LimitDelegate(m_grid));
    m_grid->setMinimumSize(680, 420);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 10);
    // Every column stretches except Description, which is sized to its contents.
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    keepHeadingsWhole(m_grid);
    m_te = new QCheckBox(QStringLiteral("TE is equivalent to a WR"), this);
    m_te->setObjectName(QStringLiteral("dont_use_te_field"));
    m_teamQb = new QCheckBox(QStringLiteral("Use Team QB"), this);
    m_teamQb->setObjectName(QStringLiteral("chkteamqb"));
    auto* note = new QLabel(
        QStringLiteral("NOTE: A zero in the \"Max # can draft\" column indicates that your league does "
                       "not use this position."),
        this);
    note->setWordWrap(true);
    auto* exit = makeButton(QStringLiteral("Command3D2"), QStringLiteral("E&xit"), this);
    m_status = makeStatusLine(this);
    auto* options = new QHBoxLayout;
    options->addWidget(m_te);
    options->addWidget(m_teamQb);
    options->addStretch();
    options->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addWidget(note);
    layout->addLayout(options);
    layout->addWidget(m_status);

    m_loading = true;
    // The tight-end option is loaded under m_loading. Once on, it is disabled, so this screen
    // cannot turn it off.
    m_te->setChecked(m_league.dontUseTE);
    m_te->setEnabled(!m_league.dontUseTE);
    m_teamQb->setChecked(m_league.teamQB);
    m_loading = false;
    connect(m_te, &QCheckBox::clicked, this, &PositionsScreen::setTightEndsAsReceivers);
    connect(m_teamQb, &QCheckBox::clicked, this, &PositionsScreen::setTeamQB);
    connect(exit, &QPushButton::clicked, this, &PositionsScreen::exitScreen);
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Each edited cell writes its whole row at once.
        if (!m_loading)
            writeRow(item->row());
    });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        // Columns 0 and 1 are not editable and have empty texts, so the status line is cleared
        // there. texts.value gives an empty string for column -1.
        const QString description = row >= 0 && row < m_rows.size() ? m_rows.at(row).description : QString();
        static const QStringList texts{
            QString(),
            QString(),
            QStringLiteral("Enter the minumum number that can be drafted at %1"),
            QStringLiteral("Enter the maximum number that can be drafted at %1 (U = Unlimited)"),
            QStringLiteral("Enter the minumum number that can start at %1"),
            QStringLiteral("Enter the maximum number that can start at %1")};
        const QString text = texts.value(column);
        m_status->setText(text.isEmpty() ? QString() : text.arg(description));
    });
    mapEnterEscape(this, nullptr, exit);
    load();
}

void PositionsScreen::load()
{
    // Rows are read according to the league's tight-end setting. m_rows and the grid rows
    // correspond by index.
    runCommand(m_prompter, m_league, [this] { m_rows = m_limits.rows(m_league.dontUseTE); });
    m_loading = true;
    m_grid->setRowCount(0);
    for (const PositionLimits::Row& r : std::as_const(m_rows)) {
        const int row = m_grid->rowCount();
        m_grid->insertRow(row);
        const QStringList cells{r.description, r.code,        r.minDraftees,
                                r.maxDraftees, r.minStarters, r.maxStarters};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            // Description and code are shown but never written back.
            if (c < 2)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable); // description and code stay as delivered
            m_grid->setItem(row, c, item);
        }
    }
    m_loading = false;
}

void PositionsScreen::writeRow(int row)
{
    // An out-of-range row is ignored.
    if (row < 0 || row >= m_rows.size())
        return;
    PositionLimits::Row& r = m_rows[row];
    r.minDraftees = m_grid->item(row, 2)->text();
    // The maximum is upper-cased, so a typed "u" is stored as "U".
    r.maxDraftees = m_grid->item(row, 3)->text().toUpper();
    r.minStarters = m_grid->item(row, 4)->text();
    r.maxStarters = m_grid->item(row, 5)->text();
    runCommand(m_prompter, m_league, [&] { m_limits.write(r); });
}

void PositionsScreen::setTightEndsAsReceivers(bool on)
{
    if (m_loading)
        return;
    BusyCursor busy;
    // The grid is reloaded afterwards because the rows read depend on dontUseTE.
    runCommand(m_prompter, m_league, [&] { m_limits.setTightEndsAsReceivers(m_league, on); });
    m_te->setChecked(on);
    load();
}

void PositionsScreen::setTeamQB(bool on)
{
    if (m_loading)
        return;
    runCommand(m_prompter, m_league, [&] { m_limits.setTeamQB(m_league, on); });
    m_teamQb->setChecked(on);
}

bool PositionsScreen::exitScreen()
{
    // Every row is written first, so m_rows matches what the grid shows before the check.
    for (int row = 0; row < m_grid->rowCount(); ++row)
        writeRow(row);
    std::optional<PositionLimits::Problem> problem;
    if (!runCommand(m_prompter, m_league, [&] { problem = m_limits.checkAndWrite(m_rows); }))
        return false;
    // The grid is reloaded from m_rows whether or not a problem was found.
    load();
    if (problem) {
        m_prompter.inform(problem->message);
        // The cursor is placed on the offending cell and the screen stays open.
        m_grid->setCurrentCell(problem->row, problem->column);
        return false;
    }
    // The tight-end option is carried out and the League's values are refreshed before the screen
    // closes.
    runCommand(m_prompter, m_league, [&] { m_limits.carryOutTightEndOption(m_league, m_prompter); });
    runCommand(m_prompter, m_league, [&] { loadProgramValues(m_league.database(), m_league); });
    closeByProgram();
    if (m_closed)
        m_closed();
    return true;
}

} // namespace vork

/*
 * Holds the modal dialogs of the player and team statistics screens, plus the 3-Year Statistics
 * window. Each dialog gathers input into its own widgets, and callers run it and then read what it
 * gathered: the search criterion, the chosen year, the field goal counts or the list flags.
 * Database lookups and saves go through runCommand with the league's Prompter. A refusal or an
 * invalid entry is shown as a warning while the dialog stays open. showYearlyStats loads one
 * player's yearly rows and shows them read-only under a GroupedHeader, which draws a caption band
 * across each group of columns.
 */
#include "stats/StatDialogs.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "db/Database.h"
#include "db/Positions.h"
#include "stats/YearlyStats.h"
#include "ui/BusyCursor.h"
#include "ui/NumericEdit.h"
#include "ui/WindowRoutines.h"

#include <limits>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vork {

namespace {
// Without WindowCloseButtonHint, CustomizeWindowHint plus WindowTitleHint gives a title bar with
// no close box.
constexpr Qt::WindowFlags kNoCloseBox = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// Editable so that a code can be typed, with NoInsert so typed text never becomes an item. The
// blank first item stands for no choice, and each code's name shows as its tooltip.
QComboBox* listCombo(const QList<StatRecords::ListEntry>& entries, const char* name, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItem(QString());
    for (const StatRecords::ListEntry& entry : entries) {
        combo->addItem(entry.code);
        combo->setItemData(combo->count() - 1, entry.name, Qt::ToolTipRole);
    }
    combo->setCurrentIndex(0);
    return combo;
}
} // namespace

// ---- Find Player / Find Defensive Team -------------------------------------

FindDialog::FindDialog(League& league, Prompter& prompter, StatRecords::Kind kind, QWidget* parent)
    : QDialog(parent, kind == StatRecords::Kind::Teams ? kNoCloseBox : Qt::Dialog), m_league(league),
      m_prompter(prompter), m_kind(kind)
{
    // Players and defensive teams share this dialog. Only teams get the Year box and the window
    // without a close box; the captions and status texts change with the kind.
    const bool players = kind == StatRecords::Kind::Players;
    setObjectName(players ? QStringLiteral("Form7") : QStringLiteral("finddt"));
    setWindowTitle(players ? QStringLiteral("Find Player") : QStringLiteral("Find Defensive Team"));
    setModal(true);
    // Letters, blanks, apostrophes and the wildcards * and ?; also the dots and
    // hyphens that real names carry ("J.J.", "Smith-Jones").
    const auto nameBox = [this](const char* name, const char* status) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(25);
        // \p{L} takes letters from any script, and the trailing * lets the box be empty.
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\p{L} '*?.-]*")), edit));
        setStatusHint(edit, QString::fromLatin1(status));
        return edit;
    };
    m_last = nameBox("Text1", players ? "Enter the last name of the player to search for"
                                      : "Enter the nickname of the team to search for");
    m_first = nameBox("Text2", players ? "Enter the first name of the player to search for"
                                       : "Enter the city of the team to search for");
    m_team = listCombo(StatRecords::nflTeams(league.database()), "SSDBCombo1", this);
    setStatusHint(m_team, players ? QStringLiteral("Enter the NFL team to search for")
                                  : QStringLiteral("Enter the NFL team code to search for"));
    m_position = listCombo(StatRecords::positions(league.database(), kind), "SSDBCombo2", this);
    auto* form = new QFormLayout;
    form->addRow(players ? QStringLiteral("Last Name:") : QStringLiteral("Nickname:"), m_last);
    form->addRow(players ? QStringLiteral("First Name:") : QStringLiteral("City:"), m_first);
    if (!players) {
        // At most four digits, starting at the league's season; onSearch checks the range.
        m_year = new NumericEdit(NumericEdit::Kind::Whole, 4, this);
        m_year->setObjectName(QStringLiteral("Text3"));
        m_year->setText(QString::number(league.season()));
        setStatusHint(m_year, QStringLiteral("Enter the year to search for"));
        form->addRow(QStringLiteral("Year:"), m_year);
    }
    form->addRow(QStringLiteral("NFL Team:"), m_team);
    form->addRow(QStringLiteral("Position:"), m_position);
    auto* search = makeButton(QStringLiteral("Command3D2"), QStringLiteral("&Search"), this);
    search->setDefault(true);
    setStatusHint(search, QStringLiteral("Press this button to search for a record based on your criteria"));
    auto* cancel = makeButton(QStringLiteral("Command3D1"), QStringLiteral("&Cancel"), this);
    setStatusHint(cancel, QStringLiteral("Press this button to cancel finding a player"));
    QLabel* status = makeStatusLine(this);
    QHBoxLayout* buttons = buttonRow({search, cancel});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(status);
    connect(search, &QPushButton::clicked, this, &FindDialog::onSearch);
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_last->clear();
        m_first->clear();
        reject();
    });
    selectAllOnEntry(this);
    showStatusHints(this, status);
    centreOnScreen(this);
}

// Turns the entries into m_criterion and accepts, or shows a warning and stays open. The team is
// trimmed and upper-cased, and it is looked up only when not blank. If runCommand reports failure,
// the search ends with no further message here.
void FindDialog::onSearch()
{
    const QString team = m_team->currentText().trimmed().toUpper();
    bool known = true;
    if (!team.isEmpty() &&
        !runCommand(m_prompter, m_league, [&] { known = StatRecords::isNflTeam(m_league.database(), team); }))
        return;
    if (!known) {
        m_prompter.show(
            {QStringLiteral("Please enter a valid NFL team code"), QStringLiteral("Error"), Icon::Warning});
        return;
    }
    std::optional<int> year;
    // m_year is null for players, so a player search never carries a year.
    if (m_year && !m_year->text().trimmed().isEmpty()) {
        year = m_year->text().toInt();
        // A blank year means no year. Any other text must read as 1980 up to the season, so text
        // that toInt cannot read (giving 0) is refused.
        if (*year < 1980 || *year > m_league.season()) {
            m_prompter.show(
                {QStringLiteral("Please enter a valid year"), QStringLiteral("Error"), Icon::Warning});
            return;
        }
    }
    // Blank entries become the wildcard "*". A last name of "Smi*" with everything else blank
    // yields {"Smi*", "*", "*", "*", no year}.
    const auto orAny = [](const QString& text) {
        return text.trimmed().isEmpty() ? QStringLiteral("*") : text.trimmed();
    };
    m_criterion = {orAny(m_last->text()), orAny(m_first->text()), orAny(m_position->currentText()),
                   team.isEmpty() ? QStringLiteral("*") : team, year};
    accept();
}

// ---- Create New Record ------------------------------------------------------

CreateRecordDialog::CreateRecordDialog(League& league, Prompter& prompter, QString lastName,
                                       QString firstName, QWidget* parent)
    : QDialog(parent, kNoCloseBox), m_league(league), m_prompter(prompter), m_last(std::move(lastName)),
      m_first(std::move(firstName))
{
    setObjectName(QStringLiteral("YearPrompt"));
    setWindowTitle(QStringLiteral("Create New Record"));
    setModal(true);
    // New Player starts checked; the other option names the current player, first name then last.
    auto* who = new QGroupBox(QStringLiteral("Create New Record For"), this);
    auto* whoLayout = new QVBoxLayout(who);
    auto* newPlayer = new QRadioButton(QStringLiteral("New Player"), who);
    newPlayer->setObjectName(QStringLiteral("optNewPlayer"));
    newPlayer->setChecked(true);
    m_current = new QRadioButton(QStringLiteral("Current Player: %1 %2").arg(m_first, m_last), who);
    m_current->setObjectName(QStringLiteral("optCurrentPlayer"));
    whoLayout->addWidget(newPlayer);
    whoLayout->addWidget(m_current);
    auto* when = new QGroupBox(QStringLiteral("Year For New Record"), this);
    auto* whenLayout = new QHBoxLayout(when);
    // One option per year from seasonAndHistory, in that order. The first is checked, so the list
    // must not be empty.
    for (int year : league.seasonAndHistory()) {
        auto* option = new QRadioButton(QString::number(year), when);
        option->setObjectName(QStringLiteral("opt%1").arg(year));
        whenLayout->addWidget(option);
        m_years << option;
    }
    m_years.first()->setChecked(true);
    auto* ok = makeButton(QStringLiteral("Command3D1"), QStringLiteral("&OK"), this);
    ok->setDefault(true);
    auto* cancel = makeButton(QStringLiteral("Command3D2"), QStringLiteral("&Cancel"), this);
    QHBoxLayout* buttons = buttonRow({ok, cancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(who);
    layout->addWidget(when);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CreateRecordDialog::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    centreOnScreen(this);
}

bool CreateRecordDialog::currentPlayer() const
{
    return m_current->isChecked();
}

// The checked option's year; the season is returned only when no option is checked.
int CreateRecordDialog::year() const
{
    for (QRadioButton* option : m_years) {
        if (option->isChecked())
            return option->text().toInt();
    }
    return m_league.season();
}

// Sets the options from code. Radio buttons in one box are auto-exclusive, so checking the
// matching year unchecks the others. The New Player button has no member and is found by its
// object name.
void CreateRecordDialog::choose(bool current, int year)
{
    (current ? m_current : findChild<QRadioButton*>(QStringLiteral("optNewPlayer")))->setChecked(true);
    for (QRadioButton* option : std::as_const(m_years))
        option->setChecked(option->text().toInt() == year);
}

void CreateRecordDialog::onOk()
{
    // Only a record for the current player can clash, and it is refused when one already exists
    // for the chosen year. A new player is accepted without a lookup.
    if (currentPlayer()) {
        bool exists = false;
        if (!runCommand(m_prompter, m_league, [&] {
                exists = StatRecords::hasRecord(m_league.database(), m_last, m_first, year());
            }))
            return;
        if (exists) {
            m_prompter.show({QStringLiteral("There already is a record for '%1 %2' for the year %3")
                                 .arg(m_first, m_last, QString::number(year())),
                             QStringLiteral("Error"), Icon::Warning});
            return;
        }
    }
    accept();
}

// Spontaneous close events come from the window system; closes started by code still go through
// QDialog.
void CreateRecordDialog::closeEvent(QCloseEvent* event)
{
    // The window's close box does nothing: the dialog is left through its buttons.
    if (event->spontaneous())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

// ---- Place Kicking ----------------------------------------------------------

PlaceKickingDialog::PlaceKickingDialog(const QList<int>& made, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form25"));
    setWindowTitle(QStringLiteral("Place Kicking"));
    setModal(true);
    auto* frame = new QGroupBox(QStringLiteral("Field Goals"), this);
    auto* form = new QFormLayout(frame);
    const char* captions[] = {"17-29 Yards:", "30-39 Yards:", "40-49 Yards:", "50-99 Yards:"};
    const char* names[] = {"Text1", "Text2", "Text3", "Text4"};
    for (int i = 0; i < 4; ++i) {
        // Whole numbers of at most two digits.
        auto* edit = new NumericEdit(NumericEdit::Kind::Whole, 2, frame);
        edit->setObjectName(QString::fromLatin1(names[i]));
        // made.value(i) yields 0 for any range the list lacks, so a short list shows zeros.
        edit->setText(QString::number(made.value(i)));
        form->addRow(QString::fromLatin1(captions[i]), edit);
        m_fields << edit;
    }
    auto* ok = makeButton(QStringLiteral("Command3D1"), QStringLiteral("&OK"), this);
    ok->setDefault(true);
    auto* cancel = makeButton(QStringLiteral("Command3D2"), QStringLiteral("&Cancel"), this);
    QHBoxLayout* buttons = buttonRow({ok, cancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    selectAllOnEntry(this);
    // Focus starts on the first range.
    m_fields.first()->setFocus();
    centreOnScreen(this);
}

// One count per range, in the order of the captions.
QList<int> PlaceKickingDialog::values() const
{
    QList<int> out;
    for (QLineEdit* edit : m_fields)
        out << edit->text().toInt(); // empty is 0
    return out;
}

// ---- Lists ------------------------------------------------------------------

ListsDialog::ListsDialog(const QList<bool>& flags, QWidget* parent) : QDialog(parent, kNoCloseBox)
{
    setObjectName(QStringLiteral("Switches"));
    setWindowTitle(QStringLiteral("Lists"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // One check box per flag caption, named SW1 onward. A flag the given list lacks starts
    // unchecked.
    const QStringList captions = YearlyStats::flagCaptions();
    for (int i = 0; i < captions.size(); ++i) {
        auto* box = new QCheckBox(captions.at(i), this);
        box->setObjectName(QStringLiteral("SW%1").arg(i + 1));
        box->setChecked(flags.value(i));
        layout->addWidget(box);
        m_boxes << box;
    }
    auto* ok = makeButton(QStringLiteral("Command3D1"), QStringLiteral("&OK"), this);
    ok->setDefault(true);
    auto* cancel = makeButton(QStringLiteral("Command3D2"), QStringLiteral("&Cancel"), this);
    QHBoxLayout* buttons = buttonRow({ok, cancel});
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    centreOnScreen(this);
}

// The flags in caption order, one per box.
QList<bool> ListsDialog::flags() const
{
    QList<bool> out;
    for (QCheckBox* box : m_boxes)
        out << box->isChecked();
    return out;
}

// ---- Add Player -------------------------------------------------------------

AddPlayerDialog::AddPlayerDialog(League& league, Prompter& prompter, QWidget* parent)
    : QDialog(parent, kNoCloseBox), m_league(league), m_prompter(prompter)
{
    setObjectName(QStringLiteral("Form17"));
    setWindowTitle(QStringLiteral("Add Player"));
    setModal(true);
    m_last = new QLineEdit(this);
    m_last->setObjectName(QStringLiteral("Player_last_name"));
    m_last->setMaxLength(25);
    setStatusHint(m_last, QStringLiteral("Enter the players last name"));
    m_first = new QLineEdit(this);
    m_first->setObjectName(QStringLiteral("Player_first_name"));
    m_first->setMaxLength(25);
    setStatusHint(m_first, QStringLiteral("Enter the players first name"));
    m_team = listCombo(StatRecords::nflTeams(league.database()), "nfl_team", this);
    m_position = listCombo(StatRecords::positions(league.database(), StatRecords::Kind::Players, true),
                           "SSDataCombo1", this);
    // The year is the league's season and cannot be changed.
    auto* year = new QLineEdit(QString::number(league.season()), this);
    year->setObjectName(QStringLiteral("type_year"));
    year->setReadOnly(true);
    auto* names = new QHBoxLayout;
    names->addWidget(m_last);
    names->addWidget(m_first);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Player Name (last, first):"), names);
    form->addRow(QStringLiteral("NFL Team"), m_team);
    form->addRow(QStringLiteral("Position"), m_position);
    form->addRow(QStringLiteral("Year:"), year);
    m_saveButton = makeButton(QStringLiteral("Command3D1"), QStringLiteral("&Save"), this);
    // Save stays disabled until the first edit.
    m_saveButton->setEnabled(false);
    auto* exit = makeButton(QStringLiteral("Command3D2"), QStringLiteral("E&xit"), this);
    QLabel* status = makeStatusLine(this);
    QHBoxLayout* buttons = buttonRow({m_saveButton, exit});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(status);
    // Any edit marks the dialog changed, enables Save and rewrites the NFL team hint with the
    // typed name and the season.
    const auto edited = [this] {
        m_changed = true;
        m_saveButton->setEnabled(true);
        const QString n = m_first->text() + QLatin1Char(' ') + m_last->text();
        setStatusHint(m_team, QStringLiteral("Enter the NFL team %1 played for at the start of the %2 season")
                                  .arg(n)
                                  .arg(m_league.season()));
    };
    connect(m_last, &QLineEdit::textEdited, this, edited);
    connect(m_first, &QLineEdit::textEdited, this, edited);
    connect(m_team, &QComboBox::currentTextChanged, this, edited);
    connect(m_position, &QComboBox::currentTextChanged, this, edited);
    connect(m_saveButton, &QPushButton::clicked, this, &AddPlayerDialog::save);
    connect(exit, &QPushButton::clicked, this, &AddPlayerDialog::exitDialog);
    // The dialog starts unchanged, so Exit closes without asking until the user edits something.
    m_changed = false;
    selectAllOnEntry(this);
    showStatusHints(this, status);
    mapEnterEscape(this, nullptr, exit);
    m_last->setFocus();
    centreOnScreen(this);
}

// Saves a player record for the season, built from the boxes. A refusal from StatRecords is shown
// and keeps the dialog open. On success the names are read back from the record, m_done lets the
// close through and the dialog is accepted. Returns whether the record was saved, and exitDialog
// passes that on.
bool AddPlayerDialog::save()
{
    Record r{{QStringLiteral("Last Name"), m_last->text()},
             {QStringLiteral("First Name"), m_first->text()},
             {QStringLiteral("NFL Team"), m_team->currentText()},
             {QStringLiteral("Position"), m_position->currentText()},
             {QStringLiteral("Year"), m_league.season()}};
    std::optional<StatRecords::Refusal> refusal;
    // The busy cursor lasts until the method returns, so it also covers any refusal message.
    BusyCursor busy;
    if (!runCommand(m_prompter, m_league, [&] {
            StatRecords records(m_league.database(), StatRecords::Kind::Players, m_league.season());
            refusal = records.save(r, {true});
        }))
        return false;
    if (refusal) {
        m_prompter.show({refusal->message, QStringLiteral("Error"), Icon::Warning});
        return false;
    }
    m_savedLast = r.value(QStringLiteral("Last Name")).toString();
    m_savedFirst = r.value(QStringLiteral("First Name")).toString();
    m_done = true;
    accept();
    return true;
}

// Asks only when something was edited. Cancel stays open, and Yes closes only when save succeeds.
// No, or an unchanged dialog, closes without saving. QDialog::reject is called directly because
// this class's own reject comes back here.
bool AddPlayerDialog::exitDialog()
{
    if (m_changed) {
        const Answer answer = m_prompter.ask(
            QStringLiteral("This player has not been saved.\n\nDo you want to save the player?"),
            QStringLiteral("Player Statistics"), Buttons::YesNoCancel, Answer::Yes);
        if (answer == Answer::Cancel)
            return false;
        if (answer == Answer::Yes)
            return save();
    }
    m_done = true;
    QDialog::reject();
    return true;
}

// Escape and every other reject route go through the save prompt.
void AddPlayerDialog::reject()
{
    exitDialog();
}

// Close events of any origin are ignored until save or exitDialog has set m_done.
void AddPlayerDialog::closeEvent(QCloseEvent* event)
{
    if (m_done)
        return QDialog::closeEvent(event);
    event->ignore();
}

// ---- 3-Year Statistics ------------------------------------------------------

namespace {
// Column headings under a band that names each column's group (the group is
// the heading item's Qt::UserRole data).
class GroupedHeader : public QHeaderView
{
public:
    explicit GroupedHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
    {
        setObjectName(QStringLiteral("GroupedHeader"));
        // Clicks on headings do nothing.
        setSectionsClickable(false);
        setDefaultAlignment(Qt::AlignCenter);
    }
    // One line of the header's font plus 8 pixels; sizeHint adds it on top of the normal heading
    // height.
    int bandHeight() const { return fontMetrics().height() + 8; }
    QSize sizeHint() const override
    {
        QSize size = QHeaderView::sizeHint();
        size.rheight() += bandHeight();
        return size;
    }
    QString groupOf(int section) const
    {
        return model()->headerData(section, Qt::Horizontal, Qt::UserRole).toString();
    }
    // The visible sections of the section's group, as viewport x from and to.
    std::pair<int, int> groupSpan(int section) const
    {
        // A group is a run of adjacent sections, by logical index, sharing one UserRole text.
        // Hidden sections are left out of the measurement. With sections 3 to 5 at x 100, 160 and
        // 210 and widths 60, 50 and 70, the span is 100 to 280.
        const QString group = groupOf(section);
        int first = section;
        int last = section;
        while (first > 0 && groupOf(first - 1) == group)
            --first;
        while (last + 1 < count() && groupOf(last + 1) == group)
            ++last;
        int left = std::numeric_limits<int>::max();
        int right = std::numeric_limits<int>::min();
        for (int i = first; i <= last; ++i) {
            if (isSectionHidden(i))
                continue;
            left = std::min(left, sectionViewportPosition(i));
            right = std::max(right, sectionViewportPosition(i) + sectionSize(i));
        }
        return {left, right};
    }

protected:
    // Shifts the normal heading down by the band, then draws the group caption in the band across
    // the group's whole span. Every section of a group draws the same caption at the same place.
    void paintSection(QPainter* painter, const QRect& rect, int section) const override
    {
        const int band = bandHeight();
        QHeaderView::paintSection(painter, rect.adjusted(0, band, 0, 0), section);
        const auto [left, right] = groupSpan(section);
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = QRect(left, rect.top(), right - left, band);
        option.text = groupOf(section);
        option.textAlignment = Qt::AlignCenter;
        option.section = section;
        QFont bold = font();
        bold.setBold(true);
        painter->setFont(bold);
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
    }
};
} // namespace

// Loads the player's yearly stats and shows them in a modal, fixed-size window. If runCommand
// reports a load failure, the function returns with no message of its own; when there are no
// stats, a warning is shown instead.
void showYearlyStats(League& league, Prompter& prompter, const QString& lastName, const QString& firstName,
                     QWidget* parent)
{
    std::optional<YearlyStats> stats;
    {
        // The braces end the busy cursor before any message or the window appears.
        BusyCursor busy;
        if (!runCommand(prompter, league, [&] {
                stats = YearlyStats::load(league.database(), league.season(), lastName, firstName);
            }))
            return;
    }
    if (!stats) {
        prompter.show({QStringLiteral("There are no yearly stats for %1 %2").arg(firstName, lastName),
                       QStringLiteral("Yearly Stats"), Icon::Warning});
        return;
    }
    QDialog screen(parent, kNoCloseBox);
    screen.setObjectName(QStringLiteral("Form24"));
    screen.setWindowTitle(QStringLiteral("3-Year Statistics"));
    auto* layout = new QVBoxLayout(&screen);
    auto* header = new QGridLayout;
    const auto label = [&screen](const QString& name, const QString& text) {
        auto* l = new QLabel(text, &screen);
        l->setObjectName(name);
        return l;
    };
    header->addWidget(new QLabel(QStringLiteral("Player Name (last, first):"), &screen), 0, 0);
    header->addWidget(label(QStringLiteral("lblLastName"), stats->lastName), 0, 1);
    header->addWidget(label(QStringLiteral("lblFirstName"), stats->firstName), 0, 2);
    header->addWidget(new QLabel(QStringLiteral("Position:"), &screen), 1, 0);
    header->addWidget(label(QStringLiteral("lblPosition"), stats->positionName), 1, 1);
    auto* rankCaption = label(QStringLiteral("lblRankCaption"), QStringLiteral("Depth Chart Rank:"));
    header->addWidget(rankCaption, 1, 2);
    header->addWidget(label(QStringLiteral("lblRank"), stats->depthChartRank), 1, 3);
    header->addWidget(new QLabel(QStringLiteral("Fantasy Team:"), &screen), 2, 0);
    header->addWidget(label(QStringLiteral("lblFantasyTeam"), stats->fantasyTeam), 2, 1, 1, 3);
    header->addWidget(new QLabel(QStringLiteral("Status:"), &screen), 3, 0);
    header->addWidget(label(QStringLiteral("lblStatus"), stats->status), 3, 1, 1, 3);
    header->setColumnStretch(4, 1);
    layout->addLayout(header);
    auto* flags = new QHBoxLayout;
    // Exactly eight flag marks. flagCaptions must hold at least eight captions, and a mark stays
    // hidden when its flag is unset or missing.
    for (int i = 0; i < 8; ++i) {
        // A mark beside each flag that is set.
        auto* mark = label(QStringLiteral("imgFlag%1").arg(i + 1),
                           QStringLiteral("\u2714 %1").arg(YearlyStats::flagCaptions().at(i)));
        mark->setVisible(stats->flags.value(i));
        flags->addWidget(mark);
    }
    flags->addStretch();
    layout->addLayout(flags);

    const auto& columns = YearlyStats::columns();
    auto* grid =
        new QTableWidget(static_cast<int>(stats->rows.size()), static_cast<int>(columns.size()), &screen);
    grid->setObjectName(QStringLiteral("SSDBGrid1"));
    auto* headings = new GroupedHeader(grid);
    grid->setHorizontalHeader(headings);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setVisible(false);
    // Columns whose group is hidden for this position keep their cells but are not shown.
    const QStringList hidden = YearlyStats::hiddenGroups(stats->positionName);
    for (int c = 0; c < columns.size(); ++c) {
        auto* heading = new QTableWidgetItem(columns.at(c).caption);
        heading->setData(Qt::UserRole, columns.at(c).group);
        grid->setHorizontalHeaderItem(c, heading);
        grid->setColumnHidden(c, hidden.contains(columns.at(c).group));
        for (int r = 0; r < stats->rows.size(); ++r) {
            // Each row must hold one value per column; display turns that value into the cell
            // text.
            auto* item = new QTableWidgetItem(YearlyStats::display(columns.at(c), stats->rows.at(r).at(c)));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
    grid->resizeColumnsToContents();
    // A group caption wider than its columns widens the group's last column.
    QFont bold = headings->font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    // Only a group's last column is widened, and only when it is shown. A bold caption needing 120
    // pixels (including the 16-pixel margin) over a span of 90 adds 30 to that column.
    for (int c = 0; c < columns.size(); ++c) {
        if (grid->isColumnHidden(c) ||
            (c + 1 < columns.size() && columns.at(c + 1).group == columns.at(c).group))
            continue;
        const auto [left, right] = headings->groupSpan(c);
        const int needed = boldMetrics.horizontalAdvance(columns.at(c).group) + 16;
        if (right - left < needed)
            grid->setColumnWidth(c, grid->columnWidth(c) + needed - (right - left));
    }
    // The window takes the grid's size, within the screen.
    grid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // With AdjustToContents the grid asks for its full size, and without a vertical bar all rows
    // are shown.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (const QScreen* display = screen.screen()) {
        // Forty pixels less than the screen's available width.
        const int room = display->availableGeometry().width() - 40;
        grid->setMaximumWidth(room);
        // A scroll bar only when the screen is too narrow for the grid.
        if (headings->length() + 2 * grid->frameWidth() <= room)
            grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    layout->addWidget(grid);
    auto* exit = makeButton(QStringLiteral("Command3D2"), QStringLiteral("E&xit"), &screen);
    exit->setDefault(true);
    QObject::connect(exit, &QPushButton::clicked, &screen, &QDialog::accept);
    layout->addWidget(exit, 0, Qt::AlignRight);
    // The window takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    centreOnScreen(&screen);
    // Runs modally on the stack and returns when Exit accepts it.
    screen.exec();
}

} // namespace vork

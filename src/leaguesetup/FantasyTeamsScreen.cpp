/*
 * Builds and runs the Fantasy Teams window, which shows one team at a time from the names
 * FantasyTeams returns and lets the user add, save, delete, rename and step through teams.
 * showTeam and startNew fill the widgets with m_loading set, so only user edits set m_changed and
 * enable Save. Actions that leave the shown team go through writeIfChanged first. m_adding
 * switches between editing a stored team, keyed by m_original, and entering a new one. Database
 * work runs inside runCommand, and several actions stop when it returns false.
 */
#include "leaguesetup/FantasyTeamsScreen.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "core/Money.h"
#include "db/Database.h"
#include "db/Positions.h"
#include "draft/DraftMenuChecks.h"
#include "leaguesetup/LeagueScreenParts.h"
#include "leaguesetup/RenameTeamDialog.h"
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

FantasyTeamsScreen::FantasyTeamsScreen(League& league, Prompter& prompter, std::function<void()> closed)
    : m_league(league), m_prompter(prompter), m_closed(std::move(closed)), m_teams(league.database())
{
    setObjectName(QStringLiteral("FantasyTeams"));
    setWindowTitle(QStringLiteral("Fantasy Teams"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // The close command is off; exitScreen is the way the window closes, which lets it ask about
    // unsaved edits first.
    disableCloseCommand();

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("team_name"));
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
    // The row is placed in the form now and receives the two computer-control buttons further
    // down.
    form->addRow(computerButtons);

    const QStringList labels{QStringLiteral("QB:"), QStringLiteral("RB:"), QStringLiteral("WR:"),
                             QStringLiteral("TE:"), QStringLiteral("K:"),  QStringLiteral("DT/ST:")};
    // Both column-name arrays follow the order of labels, so index 3 is TE in each.
    const char* roundNames[] = {"rec_qb", "rec_rb", "rec_wr", "rec_te", "rec_kicker", "rec_defense"};
    const char* countNames[] = {"limit_qb", "limit_rb", "limit_wr", "limit_te", "limit_k", "limit_dt"};
    // Builds one group box: a heading spanning 12 grid columns, then six label and box pairs in
    // columns 2i and 2i+1, then a copy button; returns the box and the button.
    const auto group = [&](const QString& title, const char* const* names, QList<NumericEdit*>& boxes,
                           const char* copyName) {
        auto* box = new QGroupBox(this);
        auto* grid = new QGridLayout(box);
        auto* heading = new QLabel(title, box);
        heading->setWordWrap(true);
        grid->addWidget(heading, 0, 0, 1, 12);
        for (int i = 0; i < 6; ++i) {
            auto* label = new QLabel(labels.at(i), box);
            auto* edit = numberBox(QString::fromLatin1(names[i]), NumericEdit::Kind::Whole, 3, box);
            grid->addWidget(label, 1, 2 * i);
            grid->addWidget(edit, 1, 2 * i + 1);
            boxes << edit;
            connect(edit, &QLineEdit::textEdited, this, &FantasyTeamsScreen::edited);
            // The TE boxes are disabled when tight ends count as receivers; the flag is read only
            // here, at construction.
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
    // The salary is reformatted as money once editing ends; m_loading is restored to its previous
    // value rather than cleared, so this also works inside a load.
    connect(m_salary, &QLineEdit::editingFinished, this, [this] {
        const bool loading = m_loading;
        m_loading = true;
        m_salary->setText(moneyText(m_salary->value()));
        m_loading = loading;
    });
    // Prompt After Pick is usable only while the team is computer-controlled.
    connect(m_computer, &QCheckBox::clicked, this, [this](bool on) {
        m_prompt->setEnabled(on);
        edited();
    });
    connect(m_prompt, &QCheckBox::clicked, this, &FantasyTeamsScreen::edited);
    connect(prior, &QPushButton::clicked, this, [this] { move(-1); });
    connect(next, &QPushButton::clicked, this, [this] { move(1); });
    // Renaming is refused while adding or with no team shown, and also when pending edits fail to
    // save; the dialog gets the stored name, not the box's text.
    connect(rename, &QPushButton::clicked, this, [this] {
        if (m_adding || shownTeam().isEmpty() || !writeIfChanged(false))
            return;
        RenameTeamDialog dialog(m_league, m_prompter, m_original, this);
        if (dialog.exec() == QDialog::Accepted)
            renamed();
    });
    connect(allComputer, &QPushButton::clicked, this, [this] { setAllComputer(true); });
    connect(noneComputer, &QPushButton::clicked, this, [this] { setAllComputer(false); });
    connect(copyRounds, &QPushButton::clicked, this, [this] { copyToAll(true); });
    connect(copyCounts, &QPushButton::clicked, this, [this] { copyToAll(false); });
    // The teRule flag is true here, so new teams start with TE limits following the tight-end
    // option.
    connect(m_newButton, &QPushButton::clicked, this, [this] {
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
    // With teams present the first is shown; otherwise m_index stays -1 and setAdding leaves the
    // count label empty.
    runCommand(m_prompter, m_league, [this] { m_names = m_teams.names(); });
    if (!m_names.isEmpty()) {
        m_index = 0;
        showTeam(m_names.first());
    }
    setAdding(false);
}

bool FantasyTeamsScreen::event(QEvent* event)
{
    const bool handled = ManagedWindow::event(event);
    if (event->type() == QEvent::WindowActivate)
        checkEmpty();
    return handled;
}

void FantasyTeamsScreen::checkEmpty()
{
    // While a new team is being entered nothing happens, so activating the window does not restart
    // the entry.
    if (m_adding)
        return;
    runCommand(m_prompter, m_league, [this] { m_names = m_teams.names(); });
    if (!m_names.isEmpty())
        return;
    startNew(true);
    // New is already in effect, so its button stays off until setAdding(false) turns it back on.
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
    // m_original is the key that save, rename, delete and copy use for the stored team.
    m_original = name;
    m_name->setText(t.value(QStringLiteral("Team name")).toString());
    m_owner->setText(t.value(QStringLiteral("owner")).toString());
    m_coOwner->setText(t.value(QStringLiteral("Co-Owner")).toString());
    m_salary->setText(moneyText(t.value(QStringLiteral("team_salary")).toDouble()));
    m_computer->setChecked(t.value(QStringLiteral("computer")).toBool());
    m_prompt->setChecked(t.value(QStringLiteral("prompt")).toBool());
    m_prompt->setEnabled(m_computer->isChecked());
    for (int i = 0; i < 6; ++i) {
        m_rounds[i]->setText(t.value(FantasyTeams::roundColumns().at(i)).toString());
        m_counts[i]->setText(t.value(FantasyTeams::countColumns().at(i)).toString());
    }
    m_loading = false;
    // The freshly loaded values count as unchanged, so Save starts disabled.
    m_changed = false;
    m_saveButton->setEnabled(false);
    setAdding(false);
}

FantasyTeams::Team FantasyTeamsScreen::collect() const
{
    // Only the name is trimmed; the other texts, salary included, pass as typed.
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
    // Edit signals raised while the code fills widgets are ignored.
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
    // The Base colour while adding, the Window colour otherwise, so the read-only name reads like
    // a label.
    colours.setBrush(QPalette::Base, palette().brush(adding ? QPalette::Base : QPalette::Window));
    m_name->setPalette(colours);
    m_cancelButton->setEnabled(adding);
    m_deleteButton->setEnabled(!adding);
    if (!adding)
        m_newButton->setEnabled(true);
    // Example: m_index 1 with three names shows "Team 2 of 3".
    if (adding)
        m_teamCount->setText(QStringLiteral("New team"));
    else if (m_index >= 0 && m_index < m_names.size())
        m_teamCount->setText(QStringLiteral("Team %1 of %2").arg(m_index + 1).arg(m_names.size()));
    else
        m_teamCount->clear();
}

void FantasyTeamsScreen::startNew(bool teRule)
{
    // Starts from the defaults, so the boxes still get rounds and counts if the command below
    // fails; the tight-end option applies only when teRule is true.
    FantasyTeams::Team t = FantasyTeams::defaults(teRule && m_league.dontUseTE);
    runCommand(m_prompter, m_league, [&] { t = m_teams.newTeam(teRule && m_league.dontUseTE); });
    m_loading = true;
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
    // A failed command returns false without touching the boxes.
    if (!runCommand(m_prompter, m_league, [&] { result = m_teams.save(t, m_adding, m_original, &refusal); }))
        return false;
    if (result == FantasyTeams::SaveResult::Refused || result == FantasyTeams::SaveResult::OutOfRange) {
        showRefusal(refusal, result);
        return false;
    }
    if (result == FantasyTeams::SaveResult::Duplicate) {
        m_prompter.show({refusal, QStringLiteral("Save Fantasy Team"), Icon::Information});
        return false;
    }
    if (result == FantasyTeams::SaveResult::Missing) {
        m_prompter.show({refusal, QStringLiteral("Save Fantasy Team"), Icon::Information});
        // renamed reloads the names and shows the first team.
        renamed(); // the team is gone: show what the league holds now
        return false;
    }
    // Read before setAdding(false) clears m_adding.
    const bool added = m_adding;
    setAdding(false);
    runCommand(m_prompter, m_league, [this] { m_names = m_teams.names(); });
    // An added team is taken to be the last name; an existing team is found again by its saved
    // name, since its place in the list may have changed.
    m_index = added ? static_cast<int>(m_names.size()) - 1
                    : static_cast<int>(m_names.indexOf(t.value(QStringLiteral("Team name")).toString()));
    showTeam(m_names.value(m_index));
    return true;
}

// Shows the message, then focuses the box to correct: the name box, or for OutOfRange the count
// box that limitProblem names.
void FantasyTeamsScreen::showRefusal(const QString& refusal, FantasyTeams::SaveResult result)
{
    m_prompter.show({refusal, QStringLiteral("Error"), Icon::Warning});
    // Only a new team's name is checked; a count out of range is corrected in its box.
    QLineEdit* box = m_name;
    if (result == FantasyTeams::SaveResult::OutOfRange) {
        std::optional<FantasyTeams::LimitProblem> problem;
        // The limit problem is worked out again from the boxes as they are now.
        runCommand(m_prompter, m_league, [&] { problem = m_teams.limitProblem(collect()); });
        if (problem)
            box = m_counts.at(problem->index);
    }
    box->setFocus();
    box->selectAll();
}

bool FantasyTeamsScreen::writeIfChanged(bool closing)
{
    // Nothing pending: the caller may go on.
    if (!m_changed)
        return true;
    // When closing the user chooses: Cancel stops the caller, No goes on without saving, Yes falls
    // through to save.
    if (closing) {
        const Answer answer = m_prompter.ask(
            QStringLiteral("The data for this owner has changed.\n\nDo you want to save the changes?"),
            QStringLiteral("Player Statistics"), Buttons::YesNoCancel, Answer::Yes);
        if (answer == Answer::Cancel)
            return false;
        if (answer == Answer::No)
            return true;
    }
    return save();
}

void FantasyTeamsScreen::cancel()
{
    // Drops a new-team entry and reloads the stored team at m_index; with none, Save is just
    // turned off.
    setAdding(false);
    m_changed = false;
    if (m_index >= 0 && m_index < m_names.size())
        showTeam(m_names.at(m_index));
    else
        m_saveButton->setEnabled(false);
}

bool FantasyTeamsScreen::move(int step)
{
    if (!writeIfChanged(false) || m_names.isEmpty())
        return false;
    // Example: at index 0 a step of -1 clamps to 0 and the same team is shown again.
    const int target = std::clamp(m_index + step, 0, static_cast<int>(m_names.size()) - 1);
    m_index = target;
    showTeam(m_names.at(m_index));
    return true;
}

void FantasyTeamsScreen::deleteTeam()
{
    // Copied first, since showing the next team changes m_original.
    const QString name = m_original;
    if (m_adding || name.isEmpty())
        return;
    if (m_prompter.ask(QStringLiteral("Are you sure you want to delete the following Team?\n\n") + name,
                       QStringLiteral("Delete Fantasy Team")) != Answer::Yes)
        return;
    QString warning;
    // Without the draft state the draft question cannot be asked: delete nothing.
    if (!runCommand(m_prompter, m_league,
                    [&] { warning = DraftMenuChecks::teamDeleteWarning(m_league.database()); }))
        return;
    if (!warning.isEmpty() && m_prompter.ask(warning, QStringLiteral("Fantasy Teams")) != Answer::Yes)
        return;
    bool removed = false;
    if (!runCommand(m_prompter, m_league, [&] {
            // Removal and the refreshed name list run in one command.
            removed = m_teams.remove(name);
            m_names = m_teams.names();
        }))
        return;
    // A team already gone is reported, but the refreshed list is still shown.
    if (!removed)
        m_prompter.show(
            {FantasyTeams::missingMessage(name), QStringLiteral("Delete Fantasy Team"), Icon::Information});
    // Deleting the last team starts a new one at once, with New disabled.
    if (m_names.isEmpty()) {
        m_index = -1;
        startNew(false);
        m_newButton->setEnabled(false);
        m_prompter.show(
            {QStringLiteral("There are no fantasy teams.  The 'New' button has been automatically clicked so "
                            "you can enter a new fantasy team."),
             QStringLiteral("Fantasy Team"), Icon::Information});
        return;
    }
    // Keeps the index in range: deleting the third of three teams at index 2 leaves two names and
    // index 1.
    m_index = std::min(m_index, static_cast<int>(m_names.size()) - 1);
    showTeam(m_names.at(m_index));
}

bool FantasyTeamsScreen::copyToAll(bool rounds)
{
    // Collected before the save, so the copy uses the values as typed.
    const FantasyTeams::Team values = collect();
    // A failed save of pending edits stops the copy.
    if (m_changed && !save())
        return false;
    QString refusal;
    if (!runCommand(m_prompter, m_league, [&] {
            if (rounds)
                m_teams.copyRounds(values);
            else
                refusal = m_teams.copyCounts(values);
        }))
        return false;
    if (!refusal.isEmpty()) {
        showRefusal(refusal, FantasyTeams::SaveResult::OutOfRange);
        return false;
    }
    // Reloads the shown team so its boxes show the stored values.
    showTeam(m_original);
    return true;
}

void FantasyTeamsScreen::setAllComputer(bool on)
{
    if (!writeIfChanged(false))
        return;
    runCommand(m_prompter, m_league, [&] { m_teams.setAllComputer(on); });
    // The shown team is reloaded only when a stored team is on screen.
    if (!m_original.isEmpty() && !m_adding)
        showTeam(m_original);
}

void FantasyTeamsScreen::renamed()
{
    runCommand(m_prompter, m_league, [this] { m_names = m_teams.names(); });
    // After a rename the view returns to the first team, or to none if the list is empty.
    m_index = m_names.isEmpty() ? -1 : 0;
    if (m_index == 0)
        showTeam(m_names.first());
}

bool FantasyTeamsScreen::exitScreen()
{
    // The same question as writeIfChanged with closing, but the save results are handled here so
    // the window can close after them.
    if (m_changed) {
        const Answer answer = m_prompter.ask(
            QStringLiteral("The data for this owner has changed.\n\nDo you want to save the changes?"),
            QStringLiteral("Player Statistics"), Buttons::YesNoCancel, Answer::Yes);
        if (answer == Answer::Cancel)
            return false;
        if (answer == Answer::Yes) {
            FantasyTeams::Team t = collect();
            QString refusal;
            FantasyTeams::SaveResult result = FantasyTeams::SaveResult::Refused;
            if (!runCommand(m_prompter, m_league,
                            [&] { result = m_teams.save(t, m_adding, m_original, &refusal); }))
                return false;
            if (result == FantasyTeams::SaveResult::Refused ||
                result == FantasyTeams::SaveResult::OutOfRange) {
                showRefusal(refusal, result);
                return false;
            }
            // A duplicate name (or a team gone meanwhile) is said, and the
            // screen closes without that team.
            if (result == FantasyTeams::SaveResult::Duplicate || result == FantasyTeams::SaveResult::Missing)
                m_prompter.show({refusal, QStringLiteral("Save Fantasy Team"), Icon::Information});
        }
    }
    // The window closes before the callback runs.
    closeByProgram();
    if (m_closed)
        m_closed();
    return true;
}

} // namespace vork

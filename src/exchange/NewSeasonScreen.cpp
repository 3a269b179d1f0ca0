/*
 * Collects the new league's name, the keepers choice and two optional table files, then has a
 * NewSeason maker build the next season's file from the open league. createSeason guards against a
 * second press with m_busy and calls build. build checks the name, builds a Request from the open
 * league, asks the maker for a refusal, asks before replacing an existing file, and runs create
 * under a status window and busy cursor. Only when a file was made are the result's warnings and a
 * confirmation shown and the screen left through leave, which runs the caller's callback after
 * closing.
 */
#include "exchange/NewSeasonScreen.h"

#include "base/DiskErrors.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "db/FileOps.h"
#include "ui/BusyCursor.h"
#include "ui/StatusWindow.h"
#include "ui/WindowRoutines.h"

#include <optional>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vork {

const QString& NewSeasonScreen::title()
{
    // Built once, and returned by reference so every prompt and the window title share one string.
    static const QString title = QStringLiteral("Start New Season");
    return title;
}

NewSeasonScreen::NewSeasonScreen(League& league, Prompter& prompter, NewSeason maker,
                                 std::function<void()> leave)
    : m_league(league), m_prompter(prompter), m_maker(std::move(maker)), m_leave(std::move(leave))
{
    setObjectName(QStringLiteral("NewSeason"));
    setWindowTitle(title());
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    disableCloseCommand();

    // The open league's season; everything offered is for season + 1 (a 2025 league offers 2026).
    const int season = league.season();
    auto* intro = new QLabel(
        QStringLiteral(
            "A new league database for the %1 season is made from this league (%2), which stays as it "
            "is. Its settings, fantasy teams, positions, scoring system and draft order come over; "
            "the draft order is emptied.")
            .arg(season + 1)
            .arg(season),
        this);
    intro->setWordWrap(true);
    intro->setMinimumWidth(420);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txtName"));
    // The base name without folder or extension goes through defaultName, so "Sample 2025.vrk" is
    // offered as "Sample 2026".
    m_name->setText(
        NewSeason::defaultName(QFileInfo(league.leagueFileName).completeBaseName(), season, season + 1));
    m_keepers = new QCheckBox(QStringLiteral("Keep last season's rosters as &keepers"), this);
    m_keepers->setObjectName(QStringLiteral("chkKeepers"));
    // Optional tables of the new season's projections and of last season's
    // real results, read by the import studio.
    const auto fileRow = [this](const char* name, const char* button, QLineEdit*& edit) {
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMinimumWidth(320);
        auto* browse = makeButton(QString::fromLatin1(button), QStringLiteral("Browse..."), this);
        // The lambda copies `edit` after it was assigned above, so it holds the new line edit and
        // not the reference to the member.
        connect(browse, &QPushButton::clicked, this, [this, edit] {
            // Browsing starts in the install folder when the field is empty, else in the folder of
            // the file already named.
            const QString start =
                edit->text().isEmpty() ? m_league.installPath : QFileInfo(edit->text()).absolutePath();
            // A cancelled dialog gives no value and leaves the field as it was.
            if (const auto file = m_prompter.openFileName(
                    title(), start, QStringLiteral("Tables (*.csv *.tsv);;All files (*)")))
                edit->setText(*file);
        });
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(browse);
        return row;
    };
    // fileRow assigns m_projections and m_statistics through its reference parameter, so both
    // exist before labelFor names them as buddies below.
    QHBoxLayout* projectionsRow = fileRow("txtProjections", "cmdProjections", m_projections);
    QHBoxLayout* statisticsRow = fileRow("txtStatistics", "cmdStatistics", m_statistics);
    m_create = makeButton(QStringLiteral("cmdCreate"), QStringLiteral("&Create"), this);
    m_cancel = makeButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), this);
    connect(m_create, &QPushButton::clicked, this, &NewSeasonScreen::createSeason);
    connect(m_cancel, &QPushButton::clicked, this, &NewSeasonScreen::leave);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("New league &name:"), m_name);
    form->addRow(QString(), m_keepers);
    // A label of a row that holds a layout needs its buddy named for its mnemonic.
    const auto labelFor = [this](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };
    form->addRow(labelFor(QStringLiteral("&Projections (optional):"), m_projections), projectionsRow);
    form->addRow(labelFor(QStringLiteral("Last season's &statistics (optional):"), m_statistics),
                 statisticsRow);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addSpacing(6);
    layout->addLayout(form);
    layout->addSpacing(6);
    layout->addLayout(buttonRow({m_create, m_cancel}));
    // Name, keepers, then the projections field; the rest of the tab order is left to the layout,
    // except that Create comes before Cancel.
    setTabOrder(m_name, m_keepers);
    setTabOrder(m_keepers, m_projections);
    setTabOrder(m_create, m_cancel);
    mapEnterEscape(this, m_create, m_cancel);
    selectAllOnEntry(this);
    m_name->setFocus();
    centreOnScreen(this);
}

bool NewSeasonScreen::createSeason()
{
    // A second press (a double click, Enter held) while one runs is dropped.
    if (m_busy)
        return false;
    // Set before build and cleared after it, on success and failure alike, so only a press made
    // while build runs is dropped.
    m_busy = true;
    NewSeason::Request request;
    NewSeason::Result result;
    // build fills the request as well; its new path and season are read below for the
    // confirmation.
    const bool made = build(request, result);
    m_busy = false;
    if (!made)
        return false;
    // Each warning is a box of its own, all before the success message.
    for (const QString& warning : result.warnings)
        m_prompter.show({warning, title(), Icon::Warning});
    m_prompter.inform(QStringLiteral("The league database %1 for the %2 season was created.")
                          .arg(QFileInfo(request.newLeague).fileName())
                          .arg(request.season),
                      title(), Icon::Information);
    // leave closes the screen, which is why a true result means the screen is gone.
    leave();
    return true;
}

bool NewSeasonScreen::build(NewSeason::Request& request, NewSeason::Result& result)
{
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        m_prompter.show(
            {QStringLiteral("Please enter a name for the new league database"), title(), Icon::Warning});
        m_name->setFocus();
        return false;
    }
    // Slashes are refused before the validity check so the name cannot point into another folder;
    // the check is made with the .vrk extension the file will carry.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        !FileOps::isValidFileName(name + QStringLiteral(".vrk"))) {
        m_prompter.show({name + QStringLiteral(" is not a valid file name"), title(), Icon::Warning});
        m_name->setFocus();
        return false;
    }
    request.oldLeague = m_league.leaguePath;
    // The new file goes beside the old one: "/leagues/Old.vrk" with the name "Sample 2026" gives
    // "/leagues/Sample 2026.vrk".
    request.newLeague =
        QFileInfo(m_league.leaguePath).absolutePath() + QLatin1Char('/') + name + QStringLiteral(".vrk");
    request.season = m_league.season() + 1;
    request.keepers = m_keepers->isChecked();
    request.installPath = m_league.installPath;
    request.projections = m_projections->text().trimmed();
    request.statistics = m_statistics->text().trimmed();
    // The status window lives for the whole of build because the table-file readers made below
    // report to it during create. With both file fields empty the injected maker is kept;
    // otherwise a fresh maker reads both files, and only the projections reader also sets team bye
    // weeks.
    StatusWindow status(this);
    // Table files go through the import studio, under the status window.
    const NewSeason maker =
        request.projections.isEmpty() && request.statistics.isEmpty()
            ? m_maker
            : NewSeason(NewSeason::tableFiles(m_league.installPath, m_prompter, status, true),
                        NewSeason::tableFiles(m_league.installPath, m_prompter, status, false));
    QString refusal;
    // The refusal check runs under runStep so disk trouble on the new file's drive is dealt with
    // there; any outcome but Done ends build without a message of its own.
    const auto checked = DiskErrors::runStep(m_prompter, m_league, DiskErrors::driveOf(request.newLeague),
                                             [&] { refusal = maker.problem(request); });
    if (checked != DiskErrors::Outcome::Done)
        return false;
    if (!refusal.isEmpty()) {
        m_prompter.show({refusal, title(), Icon::Warning});
        return false;
    }
    // The question is asked only when the target exists; any answer but Yes stops, since create
    // replaces that file.
    if (QFileInfo::exists(request.newLeague) &&
        m_prompter.ask(
            QStringLiteral("There already is a league database with the name '%1'.\r\nDo you want to "
                           "overwrite it?")
                .arg(name),
            title()) != Answer::Yes)
        return false;

    // Held in an optional so quiet can end the cursor early; the same quiet step is handed to
    // runStep and run again afterwards.
    std::optional<BusyCursor> busy(std::in_place);
    status.begin(title(), QStringLiteral("Creating the league of the %1 season").arg(request.season), {});
    const auto quiet = [&] {
        status.finish();
        busy.reset();
    };
    const auto outcome = DiskErrors::runStep(
        m_prompter, m_league, DiskErrors::driveOf(request.newLeague),
        [&] { result = maker.create(request, m_prompter, status); }, quiet);
    quiet();
    // result.made is false when the point computation was cancelled, and then no file exists, so
    // this counts as not made.
    return outcome == DiskErrors::Outcome::Done && result.made;
}

void NewSeasonScreen::leave()
{
    // Copied into a local before closeByProgram so the callback is not read from the member once
    // the window is closed.
    const std::function<void()> back = m_leave;
    closeByProgram();
    if (back)
        back();
}

} // namespace vork

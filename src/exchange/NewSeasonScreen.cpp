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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vork {

const QString& NewSeasonScreen::title()
{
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
    m_name->setText(
        NewSeason::defaultName(QFileInfo(league.leagueFileName).completeBaseName(), season, season + 1));
    m_keepers = new QCheckBox(QStringLiteral("Keep last season's rosters as &keepers"), this);
    m_keepers->setObjectName(QStringLiteral("chkKeepers"));
    m_create = makeButton(QStringLiteral("cmdCreate"), QStringLiteral("&Create"), this);
    m_cancel = makeButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), this);
    connect(m_create, &QPushButton::clicked, this, &NewSeasonScreen::createSeason);
    connect(m_cancel, &QPushButton::clicked, this, &NewSeasonScreen::leave);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("New league &name:"), m_name);
    form->addRow(QString(), m_keepers);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addSpacing(6);
    layout->addLayout(form);
    layout->addSpacing(6);
    layout->addLayout(buttonRow({m_create, m_cancel}));
    setTabOrder(m_name, m_keepers);
    setTabOrder(m_keepers, m_create);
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
    m_busy = true;
    NewSeason::Request request;
    NewSeason::Result result;
    const bool made = build(request, result);
    m_busy = false;
    if (!made)
        return false;
    for (const QString& warning : result.warnings)
        m_prompter.show({warning, title(), Icon::Warning});
    m_prompter.inform(QStringLiteral("The league database %1 for the %2 season was created.")
                          .arg(QFileInfo(request.newLeague).fileName())
                          .arg(request.season),
                      title(), Icon::Information);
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
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        !FileOps::isValidFileName(name + QStringLiteral(".vrk"))) {
        m_prompter.show({name + QStringLiteral(" is not a valid file name"), title(), Icon::Warning});
        m_name->setFocus();
        return false;
    }
    request.oldLeague = m_league.leaguePath;
    request.newLeague =
        QFileInfo(m_league.leaguePath).absolutePath() + QLatin1Char('/') + name + QStringLiteral(".vrk");
    request.season = m_league.season() + 1;
    request.keepers = m_keepers->isChecked();
    request.installPath = m_league.installPath;
    QString refusal;
    const auto checked = DiskErrors::runStep(m_prompter, m_league, DiskErrors::driveOf(request.newLeague),
                                             [&] { refusal = m_maker.problem(request); });
    if (checked != DiskErrors::Outcome::Done)
        return false;
    if (!refusal.isEmpty()) {
        m_prompter.show({refusal, title(), Icon::Warning});
        return false;
    }
    if (QFileInfo::exists(request.newLeague) &&
        m_prompter.ask(
            QStringLiteral("There already is a league database with the name '%1'.\r\nDo you want to "
                           "overwrite it?")
                .arg(name),
            title()) != Answer::Yes)
        return false;

    std::optional<BusyCursor> busy(std::in_place);
    StatusWindow status(this);
    status.begin(title(), QStringLiteral("Creating the league of the %1 season").arg(request.season), {});
    const auto quiet = [&] {
        status.finish();
        busy.reset();
    };
    const auto outcome = DiskErrors::runStep(
        m_prompter, m_league, DiskErrors::driveOf(request.newLeague),
        [&] { result = m_maker.create(request, m_prompter, status); }, quiet);
    quiet();
    return outcome == DiskErrors::Outcome::Done && result.made;
}

void NewSeasonScreen::leave()
{
    const std::function<void()> back = m_leave;
    closeByProgram();
    if (back)
        back();
}

} // namespace vork

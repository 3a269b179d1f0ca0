/*
 * A modal dialog that asks for a new name for a fantasy team and hands the old and new names to
 * DraftBook::renameTeam. The name box caps the length at FantasyTeams::kMaxNameLength and drops
 * forbidden keystrokes through TeamNameKeys; anything else wrong comes back from renameTeam as
 * refusal text. The dialog is accepted only when that text is empty. A refusal is shown as a
 * warning, and the focus returns to the new-name box with the dialog still open.
 */
#include "leaguesetup/RenameTeamDialog.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "db/Database.h"
#include "db/Positions.h"
#include "draft/DraftBook.h"
#include "league/FantasyTeams.h"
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

RenameTeamDialog::RenameTeamDialog(League& league, Prompter& prompter, const QString& oldName,
                                   QWidget* parent)
    : QDialog(parent), m_league(league), m_prompter(prompter), m_old(oldName)
{
    setObjectName(QStringLiteral("RenameTeam"));
    setWindowTitle(QStringLiteral("Rename Fantasy Team"));
    setModal(true);
    auto* old = new QLineEdit(oldName, this);
    old->setObjectName(QStringLiteral("old_team"));
    // The old name is shown for reference only and cannot be edited.
    old->setEnabled(false);
    m_new = new QLineEdit(this);
    m_new->setObjectName(QStringLiteral("new_team"));
    m_new->setMaxLength(FantasyTeams::kMaxNameLength);
    // The filter is parented to the box, so it is deleted with it.
    m_new->installEventFilter(new TeamNameKeys(m_new));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Old Team Name:"), old);
    form->addRow(QStringLiteral("New Team Name:"), m_new);
    auto* save = makeButton(QStringLiteral("Save_Button"), QStringLiteral("&Save"), this);
    // As the default button, Save also answers Enter.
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
    // When the command itself fails, the dialog stays open without a further message here.
    if (!runCommand(m_prompter, m_league,
                    [&] { refusal = DraftBook::renameTeam(m_league.database(), m_old, m_new->text()); }))
        return;
    if (!refusal.isEmpty()) {
        m_prompter.show({refusal, QStringLiteral("Rename Fantasy Team"), Icon::Warning});
        m_new->setFocus();
        return;
    }
    accept();
}

} // namespace vork

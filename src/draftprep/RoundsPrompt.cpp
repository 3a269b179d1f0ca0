/*
 * Asks for the number of draft rounds and the time limit per pick before a new draft order is
 * built. onOk first refuses zero rounds. It then passes the total number of picks to
 * DraftOrder::picksProblem, and on a refusal it warns and reselects the rounds box. Otherwise an
 * empty time box becomes 0 and the dialog accepts, after which rounds() and timePerPick() read the
 * two boxes.
 */
#include "draftprep/RoundsPrompt.h"

#include "base/Prompter.h"
#include "draft/DraftOrder.h"
#include "ui/NumericEdit.h"
#include "ui/WindowRoutines.h"

#include <algorithm>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vork {

const QString RoundsPrompt::kNoRounds = QStringLiteral("You must enter the number of draft rounds");

namespace {
NumericEdit* wholeBox(const char* name, int digits, QWidget* parent)
{
    auto* edit = new NumericEdit(NumericEdit::Kind::Whole, digits, parent);
    edit->setObjectName(QString::fromLatin1(name));
    // The maximum length equals the digit count, so rounds can be at most 99 and the time at most
    // 999.
    edit->setMaxLength(digits);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    return edit;
}
} // namespace

RoundsPrompt::RoundsPrompt(Prompter& prompter, int teams, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_prompter(prompter),
      m_teams(teams)
{
    setObjectName(QStringLiteral("doprompt"));
    setWindowTitle(QStringLiteral("New Draft Order"));
    setModal(true);
    m_rounds = wholeBox("num_rounds", 2, this);
    m_time = wholeBox("time_per_pick", 3, this);
    // The time box starts with the order's default time per pick.
    m_time->setText(QString::number(DraftOrder::kDefaultTimePerPick));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("# of Draft Rounds:"), m_rounds);
    form->addRow(QStringLiteral("Time Limit Per Pick:"), m_time);

    auto* ok = makeButton(QStringLiteral("Command3D1"), QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* cancel = makeButton(QStringLiteral("Command3D2"), QStringLiteral("&Cancel"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({ok, cancel}));
    // Wide enough for the whole caption in the title bar.
    setFixedSize(std::max(sizeHint().width(), 300), sizeHint().height());
    connect(ok, &QPushButton::clicked, this, &RoundsPrompt::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    selectAllOnEntry(this);
    mapEnterEscape(this, ok, cancel);
    m_rounds->setFocus();
    centreOnScreen(this);
}

int RoundsPrompt::rounds() const
{
    // toInt on empty or non-numeric text gives 0, so an empty rounds box counts as zero rounds and
    // is refused.
    return m_rounds->text().toInt();
}

int RoundsPrompt::timePerPick() const
{
    return m_time->text().toInt();
}

void RoundsPrompt::onOk()
{
    // The total is rounds times teams. For example, 12 rounds with 10 teams asks picksProblem
    // about 120 picks.
    const QString problem = rounds() == 0 ? kNoRounds : DraftOrder::picksProblem(rounds() * m_teams);
    if (!problem.isEmpty()) {
        m_prompter.show({problem, QStringLiteral("Error"), Icon::Warning});
        m_rounds->setFocus();
        m_rounds->selectAll();
        return;
    }
    // The time box may be left empty; it is filled with 0 so that timePerPick reads a number.
    if (m_time->text().isEmpty())
        m_time->setText(QStringLiteral("0"));
    accept();
}

} // namespace vork

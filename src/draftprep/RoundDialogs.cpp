/*
 * Provides the shared round-number dialog and its three uses: adding a round that repeats another
 * round's order, deleting the last rounds, and copying one round's order onto another. The base
 * builds one numeric box with OK and Cancel. onOk reads the box and asks the draft order whether
 * the round is valid, and only then calls the subclass's apply. It accepts the dialog when apply
 * returns true and puts the focus back in the box when it returns false. Every database call goes
 * through runCommand, and when that reports failure the dialog simply stays as it is.
 */
#include "draftprep/RoundDialogs.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "ui/BusyCursor.h"
#include "ui/NumericEdit.h"
#include "ui/WindowRoutines.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vork {

// m_order is bound to the league's database once, and every subclass's apply works through it.
RoundDialog::RoundDialog(League& league, Prompter& prompter, const QString& name, const QString& caption,
                         const QString& before, const QString& after, QWidget* parent)
    : QDialog(parent), m_league(league), m_prompter(prompter), m_order(league.database())
{
    setObjectName(name);
    setWindowTitle(caption);
    setModal(true);
    // No close box: the dialog is left by OK or Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    m_prompt = new QLabel(before, this);
    m_box = new NumericEdit(NumericEdit::Kind::Whole, 3, this);
    m_box->setObjectName(QStringLiteral("round_chosen"));
    // The box is fixed at the width of four zeros plus 16 pixels, whatever number it holds.
    m_box->setFixedWidth(m_box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    // The buddy lets the label's mnemonic move the focus into the box.
    m_prompt->setBuddy(m_box);
    auto* entry = new QHBoxLayout;
    entry->addWidget(m_prompt);
    entry->addWidget(m_box);
    // Only Delete passes a trailing label ("rounds"); Add and Copy pass none, so nothing follows
    // the box.
    if (!after.isEmpty())
        entry->addWidget(new QLabel(after, this));
    entry->addStretch();

    m_ok = makeButton(QStringLiteral("Command3D1"), QStringLiteral("OK"), this);
    m_cancel = makeButton(QStringLiteral("Command3D4"), QStringLiteral("&Cancel"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addLayout(buttonRow({m_ok, m_cancel}));
    // A fixed size constraint makes the dialog resize to its contents, which
    // CopyRoundDialog::setPrompt relies on when the prompt text changes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ok, &QPushButton::clicked, this, &RoundDialog::onOk);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    selectAllOnEntry(this);
    m_box->setFocus();
    centreOnScreen(this);
}

void RoundDialog::closeEvent(QCloseEvent* event)
{
    // Ignoring every close request means the title bar and system close cannot dismiss the dialog;
    // only OK or Cancel can.
    event->ignore();
}

void RoundDialog::backToBox()
{
    m_box->setFocus();
    m_box->selectAll();
}

void RoundDialog::onOk()
{
    const int round = static_cast<int>(m_box->value());
    bool valid = false;
    // When the validity check itself fails inside runCommand, onOk returns without showing
    // "Invalid Round".
    if (!runCommand(m_prompter, m_league, [&] { valid = m_order.validRound(round); }))
        return;
    if (!valid) {
        m_prompter.show({QStringLiteral("Invalid Round"), QStringLiteral("Error"), Icon::Warning});
        backToBox();
        return;
    }
    // A refused apply keeps the dialog open, with the box reselected for another try.
    if (apply(round))
        accept();
    else
        backToBox();
}

namespace {
// Returns 0 when the command fails, because `total` keeps its start value. With 16 rounds the Add
// caption reads "Add Round 17"; after a failure it reads "Add Round 1".
int totalRounds(League& league, Prompter& prompter)
{
    int total = 0;
    runCommand(prompter, league, [&] { total = DraftOrder(league.database()).totalRounds(); });
    return total;
}
} // namespace

AddRoundDialog::AddRoundDialog(League& league, Prompter& prompter, QWidget* parent)
    : RoundDialog(league, prompter, QStringLiteral("addround"),
                  QStringLiteral("Add Round ") + QString::number(totalRounds(league, prompter) + 1),
                  QStringLiteral("Copy the draft order from round:"), {}, parent)
{
    mapEnterEscape(this, m_ok, m_cancel);
}

// addRound runs only when addRoundProblem found nothing. Its own refusal text then takes the
// problem's place, and m_added keeps the result for added().
bool AddRoundDialog::apply(int round)
{
    BusyCursor busy;
    QString problem;
    if (!runCommand(m_prompter, m_league, [&] {
            problem = m_order.addRoundProblem(round);
            if (problem.isEmpty()) {
                m_added = m_order.addRound(round);
                problem = m_added.refusal;
            }
        }))
        return false;
    if (!problem.isEmpty())
        m_prompter.show({problem, QStringLiteral("Error"), Icon::Warning});
    // True only when neither the pre-check nor addRound refused.
    return problem.isEmpty();
}

DeleteRoundDialog::DeleteRoundDialog(League& league, Prompter& prompter, QWidget* parent)
    : RoundDialog(league, prompter, QStringLiteral("deleteround"), QStringLiteral("Delete Round"),
                  QStringLiteral("Delete the last"), QStringLiteral("rounds"), parent)
{}

bool DeleteRoundDialog::apply(int round)
{
    BusyCursor busy;
    // Deleting has no refusal of its own beyond validRound; the result is simply whether the
    // command completed.
    return runCommand(m_prompter, m_league, [&] { m_order.deleteRounds(round); });
}

CopyRoundDialog::CopyRoundDialog(League& league, Prompter& prompter, int sourceRound, QWidget* parent)
    : RoundDialog(league, prompter, QStringLiteral("CopyRound"), QStringLiteral("Copy Round"), {}, {},
                  parent),
      m_source(sourceRound)
{
    mapEnterEscape(this, m_ok, m_cancel);
}

void CopyRoundDialog::setPrompt(const QString& text)
{
    m_prompt->setText(text);
    centreOnScreen(this); // the dialog grew with its prompt
}

bool CopyRoundDialog::apply(int round)
{
    QString refusal;
    {
        // The busy cursor lives in its own block so that it is restored before any warning
        // appears.
        BusyCursor busy;
        if (!runCommand(m_prompter, m_league, [&] { refusal = m_order.copyRound(m_source, round); }))
            return false;
    }
    if (refusal.isEmpty())
        return true;
    m_prompter.show({refusal, QStringLiteral("Error"), Icon::Warning});
    return false;
}

} // namespace vork

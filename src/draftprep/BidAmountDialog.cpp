/*
 * A modal dialog that asks which fantasy team won an auctioned player and at what price. The
 * constructor fills the bidder list from FantasyTeams. Whenever the chosen team changes,
 * showRemaining loads that team's remaining salary into m_remaining and the label. ok passes the
 * bidder, typed amount, league minimum and remaining salary to BidRules::nextStep. It shows
 * refusals, asks the Yes/No override questions, and only on Accept parses the amount into m_bid
 * and accepts. ask builds and runs the dialog and returns bidder, bid and remaining salary, or
 * nothing on Cancel.
 */
#include "draftprep/BidAmountDialog.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "draft/BidRules.h"
#include "league/FantasyTeams.h"
#include "ui/NumericEdit.h"
#include "ui/WindowRoutines.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vork {

namespace {
const QString kErrorTitle = QStringLiteral("Error");
const QString kWarningTitle = QStringLiteral("Warning");
} // namespace

BidAmountDialog::BidAmountDialog(League& league, Prompter& prompter, const QString& playerName,
                                 const QString& fixedBidder, QWidget* parent)
    : QDialog(parent), m_league(league), m_prompter(prompter)
{
    setObjectName(QStringLiteral("BidAmount"));
    setWindowTitle(QStringLiteral("Bid Amount"));
    setModal(true);
    // No close box: the dialog is left by OK or Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* heading = new QLabel(QStringLiteral("Enter the bid info for:"), this);
    heading->setAlignment(Qt::AlignCenter);
    auto* player = new QLabel(playerName, this);
    player->setObjectName(QStringLiteral("bid_player"));
    player->setAlignment(Qt::AlignCenter);
    QFont bold = player->font();
    bold.setBold(true);
    // The player's name is shown bold at 1.2 times the label's point size.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    player->setFont(bold);

    m_bidders = new QComboBox(this);
    m_bidders->setObjectName(QStringLiteral("SSDataCombo1"));
    m_bidders->setMinimumContentsLength(24);
    m_remainingLabel = new QLabel(this);
    m_remainingLabel->setObjectName(QStringLiteral("remaining_salary"));
    // Sized for the widest amount expected, so a long figure fits without resizing the fixed-size
    // dialog.
    m_remainingLabel->setMinimumWidth(
        m_remainingLabel->fontMetrics().horizontalAdvance(QStringLiteral("-$0,000,000,000.00")) + 8);
    m_bidBox = new NumericEdit(NumericEdit::Kind::Money, 0, this);
    m_bidBox->setObjectName(QStringLiteral("Text5"));
    m_bidBox->setMaxLength(13);
    m_bidBox->setFixedWidth(m_bidBox->fontMetrics().horizontalAdvance(QStringLiteral("0000000.000")) + 16);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Winning Bidder:"), m_bidders);
    form->addRow(QStringLiteral("Remaining Salary:"), m_remainingLabel);
    form->addRow(QStringLiteral("Bid Amount:           $"), m_bidBox);

    m_ok = makeButton(QStringLiteral("Command3D1"), QStringLiteral("OK"), this);
    auto* cancel = makeButton(QStringLiteral("Command3D2"), QStringLiteral("&Cancel"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(player);
    layout->addSpacing(8);
    layout->addLayout(form);
    layout->addLayout(buttonRow({m_ok, cancel}));
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The list holds the team names in the order FantasyTeams returns them.
    runCommand(m_prompter, m_league, [&] { m_bidders->addItems(FantasyTeams(m_league.database()).names()); });
    if (fixedBidder.isEmpty()) {
        // No team is preselected, so bidder() is empty and NoBidder is the first refusal until one
        // is chosen.
        m_bidders->setCurrentIndex(-1);
    } else {
        // The freeze path: the player goes to this team; its money is shown
        // at once, so OK checks the bid against it.
        m_bidders->setCurrentText(fixedBidder);
        m_bidders->setEnabled(false);
        // Called directly because the currentIndexChanged connection is only made below. Without a
        // fixed bidder nothing is loaded, and m_remaining stays 0.
        showRemaining();
    }
    // Connected after the first selection so that building the list triggers no lookup.
    connect(m_bidders, &QComboBox::currentIndexChanged, this, [this] { showRemaining(); });
    connect(m_ok, &QPushButton::clicked, this, &BidAmountDialog::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    mapEnterEscape(this, m_ok, cancel);
    selectAllOnEntry(this);
    (fixedBidder.isEmpty() ? static_cast<QWidget*>(m_bidders) : m_bidBox)->setFocus();
    centreOnScreen(this);
}

std::optional<WinningBid> BidAmountDialog::ask(League& league, Prompter& prompter, const QString& playerName,
                                               const QString& fixedBidder, QWidget* parent)
{
    BidAmountDialog dialog(league, prompter, playerName, fixedBidder, parent);
    // The dialog lives on the stack, so its values are read after exec returns and before it goes
    // away.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return WinningBid{dialog.bidder(), dialog.bid(), dialog.remaining()};
}

QString BidAmountDialog::bidder() const
{
    // A negative index means no team, whatever text the box holds.
    return m_bidders->currentIndex() < 0 ? QString() : m_bidders->currentText();
}

void BidAmountDialog::showRemaining()
{
    const QString team = bidder();
    // Reset first, so no team or a failed lookup leaves 0 rather than the previous team's money.
    m_remaining = 0;
    if (team.isEmpty()) {
        m_remainingLabel->clear();
        return;
    }
    runCommand(m_prompter, m_league, [&] {
        m_remaining = BidRules::remainingSalary(m_league.database(), team, m_league.season());
    });
    m_remainingLabel->setText(dollarText(m_remaining));
}

void BidAmountDialog::backToBidBox()
{
    m_bidBox->setFocus();
    m_bidBox->selectAll();
}

void BidAmountDialog::ok()
{
    // Built once; each retry of nextStep checks the same bidder, text and limits.
    const BidRules::Bid bid{bidder(), m_bidBox->text(), m_league.minimumBid, m_remaining};
    BidRules::Step step = BidRules::nextStep(bid);
    // Answering Yes to an override question resumes nextStep from the step numbered one past it.
    // For example, after AskMinimum a Yes lets the remaining-salary check run, which may ask
    // AskRemaining and then reach Accept.
    while (step != BidRules::Step::Accept) {
        switch (step) {
        case BidRules::Step::NoBidder:
            m_prompter.show({BidRules::kNoBidder, kErrorTitle, Icon::Warning});
            backToBidBox();
            return;
        case BidRules::Step::NoBid: {
            // Something typed that is no amount gets its own reason.
            QString problem = BidRules::kNoBid;
            // Only non-blank text is parsed again, so parseBid can replace the general reason with
            // its own.
            if (!m_bidBox->text().trimmed().isEmpty())
                parseBid(m_bidBox->text(), &problem);
            m_prompter.show({problem, kErrorTitle, Icon::Warning});
            backToBidBox();
            return;
        }
        case BidRules::Step::AskMinimum:
        case BidRules::Step::AskRemaining: {
            const QString& question =
                step == BidRules::Step::AskMinimum ? BidRules::kBelowMinimum : BidRules::kAboveRemaining;
            // The default answer is No. Anything but Yes leaves the dialog open with the amount
            // selected for retyping.
            if (m_prompter.ask(question, kWarningTitle, Buttons::YesNo, Answer::No, Icon::Warning) !=
                Answer::Yes) {
                backToBidBox();
                return;
            }
            step = BidRules::nextStep(bid, BidRules::Step(int(step) + 1));
            break;
        }
        // Cannot occur inside the loop; it is listed so the switch names every step.
        case BidRules::Step::Accept:
            break;
        }
    }
    // A text that does not parse after Accept gives a bid of 0.
    m_bid = parseBid(m_bidBox->text()).value_or(0);
    accept();
}

void BidAmountDialog::closeEvent(QCloseEvent* event)
{
    // Every close request from the window system is refused. Cancel and Escape still leave through
    // QDialog::reject, which does not raise a close event.
    event->ignore();
}

} // namespace vork

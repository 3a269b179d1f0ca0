#pragma once

#include "core/Money.h"
#include "draft/PickSteps.h"

#include <optional>
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace vork {

class NumericEdit;
class Prompter;
struct League;

// "Bid Amount" (BidAmount): prices a player about to be given to a team in
// an auction league. The draft room lets the user choose the winning
// bidder; the freeze path fixes it to the team the player is frozen for.
class BidAmountDialog : public QDialog
{
    Q_OBJECT

public:
    // `fixedBidder` empty: the bidder is chosen from the list.
    BidAmountDialog(League& league, Prompter& prompter, const QString& playerName,
                    const QString& fixedBidder = {}, QWidget* parent = nullptr);

    // Shows the dialog modally; nothing when it was cancelled.
    static std::optional<WinningBid> ask(League& league, Prompter& prompter, const QString& playerName,
                                         const QString& fixedBidder = {}, QWidget* parent = nullptr);

    QString bidder() const;
    Cents bid() const { return m_bid; }
    // The remaining salary shown for the bidder (0 with none chosen).
    Cents remaining() const { return m_remaining; }

    // OK: the refusals and Override questions, then the bid is kept.
    void ok();

protected:
    // Left by OK or Cancel only.
    void closeEvent(QCloseEvent* event) override;

private:
    void showRemaining();
    void backToBidBox();

    League& m_league;
    Prompter& m_prompter;
    QComboBox* m_bidders;
    QLabel* m_remainingLabel;
    NumericEdit* m_bidBox;
    QPushButton* m_ok;
    Cents m_remaining = 0;
    Cents m_bid = 0;
};

} // namespace vork

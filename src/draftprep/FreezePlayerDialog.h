#pragma once

#include "draftprep/BidAmountDialog.h"

#include <functional>
#include <optional>
#include <QDialog>

namespace vork {

class DraftRosterList;
class Prompter;
struct League;

// The price of a keeper in an auction league, asked of the user with the
// bidder fixed to the team; nothing when the user cancels.
using KeeperPricer = std::function<std::optional<WinningBid>(
    League& league, Prompter& prompter, const QString& playerName, const QString& team, QWidget* parent)>;

// "Enter Player to Freeze" (form30): freezes players for a team without the
// loss of a draft pick, and un-freezes them. Stays open for more players.
class FreezePlayerDialog : public QDialog
{
    Q_OBJECT

public:
    FreezePlayerDialog(League& league, Prompter& prompter, const QString& team, KeeperPricer pricer,
                       QWidget* parent = nullptr);

    // "&Select": the price in an auction, the maximum question, the freeze.
    void select();
    // "&Un-Freeze": frees the current player if he is a keeper of this kind.
    void unfreeze();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    League& m_league;
    Prompter& m_prompter;
    QString m_team;
    KeeperPricer m_pricer;
    DraftRosterList* m_list;
    bool m_placed = false;
};

} // namespace vork

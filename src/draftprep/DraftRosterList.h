#pragma once

#include "draft/DraftPicks.h"
#include "draft/PlayerSearch.h"
#include "draftprep/BidAmountDialog.h"

#include <optional>
#include <QWidget>

class QDialog;
class QLabel;
class QPushButton;
class QTableView;

namespace vork {

class DraftRosterModel;
class Prompter;
struct Message;
struct League;

// The "Draft Roster" list the pick and freeze screens choose from: every player
// of the season by name, drafted ones in grey, found by typing his name.
// Enter and a double click ask for "Select"; a right click (on the Enter
// Pick screens) opens the player's yearly stats.
class DraftRosterList : public QWidget
{
    Q_OBJECT

public:
    enum class Kind
    {
        EnterPick,   // with the bid column
        EarlierPick, // without it
        Correction,  // the six name and team columns
        Freeze       // without the bid, with whether the player is frozen
    };

    DraftRosterList(League& league, Prompter& prompter, Kind kind, QWidget* parent = nullptr);
    ~DraftRosterList() override;

    // Reads the players again under the error trap, staying on the same row.
    bool reload();
    std::optional<ListedPlayer> currentPlayer() const;
    int currentRow() const;
    void setCurrentRow(int row);
    // Goes to the player's row, if he is listed.
    void goToPlayer(const QString& lastName, const QString& firstName);
    int rowCount() const;
    const ListedPlayer& playerAt(int row) const;

    QString searchText() const { return m_search.text(); }
    // Something was typed and no available player's name begins with it.
    bool nothingMatches() const;
    void clearSearch();
    void focusList();

    // The first steps of every "Select": the current player, unless there
    // is none, he is drafted already or the league holds an auction (each
    // said in a message, the search emptied, the list focused again).
    std::optional<ListedPlayer> playerToPick();
    // The figures a pick for `team` at `position` is decided on (the money
    // left as the bid dialog checked it), after the maximum-draftees
    // question when the team is full there: nothing when the user keeps to
    // the limit (or the count failed). The search starts afresh after it.
    std::optional<PickTerms> confirmTerms(const QString& team, const QString& position,
                                          const WinningBid& bid);
    // Asks a maximum-draftees question: true to go past the limit.
    bool confirmQuestion(const QString& question);
    // The price of the pick: in an auction league the Bid Amount dialog
    // (the bidder fixed when `fixedBidder` is given), else 0 for
    // `fixedBidder`. Nothing when the dialog was cancelled.
    std::optional<WinningBid> askBid(const ListedPlayer& player, const QString& fixedBidder);

    static inline const QString kNoneSelected =
        QStringLiteral("No player is selected. Type a player's name or choose him in the list.");
    static inline const QString kNoneMatches =
        QStringLiteral("No available player's name begins with \"%1\". Type the name again or "
                       "choose the player in the list.");

    // Shows a pick in the current row at once, before it is recorded.
    void showPick(const QString& team, int round, int overallPick, Cents bid);
    // The 3-Year Statistics window of the current player (quarterbacks,
    // running backs, receivers, tight ends and kickers only).
    void yearlyStats();

    QTableView* view() const { return m_view; }

signals:
    void selectPressed();

protected:
    // The search starts empty each time the screen is shown.
    void showEvent(QShowEvent* event) override;

private:
    void typed(QChar c);
    void backspace();
    void refuse(const Message& message);
    // Each column as wide as its caption and its longest text.
    void fitColumns();
    void showFound(int row);
    void showSearch();

    League& m_league;
    Prompter& m_prompter;
    Kind m_kind;
    DraftRosterModel* m_model;
    QTableView* m_view;
    QLabel* m_searchingFor;
    QLabel* m_noMatch;
    PlayerSearch m_search;
};

// The screens that are a player list and a row of buttons: the list over
// `buttons` (the last kept at the right edge); Enter or a double click in the
// list presses `select`, Escape presses `close` (which closes the screen),
// and `stats` shows the player's yearly stats. The list is read and has the focus.
void layOutListScreen(QDialog& screen, DraftRosterList& list, const QList<QPushButton*>& buttons,
                      QPushButton* select, QPushButton* stats, QPushButton* close);

} // namespace vork

#pragma once

#include "draft/DraftOrder.h"
#include "draft/DraftSession.h"
#include "ui/ManagedWindow.h"

#include <functional>
#include <optional>
#include <QList>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vork {

class NumericEdit;
class Prompter;
struct League;

// "Fantasy Draft Order" (draftorder): the draft order one round at a time,
// where slots, teams, rounds and time limits are changed by hand.
class DraftOrderScreen : public ManagedWindow
{
    Q_OBJECT

public:
    // Who opened the screen: the Draft Fantasy Teams Menu, or Draft Mode
    // while a draft runs (modal; more functions; Exit checks the slots).
    enum class Opener
    {
        Menu,
        DraftMode
    };

    // The grid's columns, in their order.
    enum Column
    {
        RoundColumn,
        OverallPickColumn,
        RoundPickColumn,
        TeamColumn,
        PlayerChosenColumn,
        NflTeamColumn,
        PositionColumn,
        FrozenColumn,
        LastNameColumn,
        FirstNameColumn,
        ColumnCount
    };

    // `leave` runs when the user exits: back to the menu, or to Draft Mode.
    DraftOrderScreen(League& league, Prompter& prompter, Opener opener, std::function<void()> leave,
                     QWidget* parent = nullptr);
    ~DraftOrderScreen() override;

    // From Draft Mode, before the screen is shown: opens on the current
    // round and pick while the draft is not complete. Picks for earlier
    // slots are measured against the session's cursor, which the screen's
    // own changes keep current.
    void followDraft(vork::DraftSession& session);

    // How often the screen looks for what other programs committed.
    static constexpr int kFollowIntervalMs = 250;

    int shownRound() const { return m_round; }
    // Shows a round (1..total; other numbers do nothing) from its first row.
    void showRound(int round);
    // Opens the team drop-down on a row, unless the slot's pick is made.
    bool openTeamList(int row);
    // Carries out the function chosen in the list on the current slot.
    void select();
    // Leaves the screen; false when a slot without a team keeps it open.
    bool exitScreen();

signals:
    // Add Round reopened a completed draft at the first slot of the new round.
    void draftReopened(const vork::DraftOrder::AddedRound& added);

protected:
    void showEvent(QShowEvent* event) override;

private:
    const vork::DraftCursor& cursor() const;
    // Shows the order as another program left it, on the same slot.
    void followOtherPrograms();
    // After a change of this screen: the draft's cursor follows, then the grid.
    void afterChange(int overallPick);
    void loadRounds();
    void loadRound();
    void showTimeLimit();
    void commitTimeLimit();
    void writeTeam(int row, const QString& team);
    std::optional<DraftSlot> currentSlot() const;
    void returnToSlot(int overallPick);
    void addDraftSlot(const DraftSlot& slot);
    void deleteDraftSlot(const DraftSlot& slot);
    void enterPick(const DraftSlot& slot);
    void enterFrozenPick(const DraftSlot& slot);
    void enterTrade();
    void correctPick(const DraftSlot& slot);
    void removePick(const DraftSlot& slot);
    void roundDialog(const QString& function);
    void sizeGrid();

    League& m_league;
    Prompter& m_prompter;
    Opener m_opener;
    vork::DraftSession* m_session = nullptr;
    qint64 m_seenVersion = -1; // of the file when the grid was last read
    std::function<void()> m_leave;
    DraftOrder m_order;
    QList<DraftSlot> m_slots; // the rows of the shown round
    QStringList m_teams;
    int m_round = 0;
    int m_total = 0;
    int m_timeLimit = 0; // as stored for the shown round
    bool m_loading = false;
    bool m_placed = false;
    QComboBox* m_roundList;
    QLineEdit* m_totalRounds;
    NumericEdit* m_timeLimitBox;
    QTableWidget* m_grid;
    QComboBox* m_functions;
};

} // namespace vork

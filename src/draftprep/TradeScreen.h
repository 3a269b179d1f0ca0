#pragma once

#include "draft/Trades.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QTableWidget;

namespace vork {

class Prompter;
struct League;

// "Trade" (Trade): two fantasy teams swap drafted players and unused picks.
// Stays open for further trades until E&xit.
class TradeScreen : public QDialog
{
    Q_OBJECT

public:
    TradeScreen(League& league, Prompter& prompter, QWidget* parent = nullptr);

    // How often the screen looks for what other programs committed.
    static constexpr int kFollowIntervalMs = 250;

    // "Execute": the refusals, else the swap of what is selected.
    void execute();

private:
    struct Side
    {
        QComboBox* team;
        QGroupBox* rosterFrame;
        QTableWidget* roster;
        QGroupBox* picksFrame;
        QTableWidget* picks;
        QList<RosterPlayer> players;
        QList<DraftSlot> openPicks;
    };

    void buildSide(Side& side, const QString& teamName, const QString& rosterName, const QString& picksName);
    // Fills one side's lists for its team; `keep` keeps what was selected
    // (the lists follow another program's change).
    void loadSide(Side& side, bool keep);
    void reload(bool keep);
    TradeSide chosen(const Side& side) const;
    void followOtherPrograms();

    League& m_league;
    Prompter& m_prompter;
    Trades m_trades;
    Side m_one{};
    Side m_two{};
    qint64 m_seenVersion = -1;
};

} // namespace vork

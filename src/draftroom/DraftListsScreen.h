#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;

namespace vork {

class PlayerBoardList;
class Prompter;
struct League;

// "Lists" (DraftLists): the players marked with one of the player list
// flags, free ones only or drafted ones too (in grey). Modal over Draft Mode.
class DraftListsScreen : public QDialog
{
    Q_OBJECT

public:
    DraftListsScreen(League& league, Prompter& prompter, QWidget* parent = nullptr);

    // Reads the list chosen again.
    void reload();
    PlayerBoardList* list() const { return m_list; }

private:
    League& m_league;
    Prompter& m_prompter;
    QComboBox* m_choice;
    QCheckBox* m_includeDrafted;
    PlayerBoardList* m_list;
};

} // namespace vork

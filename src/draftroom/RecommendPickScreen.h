#pragma once

#include "draft/Recommendations.h"
#include "draftroom/DraftRoomContext.h"

#include <QDialog>

class QLabel;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace vork {

class ComputerOwners;

// "Recommend Pick" (Form26): players worth drafting now for the team on the
// clock, by the basis the user chooses, and the pick of one of them; modal
// over Draft Mode. The basis is the league's for the rest of the run.
class RecommendPickScreen : public QDialog
{
    Q_OBJECT

public:
    // Computes the list by the league's basis (fantasy points when none is
    // set yet), from what the computer owners know of the draft.
    RecommendPickScreen(const DraftRoomContext& room, ComputerOwners& owners, QWidget* parent = nullptr);

    // An option of the frame: the basis, the list's caption, the list.
    void chooseBasis(RecommendationBasis basis);
    // "&Select": the highlighted player for the team on the clock.
    void select();

    QString listCaption() const;

    static const QString kTitle; // of both messages

private:
    // Works the list out for the slot due; `quietly` after another program's
    // commit, when no message is shown.
    void compute(bool quietly = false);
    void fillList();
    void fitColumns();

    DraftRoomContext m_room;
    ComputerOwners& m_owners;
    Recommendations m_recommendations;
    int m_computedFor = 0; // the overall pick the list is for
    QLabel* m_caption;
    QStackedWidget* m_stack;
    QTableWidget* m_list;
    QRadioButton* m_orvik;
    QRadioButton* m_adjusted;
    QRadioButton* m_points;
};

} // namespace vork

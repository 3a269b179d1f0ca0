#pragma once

#include "draft/DraftOrder.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace vork {

class NumericEdit;
class Prompter;
struct League;

// The round dialogs of the draft order screen: one box for a round number,
// checked against the rounds there are, then one change of the order.
class RoundDialog : public QDialog
{
    Q_OBJECT

public:
    // Checks the number in the box and carries out the change; the dialog
    // stays open, with the focus in the box, when the number is refused.
    void onOk();

protected:
    // The box sits between `before` and `after` (which may be empty).
    RoundDialog(League& league, Prompter& prompter, const QString& name, const QString& caption,
                const QString& before, const QString& after, QWidget* parent);
    // Carries out the change for a round number 1..total; false when refused.
    virtual bool apply(int round) = 0;
    void closeEvent(QCloseEvent* event) override;
    void backToBox();

    League& m_league;
    Prompter& m_prompter;
    DraftOrder m_order;
    QLabel* m_prompt;
    NumericEdit* m_box;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

// "Add Round N" (addround): appends a round repeating the order of another.
class AddRoundDialog : public RoundDialog
{
    Q_OBJECT

public:
    AddRoundDialog(League& league, Prompter& prompter, QWidget* parent = nullptr);
    const DraftOrder::AddedRound& added() const { return m_added; }

protected:
    bool apply(int round) override;

private:
    DraftOrder::AddedRound m_added;
};

// "Delete Round" (deleteround): deletes the last rounds.
class DeleteRoundDialog : public RoundDialog
{
    Q_OBJECT

public:
    DeleteRoundDialog(League& league, Prompter& prompter, QWidget* parent = nullptr);

protected:
    bool apply(int round) override;
};

// "Copy Round" (CopyRound): copies the order of `sourceRound` onto another round.
class CopyRoundDialog : public RoundDialog
{
    Q_OBJECT

public:
    CopyRoundDialog(League& league, Prompter& prompter, int sourceRound, QWidget* parent = nullptr);
    // The opener says which round is copied.
    void setPrompt(const QString& text);

protected:
    bool apply(int round) override;

private:
    int m_source;
};

} // namespace vork

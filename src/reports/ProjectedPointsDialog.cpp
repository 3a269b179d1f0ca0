/*
 * Builds the option screen for the projected-points report and turns the choices into a
 * TempPlayers::Projected for the report engine. Two radio frames, Report By and Sorted By, drive a
 * count row made of a label, a numeric box, two arrow buttons and a trailing label. The row is
 * shown only while neither frame's third option is checked, and its box is reset to kAllCount
 * whenever the row is hidden. The arrow buttons and the box's own Up/Down keys both go through
 * stepCount. On Execute, runReport fills either the condensed quick reference or the projected
 * table under a busy cursor, then sends the matching request.
 */
#include "reports/ProjectedPointsDialog.h"

#include "reports/ReportRequests.h"
#include "ui/BusyCursor.h"
#include "ui/NumericEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vork {

namespace {
// Text the count box starts with and gets back whenever the count row is hidden; it is above
// kTopMost, so the up arrow does nothing from it and the down arrow first gives 998.
const QString kAllCount = QStringLiteral("999");
// Highest value the arrows step up to; text typed into the box is not held to it here.
constexpr int kTopMost = 100;

// The arrow keys in the count box step it as the spinner does.
class ArrowKeysStep : public QObject
{
public:
    // Parented to the dialog, so the filter is deleted along with it; the pointer is used only to
    // call stepCount.
    ArrowKeysStep(ProjectedPointsDialog* dialog) : QObject(dialog), m_dialog(dialog) {}

protected:
    // Returning true swallows Up and Down presses, so the box never sees them, and steps the count
    // by +1 or -1 instead; every other event passes on unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                m_dialog->stepCount(key == Qt::Key_Up ? 1 : -1);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    ProjectedPointsDialog* m_dialog;
};
} // namespace

ProjectedPointsDialog::ProjectedPointsDialog(League& league, Prompter& prompter, std::function<void()> leave)
    : ReportDialog(league, prompter, std::move(leave), QStringLiteral("form9"),
                   QStringLiteral("Projected Fantasy Points"))
{
    QGroupBox* byFrame =
        optionFrame(QStringLiteral("Report By"),
                    {{"all", "All"}, {"by_position", "Position"}, {"by_team", "Team/Pos"}}, m_by, this);
    QGroupBox* sortFrame = optionFrame(QStringLiteral("Sorted By"),
                                       {{"Fantasy_points", "Fantasy Points"},
                                        {"adjusted", "Adjusted Fantasy Points"},
                                        {"Player_name", "Player Name"}},
                                       m_sorts, this);
    // Wired to clicked rather than toggled, so only a user's choice reaches reportByChosen and
    // sortChosen; the first options that optionFrame checks fire nothing, and the count row starts
    // shown to match them.
    for (QRadioButton* option : std::as_const(m_by))
        connect(option, &QRadioButton::clicked, this, [this, option] { reportByChosen(option); });
    for (QRadioButton* option : std::as_const(m_sorts))
        connect(option, &QRadioButton::clicked, this, [this, option] { sortChosen(option); });

    m_printTop = new QLabel(QStringLiteral("Print top"), this);
    m_count = new NumericEdit(NumericEdit::Kind::Whole, 3, this);
    m_count->setObjectName(QStringLiteral("print_top"));
    m_count->setText(kAllCount);
    // The width is the advance of four zeros plus 16 pixels, so it stays fixed whatever number is
    // in the box.
    m_count->setFixedWidth(m_count->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    m_count->installEventFilter(new ArrowKeysStep(this));
    m_printTop->setBuddy(m_count);
    // Each arrow repeats while held and never takes focus, so the caret stays in the count box;
    // two stacked arrows together are as tall as the box's size hint.
    const auto arrow = [this](const char* name, Qt::ArrowType type, int step) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setArrowType(type);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(18, m_count->sizeHint().height() / 2);
        connect(button, &QToolButton::clicked, this, [this, step] { stepCount(step); });
        return button;
    };
    m_up = arrow("UpDown1Up", Qt::UpArrow, 1);
    m_down = arrow("UpDown1Down", Qt::DownArrow, -1);
    auto* spinner = new QVBoxLayout;
    spinner->setSpacing(0);
    spinner->addWidget(m_up);
    spinner->addWidget(m_down);
    m_players = new QLabel(QStringLiteral("players"), this);
    m_players->setObjectName(QStringLiteral("players_label"));
    // Wide enough for the longer of its two texts, so the dialog keeps its size.
    m_players->setMinimumWidth(
        m_players->fontMetrics().horizontalAdvance(QStringLiteral("players at each position")));
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(m_printTop);
    countRow->addWidget(m_count);
    countRow->addLayout(spinner);
    countRow->addWidget(m_players);
    countRow->addStretch();
    // Hidden count controls keep their room: the dialog does not jump.
    for (QWidget* w : std::initializer_list<QWidget*>{m_printTop, m_count, m_up, m_down, m_players}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }

    m_condensed = makeCheckBox("SSCheck2", QStringLiteral("Condensed Version (ignores all settings below)"),
                               false, this);
    m_frozen = makeCheckBox("Check3D1", QStringLiteral("Include Frozen Players"), true, this);
    m_drafted = makeCheckBox("SSCheck1", QStringLiteral("Include Drafted Players"), true, this);
    m_zeroPoints =
        makeCheckBox("SSCheck3", QStringLiteral("Include Players with Zero Fantasy Points"), true, this);
    // What the condensed version ignores is greyed while it is ticked.
    connect(m_condensed, &QCheckBox::toggled, this, [this](bool on) {
        for (QCheckBox* box : {m_frozen, m_drafted, m_zeroPoints})
            box->setEnabled(!on);
    });

    auto* frames = new QHBoxLayout;
    frames->addWidget(byFrame);
    frames->addWidget(sortFrame);
    auto* options = new QVBoxLayout;
    options->addLayout(frames);
    options->addLayout(countRow);
    options->addWidget(m_condensed);
    options->addWidget(m_frozen);
    options->addWidget(m_drafted);
    options->addWidget(m_zeroPoints);
    // Called last because setOptions lays out this tree and builds the tab chain from the children
    // that already exist.
    setOptions(options);
}

// Works with sortChosen to keep the count row visible exactly when neither third option is
// checked. Example: with Player Name sorting checked, choosing All only changes the label, and the
// row stays hidden because sortChosen hid it earlier.
void ProjectedPointsDialog::reportByChosen(QRadioButton* option)
{
    // The label follows the choice even while the count is hidden, so that
    // it reads right when the count comes back.
    m_players->setText(option == m_by.at(1) ? QStringLiteral("players at each position")
                                            : QStringLiteral("players"));
    if (m_sorts.at(2)->isChecked())
        return;
    // The reset means a number typed before the row was hidden never reaches options().
    if (option == m_by.at(2)) {
        showCount(false);
        m_count->setText(kAllCount);
    } else {
        showCount(true);
    }
}

// Mirrors reportByChosen: if Team/Pos is checked, the row is already hidden and stays hidden
// whatever sort is chosen.
void ProjectedPointsDialog::sortChosen(QRadioButton* option)
{
    if (m_by.at(2)->isChecked())
        return;
    if (option == m_sorts.at(2)) {
        showCount(false);
        m_count->setText(kAllCount);
    } else {
        showCount(true);
    }
}

void ProjectedPointsDialog::showCount(bool shown)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_printTop, m_count, m_up, m_down, m_players})
        w->setVisible(shown);
}

// Reads the box as an integer, where empty or non-numeric text gives 0, and moves it by one within
// 1..kTopMost. Example: from 0, up gives 1 and down does nothing; from 150, up does nothing and
// down gives 149.
void ProjectedPointsDialog::stepCount(int step)
{
    const int count = m_count->text().toInt();
    if (step > 0 && count < kTopMost)
        m_count->setText(QString::number(count + 1));
    else if (step < 0 && count > 1)
        m_count->setText(QString::number(count - 1));
}

// Maps each frame by button index: the second button gives Position or AdjustedPoints, the third
// gives Team or Name, and otherwise the first value is used. top is the box's number, and a blank
// box gives 0.
TempPlayers::Projected ProjectedPointsDialog::options() const
{
    using Projected = TempPlayers::Projected;
    Projected options;
    options.by = m_by.at(1)->isChecked()   ? Projected::By::Position
                 : m_by.at(2)->isChecked() ? Projected::By::Team
                                           : Projected::By::All;
    options.sort = m_sorts.at(1)->isChecked()   ? Projected::Sort::AdjustedPoints
                   : m_sorts.at(2)->isChecked() ? Projected::Sort::Name
                                                : Projected::Sort::FantasyPoints;
    options.top = m_count->text().toInt();
    options.frozen = m_frozen->isChecked();
    options.drafted = m_drafted->isChecked();
    options.zeroPoints = m_zeroPoints->isChecked();
    return options;
}

// The condensed path never calls options(), so the count and the three check boxes have no effect
// on it.
void ProjectedPointsDialog::runReport()
{
    // Each fill runs in its own scope, so its busy cursor is gone before send runs the report,
    // which sets a busy cursor of its own.
    TempPlayers players(m_league);
    if (m_condensed->isChecked()) {
        {
            BusyCursor busy;
            players.fillQuickReference();
        }
        send(ReportRequests::quickReference(m_league));
        return;
    }
    const TempPlayers::Projected chosen = options();
    {
        BusyCursor busy;
        players.fillProjected(chosen);
    }
    send(ReportRequests::projectedPoints(m_league, chosen));
}

} // namespace vork

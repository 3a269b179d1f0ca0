/*
 * The "Recommend Pick" dialog lists players for the team on the clock, computed by
 * Recommendations::compute. It works from the league's recommendation basis, the computer owners'
 * rules and snapshot, and the session cursor. Clicking a basis option stores that basis in the
 * league, sets the caption and recomputes. A draftReread recomputes quietly unless the draft is
 * complete or halted. compute() records the overall pick it worked for, and select() passes it to
 * pickDue, so a pick is written only for that slot. The list shares a stacked widget with a
 * "Calculating" panel that is shown during a computation only while the dialog is visible.
 */
#include "draftroom/RecommendPickScreen.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "draft/ComputerOwners.h"
#include "draft/DraftSession.h"
#include "ui/BusyCursor.h"
#include "ui/WindowRoutines.h"

#include <algorithm>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vork {

const QString RecommendPickScreen::kTitle = QStringLiteral("Recommended Pick");

namespace {
// The heading order is also the cell order in fillList() and the sample order in fitColumns(), so
// all three lists hold eight entries.
const QStringList kColumns{QStringLiteral("rank"),
                           QStringLiteral("Player Name"),
                           QStringLiteral("Pos"),
                           QStringLiteral("NFL Team"),
                           QStringLiteral("Bye Week"),
                           QStringLiteral("Player Last Name"),
                           QStringLiteral("Player First Name"),
                           QStringLiteral("Player Status")};

// ExpectedLoss gets the Orvik caption, and every other basis gets the top-30 caption.
QString captionOf(RecommendationBasis basis)
{
    return basis == RecommendationBasis::ExpectedLoss ? QStringLiteral("Orvik's Top Recommendations")
                                                      : QStringLiteral("Top 30 Recommendations");
}
} // namespace

RecommendPickScreen::RecommendPickScreen(const DraftRoomContext& room, ComputerOwners& owners,
                                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_room(room),
      m_owners(owners)
{
    setObjectName(QStringLiteral("Form26"));
    setWindowTitle(QStringLiteral("Recommend Pick"));
    setModal(true);

    auto* frame = new QGroupBox(QStringLiteral("Choose Top Priority For Determining Recommendations"), this);
    m_orvik = new QRadioButton(QStringLiteral("Orvik's Selections"), frame);
    m_orvik->setObjectName(QStringLiteral("Option3D1"));
    m_adjusted = new QRadioButton(QStringLiteral("Adjusted Fantasy Points"), frame);
    m_adjusted->setObjectName(QStringLiteral("based_on_afp"));
    m_points = new QRadioButton(QStringLiteral("Fantasy Points"), frame);
    m_points->setObjectName(QStringLiteral("based_on_fp"));
    auto* options = new QHBoxLayout(frame);
    for (QRadioButton* option : {m_orvik, m_adjusted, m_points})
        options->addWidget(option);
    options->addStretch();

    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("SSDataGrid1Caption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFrameShape(QFrame::Panel);
    m_caption->setFrameShadow(QFrame::Raised);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);

    m_list = new QTableWidget(0, int(kColumns.size()), this);
    m_list->setObjectName(QStringLiteral("SSDataGrid1"));
    m_list->setHorizontalHeaderLabels(kColumns);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->verticalHeader()->setVisible(false);
    // Row height is the font height plus 6 pixels, which the fifteen-row minimum height below also
    // uses.
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 6);
    m_list->horizontalHeader()->setStretchLastSection(true);
    // The scroll bar is always shown, so the scroll-bar extent counted in the constructor's
    // minimum width is always used.
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Fifteen rows in view.
    m_list->setMinimumHeight(m_list->horizontalHeader()->sizeHint().height() +
                             15 * m_list->verticalHeader()->defaultSectionSize() + 2 * m_list->frameWidth());

    // Behind the list while it is computed.
    auto* panel = new QLabel(QStringLiteral("Calculating ... Please Wait"), this);
    panel->setObjectName(QStringLiteral("Panel3D1"));
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    // Page 0 is the list and page 1 is the panel; compute() switches between them.
    m_stack = new QStackedWidget(this);
    m_stack->addWidget(m_list);
    m_stack->addWidget(panel);

    auto* selectButton = makeButton(QStringLiteral("Command3D1"), QStringLiteral("&Select"), this);
    auto* exitButton = makeButton(QStringLiteral("Exit_Button"), QStringLiteral("E&xit"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(m_caption);
    layout->addWidget(m_stack, 1);
    layout->addLayout(buttonRow({selectButton, exitButton}));

    connect(selectButton, &QPushButton::clicked, this, &RecommendPickScreen::select);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click on a row acts as pressing Select.
    connect(m_list, &QTableWidget::cellDoubleClicked, selectButton, &QPushButton::click);
    // What another program committed: the list is worked out again for the draft as it is now.
    connect(&room.session, &DraftSession::draftReread, this, [this] {
        // No recomputation happens once the draft is complete or halted, and the list keeps its
        // last rows.
        if (m_room.session.cursor().complete || !m_room.session.cursor().halted.isEmpty())
            return;
        // Runs quietly, so a message from the computation is not shown after another program's
        // commit.
        runCommand(m_room.prompter, m_room.league, [this] { compute(true); });
    });
    mapEnterEscape(this, selectButton, exitButton);
    // Maps each option to the basis that chooseBasis() stores when the user clicks it.
    const std::pair<QRadioButton*, RecommendationBasis> choices[] = {
        {m_points, RecommendationBasis::FantasyPoints},
        {m_adjusted, RecommendationBasis::AdjustedFantasyPoints},
        {m_orvik, RecommendationBasis::ExpectedLoss}};
    for (const auto& [option, basis] : choices)
        connect(option, &QRadioButton::clicked, this, [this, basis] {
            runCommand(m_room.prompter, m_room.league, [this, basis] { chooseBasis(basis); });
        });

    // The list is computed while the screen is still hidden.
    if (m_room.league.recommendationBasis == int(RecommendationBasis::Unset))
        m_room.league.recommendationBasis = int(RecommendationBasis::FantasyPoints);
    // The stored int is cast back to a basis. chooseBasis() writes the same value, checks its
    // option, sets the caption and computes. Because the dialog is not yet visible, the panel is
    // not swapped in on this first pass.
    chooseBasis(RecommendationBasis(m_room.league.recommendationBasis));

    // Wide enough for every column of long names, whichever basis is shown.
    int width = m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * m_list->frameWidth() + 4;
    // fillList() has already fitted every column at this point, so the sum covers the wider of
    // each column's content and its sample.
    for (int column = 0; column < m_list->columnCount(); ++column)
        width += m_list->columnWidth(column);
    m_list->setMinimumWidth(width);
    m_list->setFocus();
    centreOnScreen(this);
}

QString RecommendPickScreen::listCaption() const
{
    return m_caption->text();
}

void RecommendPickScreen::chooseBasis(RecommendationBasis basis)
{
    // The basis is stored in the league first, because compute() reads it back from there.
    m_room.league.recommendationBasis = int(basis);
    // Any basis other than FantasyPoints or AdjustedFantasyPoints checks the Orvik option.
    QRadioButton* option = basis == RecommendationBasis::FantasyPoints           ? m_points
                           : basis == RecommendationBasis::AdjustedFantasyPoints ? m_adjusted
                                                                                 : m_orvik;
    // setChecked does not emit clicked, so this does not call chooseBasis() again through the
    // option's connection.
    option->setChecked(true);
    m_caption->setText(captionOf(basis));
    compute();
}

void RecommendPickScreen::compute(bool quietly)
{
    BusyCursor busy;
    // The panel is shown only when the dialog is on screen. repaint() draws it at once, before the
    // computation blocks the event loop.
    if (isVisible()) {
        m_stack->setCurrentIndex(1);
        m_stack->repaint();
    }
    // Records the slot the list is worked out for, which select() later passes to pickDue.
    m_computedFor = m_room.session.cursor().overallPick;
    m_recommendations =
        Recommendations::compute(RecommendationBasis(m_room.league.recommendationBasis), m_owners.rules(),
                                 m_owners.snapshot(), m_room.session.cursor());
    fillList();
    m_stack->setCurrentIndex(0);
    // A non-empty message is shown after a computation the user asked for, never after a quiet
    // one.
    if (!m_recommendations.message.isEmpty() && !quietly)
        m_room.prompter.inform(m_recommendations.message, kTitle);
}

void RecommendPickScreen::fillList()
{
    m_list->setRowCount(int(m_recommendations.rows.size()));
    for (int row = 0; row < m_recommendations.rows.size(); ++row) {
        const Recommendation& r = m_recommendations.rows.at(row);
        const AvailablePlayer& p = r.player;
        const QStringList cells{QString::number(r.rank),
                                r.playerName(),
                                p.position,
                                p.nflTeam,
                                p.byeWeek.isNull() ? QString() : p.byeWeek.toString(),
                                p.lastName,
                                p.firstName,
                                p.status};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells.at(column));
            // Rank and bye week are right-aligned.
            if (column == 0 || column == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_list->setItem(row, column, item);
        }
    }
    fitColumns();
    // The first row is selected so Select and Enter act on the top recommendation by default.
    if (m_list->rowCount() > 0)
        m_list->selectRow(0);
}

void RecommendPickScreen::fitColumns()
{
    // Room for long names, so that the columns stay put from basis to basis.
    static const QStringList samples{
        QStringLiteral("000"),         QStringLiteral("Houshmandzadeh, Thomas J."),
        QStringLiteral("QB"),          QStringLiteral("WAS"),
        QStringLiteral("00"),          QStringLiteral("Houshmandzadeh"),
        QStringLiteral("Christopher"), QStringLiteral("Questionable")};
    const QFontMetrics metrics = m_list->fontMetrics();
    for (int column = 0; column < m_list->columnCount(); ++column) {
        m_list->resizeColumnToContents(column);
        const int sample = metrics.horizontalAdvance(samples.at(column)) + 16;
        // Each column takes the wider of its content and its sample plus 16 pixels. For example, a
        // short name list still leaves the name column at the long sample's width, so the columns
        // do not shift from basis to basis.
        m_list->setColumnWidth(column, std::max(sample, m_list->columnWidth(column)));
    }
}

void RecommendPickScreen::select()
{
    DraftSession& session = m_room.session;
    // When the draft is complete, a warning is shown and nothing is picked.
    if (session.cursor().complete) {
        m_room.prompter.show({DraftSession::kSelectComplete, QStringLiteral("Error"), Icon::Warning});
        return;
    }
    const int row = m_list->currentRow();
    // Nothing happens when no row is current or the row is past the stored recommendations.
    if (row < 0 || row >= m_recommendations.rows.size())
        return;
    const PickedPlayer player = m_recommendations.rows.at(row).player.picked();
    DraftSession::Result result = DraftSession::Result::Refused;
    {
        BusyCursor busy;
        // For the slot the list was worked out for: if another program has
        // moved the draft on meanwhile, nothing is written and the user is told.
        runCommand(m_room.prompter, m_room.league,
                   [&] { result = session.pickDue(player, 0, {}, m_computedFor); });
    }
    // Only a Done result closes the dialog as accepted; any other result leaves it open on the
    // same list.
    if (result == DraftSession::Result::Done) {
        accept();
        return;
    }
    // Back after the computer owners' picks it hid itself for.
    if (isHidden())
        show();
}

} // namespace vork

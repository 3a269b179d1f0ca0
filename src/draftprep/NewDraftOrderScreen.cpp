/*
 * Offers four kinds of draft order and builds the chosen one. A kind button asks RoundsPrompt for
 * the rounds and the time per pick, and on acceptance build runs through a queued call. Switchback
 * and Sequential go on to FirstRoundOrderDialog, which hides this screen while it is open. Random
 * and Manual are built at once by DraftOrder, a message is shown, and the screen leaves. The Draft
 * Menu button and every finished build run the leave callback.
 */
#include "draftprep/NewDraftOrderScreen.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "base/WorkInProgress.h"
#include "core/RandomSource.h"
#include "draftprep/FirstRoundOrderDialog.h"
#include "draftprep/RoundsPrompt.h"
#include "ui/BusyCursor.h"
#include "ui/WindowRoutines.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vork {

const QString NewDraftOrderScreen::kCreated = QStringLiteral("Draft Order Created");
const QString NewDraftOrderScreen::kManualCreated =
    QStringLiteral("Draft Order Created.  Go to 'View/Modify Draft Order' and enter the fantasy team name "
                   "for each pick.");

namespace {
// The small window on screen while a random order is drawn. It holds the
// rest of the program still: modal, and marked as work in progress.
class PleaseWait : public QDialog
{
public:
    // The window shows itself, centres, repaints and lets pending events run inside the
    // constructor, so its text is on screen before the caller's build starts.
    explicit PleaseWait(QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName(QStringLiteral("RandomOrderStatus"));
        setWindowTitle(QStringLiteral("Creating Random Draft Order"));
        setWindowModality(Qt::ApplicationModal);
        auto* text = new QLabel(QStringLiteral("Please Wait..."), this);
        text->setAlignment(Qt::AlignCenter);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(text);
        setMinimumSize(320, 80);
        show();
        centreOnScreen(this);
        repaint();
        WorkInProgress::letEventsRun();
    }

private:
    // Marks work in progress for as long as the window exists.
    WorkInProgress::Scope m_work;
};
} // namespace

NewDraftOrderScreen::NewDraftOrderScreen(League& league, Prompter& prompter, Clock& clock,
                                         RandomSource& random, std::function<void()> leave, QWidget* parent)
    : ManagedWindow(parent), m_league(league), m_prompter(prompter), m_clock(clock), m_random(random),
      m_leave(std::move(leave))
{
    setObjectName(QStringLiteral("newdraftorder"));
    setWindowTitle(QStringLiteral("New Draft Order"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    disableCloseCommand();

    struct KindButton
    {
        const char* name;
        const char* caption;
        OrderKind kind;
    };
    const KindButton kinds[] = {{"Command3D1", "&Switchback", OrderKind::Switchback},
                                {"Command3D2", "Se&quential", OrderKind::Sequential},
                                {"Command3D4", "&Random", OrderKind::Random},
                                {"Command3D6", "&Manual", OrderKind::Manual}};
    auto* layout = new QVBoxLayout(this);
    for (const KindButton& k : kinds) {
        QPushButton* button = makeButton(QString::fromLatin1(k.name), QString::fromLatin1(k.caption), this);
        button->setMinimumSize(300, 36);
        // Each button captures its own kind by value for chooseKind.
        connect(button, &QPushButton::clicked, this, [this, kind = k.kind] { chooseKind(kind); });
        layout->addWidget(button);
    }
    QPushButton* menu = makeButton(QStringLiteral("Command3D3"), QStringLiteral("&Draft Menu"), this);
    menu->setMinimumSize(300, 36);
    connect(menu, &QPushButton::clicked, this, [this] { m_leave(); });
    layout->addWidget(menu);
    QLabel* status = makeStatusLine(this);
    status->setText(QStringLiteral("Choose the draft order"));
    layout->addWidget(status);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    mapEnterEscape(this, nullptr, menu);
}

void NewDraftOrderScreen::chooseKind(OrderKind kind)
{
    int teams = 0;
    // The team count is read first and handed to the prompt; if the read does not complete, no
    // prompt opens.
    if (!runCommand(m_prompter, m_league, [&] { teams = DraftOrder(m_league.database()).teamCount(); }))
        return;
    auto* prompt = new RoundsPrompt(m_prompter, teams, this);
    prompt->setAttribute(Qt::WA_DeleteOnClose);
    // Cancel leaves this screen as it was. The build runs once the prompt
    // has finished closing: it shows boxes of its own and may close this
    // screen, the prompt's parent.
    connect(prompt, &QDialog::accepted, this, [this, kind, prompt] {
        // The values are read while the prompt still exists and copied into the queued call, since
        // the prompt deletes itself when it closes.
        const int rounds = prompt->rounds();
        const int timePerPick = prompt->timePerPick();
        QMetaObject::invokeMethod(
            this, [this, kind, rounds, timePerPick] { build(kind, rounds, timePerPick); },
            Qt::QueuedConnection);
    });
    prompt->open();
}

void NewDraftOrderScreen::build(OrderKind kind, int rounds, int timePerPick)
{
    if (kind == OrderKind::Switchback || kind == OrderKind::Sequential)
        askFirstRound(kind, rounds, timePerPick);
    else
        buildAtOnce(kind, rounds, timePerPick);
}

void NewDraftOrderScreen::askFirstRound(OrderKind kind, int rounds, int timePerPick)
{
    auto* dialog = new FirstRoundOrderDialog(m_league, m_prompter, m_random, kind, rounds, timePerPick, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // A dialog that fails to begin was never shown, so deleteLater frees it instead of a close;
    // this screen stays visible.
    if (!dialog->begin()) {
        dialog->deleteLater();
        return;
    }
    // Queued: leaving closes this screen, the dialog's parent.
    connect(
        dialog, &QDialog::accepted, this, [this] { m_leave(); }, Qt::QueuedConnection);
    // Cancel comes back here.
    connect(dialog, &QDialog::rejected, this, &QWidget::show);
    dialog->show();
    hide();
}

void NewDraftOrderScreen::buildAtOnce(OrderKind kind, int rounds, int timePerPick)
{
    BusyCursor busy;
    const bool built = runCommand(m_prompter, m_league, [&] {
        DraftOrder order(m_league.database());
        if (kind == OrderKind::Random) {
            // Only a random order shows the wait window and seeds the random source from the
            // clock; the window goes when the branch ends, after the build.
            const PleaseWait wait(this);
            seedFromClock(m_random, m_clock);
            order.build(kind, rounds, timePerPick, m_random);
        } else {
            order.build(kind, rounds, timePerPick, m_random);
        }
    });
    // A failed build shows no message and stays on this screen.
    if (!built)
        return;
    // A manual order gets the message that sends the user to enter each pick's team; every other
    // kind gets the plain one.
    m_prompter.show({kind == OrderKind::Manual ? kManualCreated : kCreated, QStringLiteral("Draft Order"),
                     Icon::Information});
    m_leave();
}

} // namespace vork

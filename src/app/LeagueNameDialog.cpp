/*
 * Asks for a new league name and, when more than one master database is installed, the season to
 * copy, then hands both to LeagueCreator and acts on its outcome. Typing drops forbidden
 * characters at once, focusing the name box selects its text, and the advice text follows the
 * chosen season. onOk() runs the whole creation under a busy cursor and closes the dialog only on
 * Created or Abandoned.
 */
#include "app/LeagueNameDialog.h"

#include "app/Masters.h"
#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "ui/BusyCursor.h"
#include "ui/WindowRoutines.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vork {

LeagueNameDialog::LeagueNameDialog(League& league, Prompter& prompter, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_league(league), m_prompter(prompter)
{
    setObjectName(QStringLiteral("LeagueName"));
    setWindowTitle(QStringLiteral("Enter League Name"));
    setModal(true);

    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("Label1"));
    m_text->setWordWrap(true);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("League_name"));
    m_name->installEventFilter(this);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("Command3D2"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command3D1"));
    cancel->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_name);
    const QList<Masters::Master> masters = Masters::installed(league.installPath);
    // Masters come newest first; with none installed, the current year fills the example in the
    // advice.
    m_newest = masters.isEmpty() ? QDate::currentDate().year() : masters.first().season;
    // With one master or none, no season box is made and chosenSeason() gives 0, the newest.
    if (masters.size() > 1) {
        m_season = new QComboBox(this);
        m_season->setObjectName(QStringLiteral("cboSeason"));
        for (const Masters::Master& master : masters)
            m_season->addItem(QString::number(master.season), master.season);
        m_season->setCurrentIndex(0); // the newest
        auto* label = new QLabel(QStringLiteral("&Season:"), this);
        label->setBuddy(m_season);
        auto* row = new QHBoxLayout;
        row->addWidget(label);
        row->addWidget(m_season);
        row->addStretch();
        layout->addLayout(row);
        connect(m_season, &QComboBox::currentIndexChanged, this, &LeagueNameDialog::showAdvice);
        // Tab goes from the name to the season, then to the buttons.
        setTabOrder(m_name, m_season);
        setTabOrder(m_season, ok);
    }
    QHBoxLayout* buttons = buttonRow({ok, cancel});
    layout->addLayout(buttons);
    // A fixed size constraint with a fixed label width lets the wrapped advice text decide the
    // dialog's height.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_text->setFixedWidth(380);
    showAdvice();

    connect(m_name, &QLineEdit::textEdited, this, &LeagueNameDialog::onTextEdited);
    connect(ok, &QPushButton::clicked, this, &LeagueNameDialog::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void LeagueNameDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred after the base show, when the dialog has its final size.
    centreOnScreen(this);
    m_name->setFocus();
}

bool LeagueNameDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_name && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_name, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void LeagueNameDialog::onTextEdited(const QString& text)
{
    // Characters a file name cannot hold are dropped as they are typed or pasted.
    const QString clean = LeagueCreator::withoutForbiddenCharacters(text);
    if (clean == text)
        return;
    // The cursor moves back by the number of dropped characters. Typing ':' at "ab|c" gives "ab:c"
    // with the cursor at 3; that is cleaned to "abc" with the cursor at 2.
    const int cursor = m_name->cursorPosition() - static_cast<int>(text.size() - clean.size());
    m_name->setText(clean);
    m_name->setCursorPosition(qMax(0, cursor));
}

int LeagueNameDialog::chosenSeason() const
{
    return m_season ? m_season->currentData().toInt() : 0;
}

void LeagueNameDialog::showAdvice()
{
    const int season = chosenSeason();
    m_text->setText(
        QStringLiteral("Enter a name for the new league database.  We recommend using your league "
                       "name with the year (for example, Vegas%1).  This database will hold "
                       "all your league info.")
            .arg(season ? season : m_newest));
}

void LeagueNameDialog::onOk()
{
    LeagueCreator::Outcome outcome;
    {
        // The busy cursor ends before the switch, so the dialog closes or refocuses with the
        // normal cursor.
        BusyCursor busy;
        const LeagueCreator creator(m_league.installPath, chosenSeason());
        outcome = creator.createInteractively(m_name->text(), m_prompter, [this](const DbError& error) {
            commonErrorHandler(m_prompter, m_league, error);
        });
    }
    switch (outcome) {
    case LeagueCreator::Outcome::Created:
        accept();
        break;
    case LeagueCreator::Outcome::Abandoned:
        reject();
        break;
    // A refused name gets focus with its text selected for retyping.
    case LeagueCreator::Outcome::Refused:
        m_name->setFocus();
        m_name->selectAll();
        break;
    case LeagueCreator::Outcome::Declined:
    case LeagueCreator::Outcome::Failed:
        break;
    }
}

} // namespace vork

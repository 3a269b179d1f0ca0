/*
 * Lets the user pick a folder and type a file name, then writes the draft results there through
 * DraftResultsExport. The FolderTree supplies the folder, echoed beneath it; Export joins it with
 * the trimmed name, writes under a busy cursor, and on success reports the path and leaves, while
 * Cancel leaves at once. Leaving closes the window and then calls the callback given at
 * construction.
 */
#include "reports/ExportDraftResultsScreen.h"

#include "base/League.h"
#include "base/Prompter.h"
#include "db/DbError.h"
#include "reports/DraftResultsExport.h"
#include "ui/BusyCursor.h"
#include "ui/FolderTree.h"
#include "ui/WindowRoutines.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vork {

ExportDraftResultsScreen::ExportDraftResultsScreen(League& league, Prompter& prompter,
                                                   std::function<void()> leave)
    : m_league(league), m_prompter(prompter), m_leave(std::move(leave))
{
    setObjectName(QStringLiteral("ExportDraftResults"));
    setWindowTitle(QStringLiteral("Export Draft Results"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    disableCloseCommand();

    m_folders = new FolderTree(this);
    m_folders->setObjectName(QStringLiteral("ssDir1"));
    m_folders->setMinimumSize(420, 320);
    auto* saveIn = new QLabel(QStringLiteral("Save &in:"), this);
    saveIn->setBuddy(m_folders);
    auto* chosen = new QLabel(this);
    chosen->setObjectName(QStringLiteral("folder"));
    // Plain text, so a folder name holding markup characters shows as it is.
    chosen->setTextFormat(Qt::PlainText);
    connect(m_folders, &FolderTree::folderChanged, chosen, &QLabel::setText);
    m_fileName = new QLineEdit(this);
    m_fileName->setObjectName(QStringLiteral("txtFileName"));
    auto* fileName = new QLabel(QStringLiteral("File &name:"), this);
    fileName->setBuddy(m_fileName);
    m_export = makeButton(QStringLiteral("SSCommand1"), QStringLiteral("&Export"), this);
    m_cancel = makeButton(QStringLiteral("SSCommand2"), QStringLiteral("&Cancel"), this);
    connect(m_export, &QPushButton::clicked, this, &ExportDraftResultsScreen::exportResults);
    connect(m_cancel, &QPushButton::clicked, this, &ExportDraftResultsScreen::leave);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(saveIn);
    layout->addWidget(m_folders, 1);
    layout->addWidget(chosen);
    layout->addWidget(fileName);
    layout->addWidget(m_fileName);
    layout->addSpacing(6);
    layout->addLayout(buttonRow({m_export, m_cancel}));
    setTabOrder(m_folders, m_fileName);
    setTabOrder(m_fileName, m_export);
    setTabOrder(m_export, m_cancel);
    mapEnterEscape(this, m_export, m_cancel);

    // The league's own folder to begin with.
    m_folders->setFolder(league.installPath);
    m_fileName->setFocus();
    centreOnScreen(this);
}

bool ExportDraftResultsScreen::exportResults()
{
    // Trimmed, so a name of only spaces counts as empty and nothing is written.
    const QString name = m_fileName->text().trimmed();
    if (name.isEmpty()) {
        m_prompter.warn(QStringLiteral("Please enter a filename"));
        m_fileName->setFocus();
        return false;
    }
    const QString path = DraftResultsExport::pathIn(m_folders->folder(), name);
    try {
        // The busy cursor lives only inside the try block, so it is gone before either message
        // appears.
        BusyCursor busy;
        DraftResultsExport::write(m_league.database(), m_league.season(), path);
    } catch (const DbError& e) {
        // The screen stays, for another folder or name.
        m_prompter.warn(
            QStringLiteral("The draft results could not be written to %1:\n%2").arg(path, e.description()),
            QStringLiteral("Export Draft Results"));
        m_fileName->setFocus();
        return false;
    }
    m_prompter.inform(QStringLiteral("File ") + path + QStringLiteral(" Created"),
                      QStringLiteral("Export Draft Results"), Icon::Information);
    // Reached only after a successful write; a failure returns above and keeps the screen open.
    leave();
    return true;
}

void ExportDraftResultsScreen::leave()
{
    // The callback is copied before the window is closed, so the call afterwards does not rely on
    // this object's member.
    const std::function<void()> back = m_leave;
    closeByProgram();
    if (back)
        back();
}

} // namespace vork

/*
 * Shows a league's comment text in a modal, read-only dialog whose only button, Exit, accepts it.
 * showFor fetches the text with ProjectionMerge::leagueComment from the league's database and
 * blocks in exec until the dialog is closed.
 */
#include "exchange/CommentsDialog.h"

#include "base/League.h"
#include "exchange/ProjectionMerge.h"
#include "ui/WindowRoutines.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vork {

// CustomizeWindowHint with only WindowTitleHint keeps a title bar but drops the default window
// buttons, so Exit (mapped to Enter and Escape as well) closes it.
CommentsDialog::CommentsDialog(const QString& comment, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Comments"));
    setWindowTitle(QStringLiteral("Comments"));
    setModal(true);
    auto* text = new QPlainTextEdit(comment, this);
    text->setObjectName(QStringLiteral("Text1"));
    text->setReadOnly(true);
    text->setMinimumSize(520, 320);
    auto* exit = makeButton(QStringLiteral("Command1"), QStringLiteral("E&xit"), this);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text, 1);
    layout->addLayout(buttonRow({exit}));
    mapEnterEscape(this, exit, exit);
    exit->setFocus();
    centreOnScreen(this);
}

void CommentsDialog::showFor(League& league, QWidget* parent)
{
    CommentsDialog dialog(ProjectionMerge::leagueComment(league.database()), parent);
    dialog.exec();
}

} // namespace vork

#pragma once

#include <QDialog>

namespace vork {

struct League;

// "Comments": the vendor's comments that came with the last projection
// update, read-only, left by "E&xit".
class CommentsDialog : public QDialog
{
    Q_OBJECT

public:
    CommentsDialog(const QString& comment, QWidget* parent = nullptr);

    // Shows the open league's comments, modal.
    static void showFor(League& league, QWidget* parent);
};

} // namespace vork

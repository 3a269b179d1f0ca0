#pragma once

#include <QTreeView>

class QFileSystemModel;

namespace vork {

// The folders of this machine as one tree, from the root of its file
// systems (the home folder among them), in place of a drive list over a
// folder list. Folders only; the chosen one is the current item.
class FolderTree : public QTreeView
{
    Q_OBJECT

public:
    explicit FolderTree(QWidget* parent = nullptr);

    // The chosen folder, without a trailing separator (but "/").
    QString folder() const;
    // Chooses `path` (opened down to it and scrolled into view); a folder
    // that does not exist leaves the choice as it was.
    void setFolder(const QString& path);

signals:
    void folderChanged(const QString& folder);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void revealWanted();

    QFileSystemModel* m_model;
    QString m_wanted; // the folder chosen before its parents were read
};

} // namespace vork

#include "ui/FolderTree.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTimer>

namespace vork {

FolderTree::FolderTree(QWidget* parent) : QTreeView(parent), m_model(new QFileSystemModel(this))
{
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setReadOnly(true);
    m_model->setRootPath(QDir::rootPath());
    setModel(m_model);
    // The name alone: size, type and date say nothing of a folder here.
    for (int column = 1; column < m_model->columnCount(); ++column)
        hideColumn(column);
    header()->hide();
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Folders are read in the background: the chosen one is brought into
    // view again once the folders above it are there.
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        if (!m_wanted.isEmpty() && m_wanted.startsWith(loaded))
            revealWanted();
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { emit folderChanged(folder()); });
}

void FolderTree::revealWanted()
{
    const QModelIndex wanted = m_model->index(m_wanted);
    if (!wanted.isValid())
        return;
    for (QModelIndex above = wanted.parent(); above.isValid(); above = above.parent())
        expand(above);
    setCurrentIndex(wanted);
    scrollTo(wanted, QAbstractItemView::PositionAtCenter);
}

void FolderTree::showEvent(QShowEvent* event)
{
    QTreeView::showEvent(event);
    // Scrolling means nothing until the view has laid out its rows.
    if (!m_wanted.isEmpty())
        QTimer::singleShot(300, this, &FolderTree::revealWanted);
}

QString FolderTree::folder() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return {};
    return QDir::cleanPath(m_model->filePath(current));
}

void FolderTree::setFolder(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return;
    const QModelIndex index = m_model->index(info.absoluteFilePath());
    if (!index.isValid())
        return;
    m_wanted = QDir::cleanPath(info.absoluteFilePath());
    setCurrentIndex(index);
    expand(index);
    scrollTo(index, QAbstractItemView::PositionAtCenter);
}

} // namespace vork

#pragma once

#include <memory>
#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QTabWidget;

namespace vork {

class ProjectionImport;
class Prompter;
struct League;

// "Import Projections": a CSV or TSV file into the league's season (as
// projections) or an earlier season (as statistics). Page one maps the
// file's columns, page two previews what becomes of each row; "&Import"
// writes, "&Cancel" (Escape) writes nothing.
class ImportStudio : public QDialog
{
    Q_OBJECT

public:
    // `import` has read its file.
    ImportStudio(League& league, Prompter& prompter, std::unique_ptr<ProjectionImport> import,
                 QWidget* parent = nullptr);
    ~ImportStudio() override;

    ProjectionImport& import() { return *m_import; }

private:
    QWidget* buildMappingPage();
    QWidget* buildPreviewPage();
    void showMapping();
    void showPreview();
    void fillPreview();
    void importRows();
    QTableWidget* addPreviewTab(const QString& objectName);

    League& m_league;
    Prompter& m_prompter;
    std::unique_ptr<ProjectionImport> m_import;
    QStackedWidget* m_pages;
    QComboBox* m_season;
    QTableWidget* m_columns;
    QList<QComboBox*> m_targets;
    QLabel* m_counts;
    QTabWidget* m_tabs;
    QList<QTableWidget*> m_lists;
    QPushButton* m_next;
    QPushButton* m_back;
    QPushButton* m_importButton;
    QPushButton* m_cancel;
    bool m_busy = false;
};

// Opens the studio on a file for the open league: a file that is no table,
// or that cannot be read, is reported and nothing opens.
void openImportStudio(League& league, Prompter& prompter, QWidget* parent, const QString& path);

} // namespace vork

#pragma once

#include "reports/ReportRun.h"

#include <memory>
#include <QList>
#include <QMainWindow>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrintPreviewWidget;
class QPrinter;
class QTreeWidget;
class QTreeWidgetItem;

namespace vork {

class Prompter;

// A report on screen as it prints: its pages, painted by the same code as on
// paper, on a grey desk; the group tree (when asked for) to jump to a group,
// a search, page and zoom controls, print setup and print. A top-level window
// of its own with the title as caption; it deletes itself when closed.
class ReportPreviewWindow : public QMainWindow
{
    Q_OBJECT

public:
    // `printer` is the program-wide one that print setup changes and Print
    // prints on; `prompter` outlives the window.
    ReportPreviewWindow(const ReportContent& content, bool groupTree, QPrinter& printer, Prompter& prompter);
    ~ReportPreviewWindow() override;

    // Pages counted from 1, as the window shows them.
    int pageCount() const;
    int currentPage() const;
    void goToPage(int page);
    // The next line holding `text` (any case) after the last one found, from
    // the top again past the end; false when no line holds it.
    bool findNext(const QString& text);

    // Every preview window still open closes (the program ends).
    static void closeAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar();
    void buildGroupTree();
    void paintPreview(QPrinter* printer);
    void updatePageLabel();
    void applyZoomText();
    void zoomBy(double factor);
    void showPageAgain(int page);
    void groupChosen(QTreeWidgetItem* item);
    void findFromBox();
    void printSetup();
    void print();

    ReportContent m_content;
    QPrinter& m_programPrinter;
    Prompter& m_prompter;
    std::unique_ptr<QPrinter> m_printer; // the preview's own, laid out as the program's
    QPrintPreviewWidget* m_preview = nullptr;
    QTreeWidget* m_tree = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoom = nullptr;
    QList<int> m_linePages;
    int m_pages = 0;
    int m_found = -1;
    bool m_autoZoom = true;
    int m_keepPage = 1;
    bool m_fitting = true; // until the first fit, and while one is due
};

} // namespace vork

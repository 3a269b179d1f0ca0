/*
 * Shows a report's pages in a top-level window built on a Qt print preview widget, with page
 * arrows, zoom, text search, printing and, optionally, a tree of group headings. The preview
 * paints into its own high-resolution printer, which copies the program printer's page layout.
 * Each repaint calls ReportOutput::paintPages, which also fills m_linePages; the group tree and
 * the search use that list to turn a line index into a page. When the preview or its inner
 * graphics view is resized, a deferred refit runs and then returns to the page held in m_keepPage.
 * While it runs, m_fitting stops scroll-driven label updates from overwriting that page. Each
 * window adds itself to a shared list so that closeAll can reach every open preview.
 */
#include "reports/ReportPreviewWindow.h"

#include "base/Prompter.h"
#include "reports/ReportDestinations.h"
#include "reports/ReportError.h"
#include "reports/ReportOutput.h"
#include "ui/BusyCursor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

namespace vork {

namespace {

// Shared by all preview windows; each window adds itself in its constructor and removes itself in
// its destructor, and QPointer entries read as null once their window is gone.
QList<QPointer<ReportPreviewWindow>>& openWindows()
{
    static QList<QPointer<ReportPreviewWindow>> windows;
    return windows;
}

// The tree item data role that holds the index of a group heading in m_content.lines.
constexpr int kLineRole = Qt::UserRole;
// The percentages listed in the zoom box; applyZoomText also accepts any typed value from 10 to
// 800.
const QList<int> kZoomSteps = {50, 75, 100, 125, 150, 200, 300};
// The factor applied on each zoom in, and divided out on each zoom out: 100% becomes 125%, then
// about 156%.
constexpr double kZoomStep = 1.25;
// Until the user picks a zoom the pages fit the width, but no larger than
// this: wider pages on a big screen only make type too large to scan.
constexpr double kMostAutoZoom = 1.25;

// A line matches when its text or any one of its cells contains the search text, ignoring case.
bool lineHolds(const ReportLine& line, const QString& text)
{
    if (line.text.contains(text, Qt::CaseInsensitive))
        return true;
    for (const QString& cell : line.cells) {
        if (cell.contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

ReportPreviewWindow::ReportPreviewWindow(const ReportContent& content, bool groupTree, QPrinter& printer,
                                         Prompter& prompter)
    : QMainWindow(nullptr), m_content(content), m_programPrinter(printer), m_prompter(prompter),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("ReportPreviewWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(content.title);
    // Only the layout is copied at this point; printSetup copies it again after the user changes
    // the program printer.
    m_printer->setPageLayout(printer.pageLayout());

    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_preview->setZoomMode(QPrintPreviewWidget::FitToWidth);
    // The widget calls paintPreview every time it renders, including after each updatePreview.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &ReportPreviewWindow::paintPreview);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &ReportPreviewWindow::updatePageLabel);

    buildToolBar();
    // The tree keeps its width while the preview takes all extra space (stretch 0 against 1),
    // starting at 240 and 1000 pixels.
    if (groupTree) {
        auto* splitter = new QSplitter(Qt::Horizontal, this);
        buildGroupTree();
        splitter->addWidget(m_tree);
        splitter->addWidget(m_preview);
        splitter->setStretchFactor(0, 0);
        splitter->setStretchFactor(1, 1);
        splitter->setSizes({240, 1000});
        setCentralWidget(splitter);
    } else {
        setCentralWidget(m_preview);
    }
    // The preview and the view inside it (which resizes again as its scroll
    // bars come and go) both fit the pages anew.
    m_preview->installEventFilter(this);
    // If no inner view is found, only the preview widget itself is watched for resizes.
    if (auto* view = m_preview->findChild<QGraphicsView*>())
        view->installEventFilter(this);

    // Window-wide keys, whichever control has the focus.
    const auto key = [this](const QKeySequence& sequence, const std::function<void()>& run) {
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, run);
    };
    key(Qt::Key_Escape, [this] { close(); });
    // goToPage clamps its argument, so Page Up on page 1 stays on page 1.
    key(Qt::Key_PageUp, [this] { goToPage(currentPage() - 1); });
    key(Qt::Key_PageDown, [this] { goToPage(currentPage() + 1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { goToPage(1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { goToPage(pageCount()); });
    key(QKeySequence::Find, [this] {
        m_search->setFocus(Qt::ShortcutFocusReason);
        m_search->selectAll();
    });
    key(QKeySequence::FindNext, [this] { findFromBox(); });
    key(QKeySequence::Print, [this] { print(); });
    key(QKeySequence::ZoomIn, [this] { zoomBy(kZoomStep); });
    key(QKeySequence::ZoomOut, [this] { zoomBy(1 / kZoomStep); });

    setGeometry(10, 40, 620, 430);
    // With WA_DeleteOnClose set, closing the window destroys it, and the destructor then takes it
    // out of this list.
    openWindows() << this;
}

ReportPreviewWindow::~ReportPreviewWindow()
{
    openWindows().removeAll(this);
}

void ReportPreviewWindow::closeAll()
{
    // Loops over a copy, so windows leaving the shared list as they close cannot disturb the
    // iteration.
    const auto windows = openWindows();
    for (const QPointer<ReportPreviewWindow>& window : windows) {
        if (window)
            window->close();
    }
}

void ReportPreviewWindow::buildToolBar()
{
    QToolBar* bar = addToolBar(QStringLiteral("Preview"));
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const auto action = [&](const char* name, const QString& text, const QString& tip,
                            const std::function<void()>& run) {
        QAction* act = bar->addAction(text);
        act->setObjectName(QString::fromLatin1(name));
        act->setToolTip(tip);
        connect(act, &QAction::triggered, this, run);
        return act;
    };
    // The page buttons as arrows around "Page N of M".
    const auto arrow = [&](const char* name, QStyle::StandardPixmap icon, const QString& tip,
                           const std::function<void()>& run) {
        QAction* act = action(name, QString(), tip, run);
        act->setIcon(style()->standardIcon(icon));
    };
    arrow("firstPage", QStyle::SP_MediaSkipBackward, QStringLiteral("First page (Ctrl+Home)"),
          [this] { goToPage(1); });
    arrow("previousPage", QStyle::SP_MediaSeekBackward, QStringLiteral("Previous page (Page Up)"),
          [this] { goToPage(currentPage() - 1); });
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    m_pageLabel->setAlignment(Qt::AlignCenter);
    // Sized to fit three-digit page counts, so the toolbar does not shift as the label text
    // changes.
    m_pageLabel->setMinimumWidth(
        m_pageLabel->fontMetrics().horizontalAdvance(QStringLiteral("Page 000 of 000")) + 12);
    bar->addWidget(m_pageLabel);
    arrow("nextPage", QStyle::SP_MediaSeekForward, QStringLiteral("Next page (Page Down)"),
          [this] { goToPage(currentPage() + 1); });
    arrow("lastPage", QStyle::SP_MediaSkipForward, QStringLiteral("Last page (Ctrl+End)"),
          [this] { goToPage(pageCount()); });
    bar->addSeparator();
    // Choosing a fit by hand turns auto zoom off, so later resizes no longer refit the width.
    action("fitWidth", QStringLiteral("Fit Width"), QStringLiteral("Pages as wide as the window"), [this] {
        m_autoZoom = false;
        m_preview->fitToWidth();
    });
    action("fitPage", QStringLiteral("Whole Page"), QStringLiteral("A whole page in the window"), [this] {
        m_autoZoom = false;
        m_preview->fitInView();
    });
    action("zoomOut", QStringLiteral("-"), QStringLiteral("Smaller (Ctrl+-)"),
           [this] { zoomBy(1 / kZoomStep); });
    m_zoom = new QComboBox(bar);
    m_zoom->setObjectName(QStringLiteral("zoom"));
    m_zoom->setEditable(true);
    // Typed values are never added to the list; the textActivated signal applies them through
    // applyZoomText.
    m_zoom->setInsertPolicy(QComboBox::NoInsert);
    m_zoom->setToolTip(QStringLiteral("Zoom"));
    for (int percent : kZoomSteps)
        m_zoom->addItem(QStringLiteral("%1%").arg(percent));
    m_zoom->setMinimumContentsLength(5);
    connect(m_zoom, &QComboBox::textActivated, this, &ReportPreviewWindow::applyZoomText);
    bar->addWidget(m_zoom);
    action("zoomIn", QStringLiteral("+"), QStringLiteral("Larger (Ctrl++)"), [this] { zoomBy(kZoomStep); });
    bar->addSeparator();
    m_search = new QLineEdit(bar);
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setPlaceholderText(QStringLiteral("Search (Ctrl+F)"));
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumWidth(m_search->fontMetrics().averageCharWidth() * 22);
    m_search->setMaximumWidth(m_search->fontMetrics().averageCharWidth() * 36);
    connect(m_search, &QLineEdit::returnPressed, this, &ReportPreviewWindow::findFromBox);
    bar->addWidget(m_search);
    action("findNext", QStringLiteral("Find Next"), QStringLiteral("The next line holding the text (F3)"),
           [this] { findFromBox(); });
    bar->addSeparator();
    action("printSetup", QStringLiteral("Print Setup..."), QStringLiteral("Paper, orientation and margins"),
           [this] { printSetup(); });
    action("print", QStringLiteral("Print..."), QStringLiteral("Print the report (Ctrl+P)"),
           [this] { print(); });
    bar->addSeparator();
    action("close", QStringLiteral("Close"), QStringLiteral("Close the preview (Esc)"), [this] { close(); });
}

// Only GroupHeader lines become items. Level 0 headings go at the top, and every deeper heading
// goes under the most recent level 0 item; a deeper heading that comes before any level 0 goes at
// the top. For example, levels 0,1,2,0,1 give two top items holding two children and one child.
void ReportPreviewWindow::buildGroupTree()
{
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("groupTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QTreeWidgetItem* outer = nullptr;
    for (int i = 0; i < m_content.lines.size(); ++i) {
        const ReportLine& line = m_content.lines[i];
        if (line.kind != ReportLine::GroupHeader)
            continue;
        auto* item = line.level == 0 || !outer ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(outer);
        item->setText(0, line.text.trimmed());
        item->setData(0, kLineRole, i);
        if (line.level == 0)
            outer = item;
    }
    connect(m_tree, &QTreeWidget::itemClicked, this, &ReportPreviewWindow::groupChosen);
    // Both a click and activation (Enter or double-click, depending on the platform) jump to the
    // group.
    connect(m_tree, &QTreeWidget::itemActivated, this, &ReportPreviewWindow::groupChosen);
}

void ReportPreviewWindow::paintPreview(QPrinter* printer)
{
    try {
        // m_found is passed as the line to mark. If a ReportError is thrown, m_pages keeps its
        // earlier value and the prompter shows the failure.
        m_pages = ReportOutput::paintPages(m_content, *printer, &m_linePages, m_found);
    } catch (const ReportError& error) {
        ReportDestinations::showFailure(m_prompter, error);
    }
}

int ReportPreviewWindow::pageCount() const
{
    // Uses the widget's own count when it has one and falls back to the count from the last paint
    // while the widget reports 0.
    return m_preview->pageCount() > 0 ? m_preview->pageCount() : m_pages;
}

int ReportPreviewWindow::currentPage() const
{
    return m_preview->currentPage();
}

void ReportPreviewWindow::goToPage(int page)
{
    // With 5 pages, 7 becomes 5 and 0 becomes 1; with no pages the range is 1..1.
    m_keepPage = std::clamp(page, 1, std::max(1, pageCount()));
    m_preview->setCurrentPage(m_keepPage);
    updatePageLabel();
}

void ReportPreviewWindow::updatePageLabel()
{
    // During a refit, page changes come from the view rescrolling rather than from the user, so
    // the kept page is left alone.
    if (!m_fitting)
        m_keepPage = currentPage();
    m_pageLabel->setText(QStringLiteral("Page %1 of %2").arg(currentPage()).arg(pageCount()));
    // Leaves the zoom box untouched while the user is typing in it.
    if (!m_zoom->hasFocus())
        m_zoom->setEditText(QStringLiteral("%1%").arg(qRound(m_preview->zoomFactor() * 100)));
}

bool ReportPreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_preview || qobject_cast<QGraphicsView*>(watched)) && event->type() == QEvent::Resize) {
        // The view fits itself to its new size after this event and its
        // scrolling then says nothing of the page the user was on: that
        // stays the one shown before (or gone to since).
        m_fitting = true;
        // Runs after the resize has been handled, so the fit uses the new size. For example, if
        // fitting the width gives a zoom of 1.6, auto zoom caps it at 1.25.
        QTimer::singleShot(0, this, [this] {
            if (m_autoZoom) {
                m_preview->fitToWidth();
                if (m_preview->zoomFactor() > kMostAutoZoom)
                    m_preview->setZoomFactor(kMostAutoZoom);
            }
            showPageAgain(m_keepPage);
            m_fitting = false;
        });
    }
    // The event is never swallowed; the base class still gets it.
    return QMainWindow::eventFilter(watched, event);
}

void ReportPreviewWindow::showPageAgain(int page)
{
    // The preview scrolls only when its page number changes, so the view
    // goes to the page's top itself: pages lie top to bottom in its scene.
    auto* view = m_preview->findChild<QGraphicsView*>();
    if (view && view->scene() && page >= 1) {
        QList<QGraphicsItem*> pages;
        // Top-level scene items are taken as the pages and sorted by their vertical position, so
        // item n-1 is page n.
        for (QGraphicsItem* item : view->scene()->items()) {
            if (!item->parentItem())
                pages << item;
        }
        std::sort(pages.begin(), pages.end(),
                  [](const QGraphicsItem* a, const QGraphicsItem* b) { return a->pos().y() < b->pos().y(); });
        // A page number beyond the items found does not scroll the view, but the label is still
        // refreshed.
        if (page <= pages.size()) {
            const QPointF top = view->transform().map(pages[page - 1]->pos());
            // The page's scene position is mapped through the view transform into scroll
            // coordinates, then placed 10 pixels below the top of the view to leave a small
            // margin.
            view->verticalScrollBar()->setValue(int(top.y()) - 10);
        }
    }
    updatePageLabel();
}

void ReportPreviewWindow::zoomBy(double factor)
{
    m_autoZoom = false;
    // Limits the zoom to 10%–800%, the same range applyZoomText accepts.
    m_preview->setZoomFactor(std::clamp(m_preview->zoomFactor() * factor, 0.1, 8.0));
    updatePageLabel();
}

void ReportPreviewWindow::applyZoomText()
{
    QString text = m_zoom->currentText().trimmed();
    text.remove(QLatin1Char('%'));
    bool ok = false;
    // "150%" becomes "150", which gives a zoom factor of 1.5; text that is not a number, or lies
    // outside 10–800, beeps and leaves the zoom unchanged.
    const double percent = text.toDouble(&ok);
    if (ok && percent >= 10 && percent <= 800) {
        m_autoZoom = false;
        m_preview->setZoomFactor(percent / 100);
    } else
        QApplication::beep();
    updatePageLabel();
}

void ReportPreviewWindow::groupChosen(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const int line = item->data(0, kLineRole).toInt();
    // Ignored when the line has no recorded page, for example before the first paint; page indexes
    // start at 0, so 1 is added.
    if (line >= 0 && line < m_linePages.size())
        goToPage(m_linePages[line] + 1);
}

bool ReportPreviewWindow::findNext(const QString& text)
{
    if (text.isEmpty())
        return false;
    const qsizetype n = m_content.lines.size();
    for (qsizetype step = 1; step <= n; ++step) {
        const int i = int((m_found + step + n) % n);
        if (!lineHolds(m_content.lines[i], text))
            continue;
        m_found = i;
        // Painted again so that the line found stands out.
        const int page = currentPage();
        m_preview->updatePreview();
        if (i < m_linePages.size() && m_linePages[i] + 1 != page)
            goToPage(m_linePages[i] + 1);
        else
            showPageAgain(page);
        statusBar()->clearMessage();
        return true;
    }
    statusBar()->showMessage(QStringLiteral("\"%1\" was not found in the report.").arg(text));
    return false;
}

void ReportPreviewWindow::findFromBox()
{
    // An empty box moves the focus to the box instead of searching.
    if (m_search->text().isEmpty()) {
        m_search->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    if (!findNext(m_search->text()))
        QApplication::beep();
}

void ReportPreviewWindow::printSetup()
{
    // The dialog edits the program printer itself. The result is copied into the preview printer
    // and repainted; cancelling changes nothing.
    QPageSetupDialog dialog(&m_programPrinter, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_printer->setPageLayout(m_programPrinter.pageLayout());
    m_preview->updatePreview();
    updatePageLabel();
}

void ReportPreviewWindow::print()
{
    QPrintDialog dialog(&m_programPrinter, this);
    // Every page prints: the pages are not a range one picks from here.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        BusyCursor busy;
        // Prints every page to the program printer rather than the preview printer, with the busy
        // cursor shown only while painting. A ReportError is shown through the prompter.
        ReportOutput::paintPages(m_content, m_programPrinter);
    } catch (const ReportError& error) {
        ReportDestinations::showFailure(m_prompter, error);
    }
}

} // namespace vork

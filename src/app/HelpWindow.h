#pragma once

#include <QWidget>

class QTextBrowser;

namespace vork {

// The program's help: HTML pages in the install folder's help folder. One
// window, opened at a readable size that the user's resizing then replaces;
// Escape closes it.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    // Shows the page (e.g. "scoring.html#exact") in the one help window.
    static HelpWindow* showPage(const QString& installPath, const QString& page);
    QString currentPage() const;
    QString shownText() const;

    static QSize defaultSize() { return {800, 600}; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit HelpWindow(const QString& helpFolder);
    void rememberSize() const;

    QTextBrowser* m_browser;
};

} // namespace vork

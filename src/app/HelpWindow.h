#pragma once

#include <QWidget>

class QTextBrowser;

namespace vork {

// The program's help: HTML pages in the install folder's help folder.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    // Shows the page (e.g. "scoring.html#exact") in the one help window.
    static HelpWindow* showPage(const QString& installPath, const QString& page);
    QString currentPage() const;

private:
    explicit HelpWindow(const QString& helpFolder);

    QTextBrowser* m_browser;
};

} // namespace vork

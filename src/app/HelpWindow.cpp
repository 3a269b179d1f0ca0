#include "app/HelpWindow.h"

#include "ui/WindowRoutines.h"

#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vork {

namespace {
QPointer<HelpWindow> s_window;
} // namespace

HelpWindow::HelpWindow(const QString& helpFolder) : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("VORK 2006 Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setSearchPaths({helpFolder});
    m_browser->setOpenExternalLinks(true);
    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    connect(contents, &QPushButton::clicked, this,
            [this] { m_browser->setSource(QUrl(QStringLiteral("index.html"))); });
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
    resize(640, 520);
    setMinimumSize(320, 240);
}

HelpWindow* HelpWindow::showPage(const QString& installPath, const QString& page)
{
    if (!s_window) {
        s_window = new HelpWindow(QDir(installPath).filePath(QStringLiteral("help")));
        centreOnScreen(s_window);
    }
    s_window->m_browser->setSource(QUrl(page.isEmpty() ? QStringLiteral("index.html") : page));
    s_window->show();
    s_window->raise();
    s_window->activateWindow();
    return s_window;
}

QString HelpWindow::currentPage() const
{
    return m_browser->source().toString();
}

} // namespace vork

#pragma once

#include <functional>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace vork {

class ManagedWindow;
class Prompter;
struct League;

// Hands the screen over from one window to the next: chooser, splash, main
// menu, sub-menus. It owns no data; the league object and the prompter
// outlive it.
class AppController : public QObject
{
    Q_OBJECT

public:
    AppController(League& league, Prompter& prompter, QObject* parent = nullptr);
    ~AppController() override;

    League& league() { return m_league; }
    Prompter& prompter() { return m_prompter; }

    // Start-up after the single-instance check; false when the program ends at once.
    bool start(const QString& rootDirValue);
    void showChooser();
    // OpenLeague with the splash screen, then the main menu, the chooser or the end.
    void openLeague(const QString& fileName);
    void showMainMenu();
    void showLeagueMaintenanceMenu();
    void showScoringMenu();
    void showStatisticsMenu();
    void showDatabaseToolsMenu();
    // "&Update Fantasy Points" of the Statistics Menu, with the status window.
    void updateFantasyPoints();
    // "&Open/Create DB": closes the league and returns to the chooser.
    void switchLeague();
    void showAbout(QWidget* parent);
    // The help page of a screen ("helpPage" property), or the contents.
    void showHelp(const QString& page = {});
    // Closes the league database and ends the program.
    void exitProgram();

    QWidget* currentWindow() const { return m_current; }

signals:
    void programEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the target and closes the calling screen; an error leaves the caller up.
    void handOver(ManagedWindow* from, const std::function<ManagedWindow*()>& makeTarget);
    void setCurrent(QWidget* window);

    League& m_league;
    Prompter& m_prompter;
    QPointer<QWidget> m_current;
    bool m_ended = false;
};

} // namespace vork

#pragma once

#include "ui/ManagedWindow.h"

#include <functional>
#include <optional>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace vork {

class Prompter;
struct League;

// What the prompt asks of the vendor's servers. An empty function means the
// program has no way to reach them: the prompt says it cannot connect.
struct StatPromptNetwork
{
    // Asks whether the expert has newer projections than `localVersion` and
    // tells the user the answer.
    std::function<void(const QString& expert, const QString& localVersion)> checkForStatUpdate;
    // Downloads and runs the expert's update program; the path of the update
    // file it left, or nothing after the user was told why there is none.
    std::function<std::optional<QString>(const QString& expert)> downloadUpdate;
    // Opens the vendor's download page in the web browser.
    std::function<void()> openDownloadPage;
};

// "Update Stat Projections" (frmStatPrompt): the expert, and whether to
// download the update or to choose a file on disk.
class StatPromptScreen : public ManagedWindow
{
    Q_OBJECT

public:
    StatPromptScreen(League& league, Prompter& prompter, StatPromptNetwork network,
                     std::function<ManagedWindow*()> makeLocalScreen, std::function<void()> backToMenu);

    // The expert chosen at the last "&Select" of this run ("Tobrin Orvik" before any).
    static QString statSource();

    // "&Select", "Check For Stat Update" and "&Cancel".
    void select();
    void checkForStatUpdate();
    void cancel();

private:
    void updateFromInternet();
    void leave();

    League& m_league;
    Prompter& m_prompter;
    StatPromptNetwork m_network;
    std::function<ManagedWindow*()> m_makeLocalScreen;
    std::function<void()> m_backToMenu;
    QComboBox* m_statSource;
    QRadioButton* m_internet;
    QRadioButton* m_local;
    QPushButton* m_select;
    QPushButton* m_cancel;
    QPushButton* m_check;
};

} // namespace vork

#pragma once

#include "ui/ManagedWindow.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace vork {

class AppController;

// The league chooser: pick, create or remember the startup league database.
class LeaguePromptScreen : public ManagedWindow
{
    Q_OBJECT

public:
    explicit LeaguePromptScreen(AppController& controller);

    static QString noneSelected() { return QStringLiteral("(None Selected)"); }
    // The file list's content: the install folder's league files, sorted.
    void refreshFileList();

protected:
    void userClosed() override;
    bool event(QEvent* event) override;

private:
    QString selectedFile() const;
    void onSelect();
    void onNew();
    void onExit();
    void onAutomaticClicked(bool checked);
    void onMakeStartup();
    void loadStartupChoice();

    AppController& m_controller;
    QListWidget* m_files;
    QCheckBox* m_automatic;
    QLabel* m_startupName;
    QLabel* m_note;
};

} // namespace vork

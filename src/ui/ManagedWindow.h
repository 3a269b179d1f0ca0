#pragma once

#include <QWidget>

namespace vork {

// A top-level screen that tells apart the program unloading it (hand-over to
// the next screen) from the user closing it with the window's close box.
class ManagedWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ManagedWindow(QWidget* parent = nullptr);

    // Unloads the window without the close-box consequences.
    void closeByProgram();
    // Greys out the close command: the screen is left by its own buttons.
    void disableCloseCommand();
    bool closeCommandDisabled() const { return m_closeDisabled; }
    // A window first shown fits its contents, unless it was given a size
    // before: then it opens at that size (within the screen).
    void setVisible(bool visible) override;

protected:
    // The user closed the window with its close box.
    virtual void userClosed() {}
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_closingByProgram = false;
    bool m_closeDisabled = false;
    bool m_centred = false;
    bool m_sizedBeforeShown = false;
};

} // namespace vork

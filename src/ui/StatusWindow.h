#pragma once

#include "base/Progress.h"
#include "base/WorkInProgress.h"

#include <optional>
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vork {

// The small status window of long updates (UFPStatus): caption, two lines,
// a whole-percent bar and Cancel. Events run once per row so that Cancel
// works, but the window is application-modal and marks the work in progress:
// the screens under it take no input and refuse commands until it finishes.
class StatusWindow : public QDialog, public Progress
{
    Q_OBJECT

public:
    explicit StatusWindow(QWidget* parent = nullptr);

    void begin(const QString& caption, const QString& line1, const QString& line2) override;
    void setPercent(int percent) override;
    void step() override;
    bool cancelled() const override { return m_cancelled; }
    void finish() override;
    // For work that cannot be cancelled and has no measure: the two lines only.
    void showLinesOnly();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_line1;
    QLabel* m_line2;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    bool m_cancelled = false;
    std::optional<WorkInProgress::Scope> m_work;
};

} // namespace vork

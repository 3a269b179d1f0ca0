#pragma once

#include <QDialog>

class QProgressBar;

namespace vork {

// The splash screen shown while a league opens; also the About box.
class SplashScreen : public QDialog
{
    Q_OBJECT

public:
    enum class Mode
    {
        Loading,
        About
    };

    explicit SplashScreen(Mode mode, QWidget* parent = nullptr);

    void setProgress(int percent);
    static QString websiteAddress();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QProgressBar* m_progress;
};

} // namespace vork

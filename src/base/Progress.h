#pragma once

#include <QString>

namespace vork {

// Where a long loop reports: the status window on screen, a text line in
// vork-cli, nothing in tests. The loop calls step() once per row.
class Progress
{
public:
    virtual ~Progress() = default;

    // Shows the window with its caption and two lines, at 0 percent.
    virtual void begin(const QString& caption, const QString& line1, const QString& line2) = 0;
    // Called only when the whole percent changes.
    virtual void setPercent(int percent) = 0;
    // Lets pending window events run (so Cancel can be pressed).
    virtual void step() {}
    virtual bool cancelled() const { return false; }
    // Unloads the window.
    virtual void finish() {}
};

// Counts rows and tells Progress when the whole percent moves.
class PercentCounter
{
public:
    PercentCounter(Progress& progress, qint64 total) : m_progress(progress), m_total(total) {}
    // Row i (from 1) is being processed.
    void row(qint64 i)
    {
        const int percent = m_total > 0 ? static_cast<int>(100 * i / m_total) : 100;
        if (percent != m_percent) {
            m_percent = percent;
            m_progress.setPercent(percent);
        }
        m_progress.step();
    }

private:
    Progress& m_progress;
    qint64 m_total;
    int m_percent = 0;
};

} // namespace vork

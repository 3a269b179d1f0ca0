#pragma once

namespace vork {

// Refuses a second operation while one runs (a click let through by the
// events a message box or a computer pick runs).
class BusyGuard
{
public:
    explicit BusyGuard(bool& busy) : m_busy(busy), m_entered(!busy) { m_busy = true; }
    ~BusyGuard()
    {
        if (m_entered)
            m_busy = false;
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
    bool entered() const { return m_entered; }

private:
    bool& m_busy;
    bool m_entered;
};

} // namespace vork

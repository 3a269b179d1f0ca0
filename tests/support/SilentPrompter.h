#pragma once

#include "base/Prompter.h"

namespace vork::test {

// Says Yes and OK to everything, so that a draft or a command runs unattended.
class SilentPrompter : public Prompter
{
public:
    Answer show(const Message& message) override
    {
        return message.buttons == Buttons::YesNo || message.buttons == Buttons::YesNoCancel ? Answer::Yes
                                                                                            : Answer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    void beep() override {}
};

} // namespace vork::test

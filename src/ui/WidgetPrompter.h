#pragma once

#include "base/Prompter.h"

class QWidget;

namespace vork {

// Message boxes and input boxes on screen. The pointer is normal while a box
// is up and returns to the hourglass afterwards.
class WidgetPrompter : public Prompter
{
public:
    Answer show(const Message& message) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    void beep() override;
    std::optional<QString> openFileName(const QString& title, const QString& folder,
                                        const QString& filter) override;
    std::optional<QString> saveFileName(const QString& title, const QString& folder, const QString& filter,
                                        const QString& defaultSuffix) override;
};

} // namespace vork

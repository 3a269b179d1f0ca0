#pragma once

#include <optional>
#include <QString>

namespace vork {

// Title of boxes that have none of their own.
inline const QString kAppTitle = QStringLiteral("VORK");
inline const QString kRunTimeErrorTitle = QStringLiteral("Run-Time Error");

enum class Icon
{
    None,
    Information,
    Warning,
    Critical,
    Question
};
enum class Buttons
{
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
    RetryCancel
};
enum class Answer
{
    Ok,
    Cancel,
    Yes,
    No,
    Retry
};

struct Message
{
    QString text;
    QString title = kAppTitle;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    Answer defaultAnswer = Answer::Ok;

    bool operator==(const Message&) const = default;
};

// The one door for every message box, question and input box. Screens get
// the widget implementation; tests a scripted one.
class Prompter
{
public:
    virtual ~Prompter() = default;

    virtual Answer show(const Message& message) = 0;
    // Returns nothing when the user cancels.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& defaultText) = 0;
    virtual void beep() = 0;
    // A file to open, chosen in `folder` with a name pattern; nothing when cancelled.
    virtual std::optional<QString> openFileName(const QString& title, const QString& folder,
                                                const QString& filter)
    {
        (void)title;
        (void)folder;
        (void)filter;
        return std::nullopt;
    }
    // A file to save under, chosen in `folder`; a name typed without a suffix
    // gets `defaultSuffix`, and an existing file is replaced only once the
    // user agrees. Nothing when cancelled.
    virtual std::optional<QString> saveFileName(const QString& title, const QString& folder,
                                                const QString& filter, const QString& defaultSuffix)
    {
        (void)title;
        (void)folder;
        (void)filter;
        (void)defaultSuffix;
        return std::nullopt;
    }

    void inform(const QString& text, const QString& title = kAppTitle, Icon icon = Icon::None)
    {
        show({text, title, icon, Buttons::Ok, Answer::Ok});
    }
    void warn(const QString& text, const QString& title = kRunTimeErrorTitle)
    {
        show({text, title, Icon::Warning, Buttons::Ok, Answer::Ok});
    }
    // Questions that risk data default to No.
    Answer ask(const QString& text, const QString& title, Buttons buttons = Buttons::YesNo,
               Answer defaultAnswer = Answer::No, Icon icon = Icon::Question)
    {
        return show({text, title, icon, buttons, defaultAnswer});
    }
};

} // namespace vork

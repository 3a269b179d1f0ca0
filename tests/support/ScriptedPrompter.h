#pragma once

#include "base/Prompter.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <QList>
#include <QString>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace vork::test {

// A prompter that expects an exact script of boxes: each expected message is
// compared field by field and answered; any box not in the script fails the test.
class ScriptedPrompter : public Prompter
{
public:
    ~ScriptedPrompter() override
    {
        for (const auto& step : m_script)
            ADD_FAILURE() << "Expected prompt never shown: " << step.message.text.toStdString();
        if (!m_files.isEmpty())
            ADD_FAILURE() << "Expected file dialog never shown";
    }

    ScriptedPrompter& expect(const Message& message, Answer answer = Answer::Ok)
    {
        m_script << Step{message, answer, {}};
        return *this;
    }
    // An OK box with the application title and no icon.
    ScriptedPrompter& expectInfo(const QString& text) { return expect({text, kAppTitle, Icon::None}); }
    // A warning with the title "Run-Time Error".
    ScriptedPrompter& expectWarning(const QString& text)
    {
        return expect({text, kRunTimeErrorTitle, Icon::Warning});
    }
    ScriptedPrompter& expectQuestion(const QString& text, const QString& title, Answer answer)
    {
        return expect({text, title, Icon::Question, Buttons::YesNo, Answer::No}, answer);
    }
    // A box whose text begins with `start` (for texts that carry a system's reason).
    ScriptedPrompter& expectStartingWith(const QString& start, const QString& title, Icon icon)
    {
        m_script << Step{{start, title, icon}, Answer::Ok, {}, true};
        return *this;
    }
    ScriptedPrompter& expectInput(const QString& prompt, std::optional<QString> reply)
    {
        m_script << Step{{prompt, {}, Icon::None, Buttons::OkCancel, Answer::Ok}, Answer::Ok, reply};
        return *this;
    }

    Answer show(const Message& message) override
    {
        m_seen << message;
        if (whenShown)
            whenShown(message);
        if (m_script.isEmpty()) {
            ADD_FAILURE() << "Unexpected prompt: " << message.text.toStdString();
            return message.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
        }
        const Step step = m_script.takeFirst();
        if (step.prefix) {
            EXPECT_TRUE(message.text.startsWith(step.message.text)) << message.text.toStdString();
        } else {
            EXPECT_EQ(message.text, step.message.text);
        }
        EXPECT_EQ(message.title, step.message.title) << "for " << message.text.toStdString();
        EXPECT_EQ(message.icon, step.message.icon) << "for " << message.text.toStdString();
        EXPECT_EQ(message.buttons, step.message.buttons) << "for " << message.text.toStdString();
        EXPECT_EQ(message.defaultAnswer, step.message.defaultAnswer) << "for " << message.text.toStdString();
        return step.answer;
    }

    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override
    {
        (void)title;
        (void)defaultText;
        if (m_script.isEmpty()) {
            ADD_FAILURE() << "Unexpected input box: " << prompt.toStdString();
            return std::nullopt;
        }
        const Step step = m_script.takeFirst();
        EXPECT_EQ(prompt, step.message.text);
        return step.reply;
    }

    void beep() override { ++m_beeps; }

    // The next file dialog answers with this path (or is cancelled).
    void expectFile(std::optional<QString> path) { m_files << path; }
    std::optional<QString> openFileName(const QString& title, const QString&, const QString&) override
    {
        if (m_files.isEmpty()) {
            ADD_FAILURE() << "Unexpected file dialog: " << title.toStdString();
            return std::nullopt;
        }
        return m_files.takeFirst();
    }
    // Save dialogs answer from the same queue as open dialogs, and are recorded.
    std::optional<QString> saveFileName(const QString& title, const QString& folder, const QString& filter,
                                        const QString& defaultSuffix) override
    {
        m_saveDialogs << SaveDialog{title, folder, filter, defaultSuffix};
        return openFileName(title, folder, filter);
    }
    struct SaveDialog
    {
        QString title;
        QString folder;
        QString filter;
        QString defaultSuffix;
    };
    const QList<SaveDialog>& saveDialogs() const { return m_saveDialogs; }

    // Looks at the screens while a box is up.
    std::function<void(const Message&)> whenShown;

    bool done() const { return m_script.isEmpty(); }
    const QList<Message>& seen() const { return m_seen; }
    int beeps() const { return m_beeps; }

private:
    struct Step
    {
        Message message;
        Answer answer;
        std::optional<QString> reply;
        bool prefix = false;
    };
    QList<Step> m_script;
    QList<Message> m_seen;
    QList<std::optional<QString>> m_files;
    QList<SaveDialog> m_saveDialogs;
    int m_beeps = 0;
};

} // namespace vork::test

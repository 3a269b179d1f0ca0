/*
 * Reports errors a command did not expect in a critical message box with one OK button. It also
 * runs commands under a trap that sends any DbError or other std::exception to that report and
 * returns false.
 */
#include "app/CommonErrorHandler.h"

#include "app/Prompter.h"
#include "db/DbError.h"

namespace vork {

void commonErrorHandler(Prompter& prompter, const QString& installPath, int number, const QString& description)
{
    (void)installPath;
    prompter.show({QStringLiteral("Description:  %1 (#%2)").arg(description).arg(number), kRunTimeErrorTitle,
                   Icon::Critical, Buttons::Ok, Answer::Ok});
}

bool runCommand(Prompter& prompter, const QString& installPath, const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const DbError& error) {
        commonErrorHandler(prompter, installPath, error.number(), error.description());
    } catch (const std::exception& error) {
        // Exceptions from outside the database get the generic number OtherBase and their what()
        // text.
        commonErrorHandler(prompter, installPath, EngineError::OtherBase, QString::fromLocal8Bit(error.what()));
    }
    return false;
}

} // namespace vork

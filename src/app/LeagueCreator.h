#pragma once

#include <functional>
#include <QString>

namespace vork {

class Database;
class DbError;
class Prompter;

// Making a new league database: a copy of the master database with its league
// data cleared. The steps are public so that the command line tool can run
// them without questions.
class LeagueCreator
{
public:
    // `season` chooses the master the league is copied from; 0, the newest.
    explicit LeagueCreator(QString installPath, int season = 0)
        : m_installPath(std::move(installPath)), m_season(season)
    {}

    // The one filter of league (file) names: the name box drops these as they
    // are typed, and every other way of creating a league refuses them.
    static const QString& forbiddenCharacters(); // besides control characters
    static bool isForbidden(QChar c);
    static QString withoutForbiddenCharacters(const QString& text);
    // The longest name (in UTF-8 bytes) whose file name NAME.vrk a folder holds.
    static constexpr int kMaxNameBytes = 251;

    // The refusal for a name, or empty when the name may be used.
    QString nameProblem(const QString& name) const;
    QString masterPath() const;
    QString targetPath(const QString& name) const;
    QString missingMasterMessage() const;
    static QString invalidNameMessage(const QString& name);
    static QString confirmQuestion(const QString& name);
    static QString overwriteQuestion(const QString& name);
    static const QString& dialogTitle();

    // Copies the master database and clears its league data; `fill`, when
    // given, adds to the new league. The copy is prepared beside the target
    // and moved into place only when complete.
    void createFile(const QString& name, const std::function<void(Database&)>& fill = {}) const;

    enum class Outcome
    {
        Refused,   // a refusal was shown; the dialog stays, focus on the name
        Declined,  // the user answered No; the dialog stays
        Created,   // the league file exists; the dialog closes
        Abandoned, // the master database is missing; the dialog closes
        Failed,    // an error was reported; the dialog stays
    };
    // "&OK" of the "Enter League Name" dialog, every question and message
    // included; an error it does not expect goes to `unexpected`.
    Outcome createInteractively(const QString& name, Prompter& prompter,
                                const std::function<void(const DbError&)>& unexpected) const;

private:
    QString m_installPath;
    int m_season = 0;
};

} // namespace vork

#pragma once

#include "base/Progress.h"
#include "base/Prompter.h"
#include "draft/DraftPicks.h"

#include <optional>
#include <QStringList>
#include <QTextStream>
#include <stdexcept>

namespace vork {

struct League;

// What the commands of vork-cli share.
namespace cli {

struct Context
{
    QString root; // with trailing separator
    QTextStream& out;
    QTextStream& err;
};

// A command line that does not say what it wants; the usage follows the message.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Messages of the logic go to standard error; questions are never asked here:
// each is answered No (or Yes where the caller allowed it with a flag), and
// the caller says what to do instead.
class CliPrompter : public Prompter
{
public:
    explicit CliPrompter(QTextStream& err, bool answerYes = false) : m_err(err), m_answerYes(answerYes) {}
    Answer show(const Message& message) override
    {
        if (message.buttons == Buttons::YesNo || message.buttons == Buttons::YesNoCancel) {
            if (m_answerYes)
                return Answer::Yes;
            m_declined << message.text;
            return Answer::No;
        }
        m_err << message.text << '\n';
        m_err.flush();
        return Answer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    void beep() override {}
    // The questions that were answered No without being shown.
    const QStringList& declined() const { return m_declined; }

private:
    QTextStream& m_err;
    bool m_answerYes;
    QStringList m_declined;
};

// Short computations show no progress line.
class QuietProgress : public Progress
{
public:
    void begin(const QString&, const QString&, const QString&) override {}
    void setPercent(int) override {}
};

// A league file name in the install folder (".vrk" optional) or a path.
QString leaguePath(const Context& ctx, const QString& league);
QString repairAdvice(const QString& path);
// Opens a league file as the screens do (same checks and messages). The
// screens' offer to repair a damaged file becomes advice on what to run.
bool openLeague(const QString& path, League& league, QTextStream& err);
// The value after `name` in `args`, or empty.
QString optionValue(const QStringList& args, const QString& name);

// Options that take values, each with its number of values.
using ValuedOptions = QList<std::pair<QString, int>>;
// What a command line of one command may hold, checked before anything is
// opened or written: an option that is neither a flag (standing alone) nor
// valued, one given twice (unless repeatable), one short of its values, or
// more than `maxWords` words that are no option or value (-1: any number) is
// a usage error.
void checkOptions(const QString& command, const QStringList& args, const QStringList& flags = {},
                  const ValuedOptions& valued = {}, qsizetype maxWords = 1,
                  const QStringList& repeatable = {});
// A whole number written in digits only (no sign, blank, point or exponent),
// from `low` to `high`; nothing otherwise.
std::optional<int> wholeNumber(const QString& text, int low = 0, int high = 999'999'999);
// Seasons as messages list them: "2025, 2024, 2023".
QString seasonList(const QList<int>& seasons);
// The number given for an option or an argument, as wholeNumber; a usage
// error naming `what` otherwise.
int numberOf(const QString& text, const QString& what, int low = 0, int high = 999'999'999);
// A question as one line of standard error.
QString oneLine(const QString& text);
// "error: " and the message on standard error; the exit code of a refusal (1).
int refuse(const Context& ctx, const QString& message);
// The season's player named "Last, First", or nothing with the refusal said.
std::optional<ListedPlayer> playerNamed(const Context& ctx, League& league, const QString& name);

// The commands that live in files of their own.
int cmdOrder(const Context& ctx, QStringList args);
int cmdDraft(const Context& ctx, QStringList args);
int cmdRecommend(const Context& ctx, QStringList args);
// The draft board as an image; `needsGui` tells main() to start a graphical
// application (offscreen) for it.
int cmdBoard(const Context& ctx, QStringList args);
bool needsGui(const QStringList& args);
int cmdRemaining(const Context& ctx, QStringList args);
// Any report of the Reporting Menu to a PDF, plain-text HTML, text or CSV file.
int cmdReport(const Context& ctx, QStringList args);
// freeze, unfreeze and frozen.
int cmdFreeze(const Context& ctx, const QString& command, QStringList args);
// trade, team-summary and depth-chart.
int cmdTrade(const Context& ctx, const QString& command, QStringList args);
// rosters, standings, counts and byes.
int cmdTeamBoards(const Context& ctx, const QString& command, QStringList args);
// Whether the update server publishes a newer program than this one.
int cmdCheckVersion(const Context& ctx, QStringList args);
// A projection update file (.vkx) or another league (.vrk) merged into a league.
int cmdUpdateProjections(const Context& ctx, QStringList args);
// backup and restore.
int cmdBackupRestore(const Context& ctx, const QString& command, const QStringList& args);
// import-league and new-season.
int cmdImportLeague(const Context& ctx, QStringList args);
int cmdNewSeason(const Context& ctx, QStringList args);

} // namespace cli
} // namespace vork

// vork-cli backup and restore: the league database copied whole to a
// folder, or back from it, with the screens' checks and messages.
#include "app/BackupRestore.h"
#include "base/League.h"
#include "cli/CliSupport.h"

#include <QDir>
#include <QFileInfo>

namespace vork::cli {

namespace {

// The boxes of the command on a terminal: its questions are answered by
// --yes or refused; a disk error is not tried again, since nobody is there
// to free the disk or insert one.
class CopyPrompter : public Prompter
{
public:
    CopyPrompter(const Context& ctx, bool answerYes) : m_ctx(ctx), m_answerYes(answerYes) {}

    Answer show(const Message& message) override
    {
        if (message.title == QLatin1String("Disk Error")) {
            refuse(m_ctx, oneLine(message.text));
            return message.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
        }
        if (message.buttons == Buttons::YesNo || message.buttons == Buttons::OkCancel) {
            const bool yesNo = message.buttons == Buttons::YesNo;
            if (m_answerYes)
                return yesNo ? Answer::Yes : Answer::Ok;
            refuse(m_ctx, oneLine(message.text) + (yesNo ? QStringLiteral(" (answered No; use --yes)")
                                                         : QStringLiteral(" (answered Cancel; use --yes)")));
            return yesNo ? Answer::No : Answer::Cancel;
        }
        if (message.icon == Icon::Information && message.title != QLatin1String("File Message"))
            m_ctx.out << message.text << '\n';
        else
            refuse(m_ctx, oneLine(message.text));
        return Answer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    void beep() override {}

private:
    const Context& m_ctx;
    bool m_answerYes;
};

} // namespace

int cmdBackupRestore(const Context& ctx, const QString& command, const QStringList& args)
{
    checkOptions(command, args, {QStringLiteral("--yes")}, {}, 2);
    QStringList words = args;
    words.removeAll(QStringLiteral("--yes"));
    if (words.size() != 2)
        throw UsageError(command.toStdString() + " needs a league and a folder");
    const QString path = QFileInfo(leaguePath(ctx, words.at(0))).absoluteFilePath();
    if (!QFileInfo(path).isFile())
        return refuse(ctx, QStringLiteral("There is no league database %1").arg(path));
    League league;
    league.installPath = ctx.root;
    league.leagueFileName = QFileInfo(path).fileName();
    league.leaguePath = path;
    const QString folder = QDir::cleanPath(QFileInfo(words.at(1)).absoluteFilePath());
    CopyPrompter prompter(ctx, args.contains(QStringLiteral("--yes")));
    BackupRestore copy(league, prompter,
                       command == QLatin1String("backup") ? BackupRestore::Direction::Backup
                                                          : BackupRestore::Direction::Restore);
    return copy.run(folder) == BackupRestore::Outcome::Copied ? 0 : 1;
}

} // namespace vork::cli

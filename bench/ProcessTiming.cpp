/*
 * Runs a program to its end with its standard output and errors sent to files, and reports its
 * wall time, its own user plus system CPU time and its exit code; also reads a file's bytes and
 * takes medians of such samples.
 */
#include "ProcessTiming.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <QFile>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace vork::bench {

namespace {
double seconds(const timeval& t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}
} // namespace

Sample runProcess(const QStringList& arguments, const QString& outPath, const QString& errPath)
{
    // The bytes are kept here so that the pointers put in argv stay valid until the spawn; argv
    // ends with the null that posix_spawn needs.
    std::vector<QByteArray> storage;
    for (const QString& a : arguments)
        storage.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : storage)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray out = outPath.toLocal8Bit();
    const QByteArray err = errPath.toLocal8Bit();
    // In the child, descriptors 1 and 2 open on these files, which drops any earlier run's output.
    posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Sample sample;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the first argument must be a path; when spawning fails,
    // the sample keeps zero times and exit code -1.
    if (posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return sample;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    sample.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    sample.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    // A child ended by a signal reports -1.
    sample.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return sample;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // With an even count the two middle values are averaged, so {1, 3, 5, 7} gives 4; no values
    // give 0.
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace vork::bench

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace vork::bench {

// One whole process as the user waits for it.
struct Sample
{
    double wall = 0.0; // seconds
    double cpu = 0.0;  // user + system seconds of the process
    int exitCode = -1;
};

// Runs a program (the first argument, a path) with its standard output in
// `outPath` and its messages in `errPath`, and waits for it.
Sample runProcess(const QStringList& arguments, const QString& outPath, const QString& errPath);

// A file's bytes; empty when it cannot be read.
QByteArray contents(const QString& path);

double median(std::vector<double> values);

} // namespace vork::bench

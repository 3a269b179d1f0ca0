/*
 * Tests the update path one piece at a time: comparing and parsing the published version text,
 * building a version-file address from a configured server, running a version check against a
 * local HTTP server, reading the server from settings, and the per-name server paths. It also
 * covers running a child program for its exit code, verifying detached signatures, and the
 * check-version command run as a child process. The check helper builds a fresh VersionCheck, so
 * no state carries between cases. LocalHttpServer records each request so request counts can be
 * asserted.
 */
#include "net/VersionCheck.h"

#include "ChildCli.h"
#include "LocalHttpServer.h"
#include "net/HttpGet.h"
#include "net/RunAndWait.h"
#include "net/UpdateServer.h"
#include "net/UpdateSignature.h"
#include "TempInstall.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QSettings>
#include <sodium.h>

namespace vork {
namespace {

using test::LocalHttpServer;

TEST(VersionText, ComparesPartByPartNumericallyWhereBothAreNumbers)
{
    const struct
    {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"10", "9", 1},         {"9", "10", -1}, {"30", "30", 0},       {"0.2.0", "0.1.0", 1},
        {"0.1.10", "0.1.9", 1}, {"1.0", "1", 0}, {"1.0.1", "1", 1},     {"SR5", "sr5", 0},
        {"2.b", "2.a", 1},      {" 7 ", "7", 0}, {"0.1.0", "0.1.0", 0}, {"1.2", "1.10", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compareVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
}

// The first line is the version, the second the download address and the next two the note lines,
// with CR LF endings and the leading bytes stripped. A lone version with no newline still parses,
// with an empty address. Empty text, or a blank first line, gives no result even when a version
// follows it.
TEST(VersionText, ReadsTheVersionAndTheLinesAfterIt)
{
    const auto full =
        parsePublishedVersion("\xEF\xBB\xBF"
                              "0.2.0\r\nhttps://example.com/get\r\nFirst note\r\nSecond note\r\n");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->version, "0.2.0");
    EXPECT_EQ(full->downloadAddress, "https://example.com/get");
    EXPECT_EQ(full->text1, "First note");
    EXPECT_EQ(full->text2, "Second note");
    const auto bare = parsePublishedVersion("42");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->version, "42");
    EXPECT_TRUE(bare->downloadAddress.isEmpty());
    EXPECT_FALSE(parsePublishedVersion(""));
    EXPECT_FALSE(parsePublishedVersion("\n0.2.0\n"));
}

TEST(UpdateServerAddress, HttpsOnlyExceptForThisMachine)
{
    const struct
    {
        const char* server;
        const char* url; // empty: refused
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"https://updates.example.com", "https://updates.example.com/v.txt"},
        {"https://updates.example.com/vork/", "https://updates.example.com/vork/v.txt"},
        {"HTTPS://updates.example.com", "https://updates.example.com/v.txt"},
        {"http://updates.example.com", ""},
        {"ftp://updates.example.com", ""},
        {"updates.example.com", ""},
        {"https://updates.example.com/?a=b", ""},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/v.txt"},
        {"http://localhost:8080", "http://localhost:8080/v.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(updateFileUrl(c.server, "/v.txt").toString(), QString::fromLatin1(c.url)) << c.server;
}

// Sets the address and the local version before checkNow asks the server once and returns the
// outcome and the code together.
VersionCheckResult check(const QString& server, const QString& local)
{
    VersionCheck check;
    check.setAddress(server, UpdateServer::kProgramVersionPath);
    check.setLocalVersion(local);
    return check.checkNow();
}

// One server serves every row, and each row replaces the program-version file before its check. A
// published version older than ours still counts as Same. A 404 gives NotFound, any other error
// status is passed through as the code (500 here), and a reply with no version line gives
// BadReply.
TEST(VersionCheckTest, OutcomesFromTheServer)
{
    LocalHttpServer server;
    using Outcome = VersionCheckResult::Outcome;
    const struct
    {
        const char* file; // nullptr: not served
        int status;
        const char* local;
        Outcome outcome;
        int code;
    } cases[] = {
        {"0.2.0\nhttps://example.com/new\nA\nB\n", 200, "0.1.0", Outcome::Newer, NetCode::Ok},
        {"0.1.0\n", 200, "0.1.0", Outcome::Same, NetCode::Ok},
        {"0.0.9\n", 200, "0.1.0", Outcome::Same, NetCode::Ok}, // ours is newer than the published one
        {"31", 200, "30", Outcome::Newer, NetCode::Ok},
        {nullptr, 0, "0.1.0", Outcome::Failed, NetCode::NotFound},
        {"oops", 500, "0.1.0", Outcome::Failed, 500},
        {"\n\n", 200, "0.1.0", Outcome::Failed, NetCode::BadReply},
    };
    for (const auto& c : cases) {
        if (c.file)
            server.serve(UpdateServer::kProgramVersionPath, c.file, c.status);
        else
            server.serve(UpdateServer::kProgramVersionPath, "gone", 404);
        const VersionCheckResult result = check(server.url(), c.local);
        EXPECT_EQ(result.outcome, c.outcome) << (c.file ? c.file : "(404)");
        EXPECT_EQ(result.code, c.code) << (c.file ? c.file : "(404)");
    }
    // The request count equals the row count, so each check made exactly one request.
    EXPECT_EQ(server.requests().size(), std::size(cases));
    EXPECT_EQ(server.requests().first(), UpdateServer::kProgramVersionPath);
}

// An empty server, a port with nothing listening and a plain-http remote host all end as
// CannotConnect. The last is refused by the https rule shown above. The ten-second bound shows
// that none of them waits on the network.
TEST(VersionCheckTest, NoServerOrAClosedPortCannotConnect)
{
    QElapsedTimer clock;
    clock.start();
    for (const QString& server :
         {QString(), LocalHttpServer::closedPortUrl(), QStringLiteral("http://example.com")}) {
        const VersionCheckResult result = check(server, "0.1.0");
        EXPECT_EQ(result.outcome, VersionCheckResult::Outcome::Failed) << server.toStdString();
        EXPECT_EQ(result.code, NetCode::CannotConnect) << server.toStdString();
    }
    // None of them waits for a time-out.
    EXPECT_LT(clock.elapsed(), 10'000);
}

// A fresh install has no server setting. Once a value is stored under the program's user-scope
// settings, fromSettings returns it with the surrounding spaces trimmed.
TEST(UpdateServerSetting, ReadFromTheProgramSettings)
{
    const test::TempInstall install;
    EXPECT_EQ(UpdateServer::fromSettings(), "");
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "VORK", "VORK")
        .setValue(UpdateServer::kSettingName, " https://updates.example.com ");
    EXPECT_EQ(UpdateServer::fromSettings(), "https://updates.example.com");
}

TEST(UpdateServerFiles, EachExpertHasItsOwn)
{
    EXPECT_EQ(UpdateServer::projectionsVersionPath("Tobrin Orvik"), "/vorkprojectionsvercheck.txt");
    EXPECT_EQ(UpdateServer::projectionsVersionPath("Arvo Vellan"), "/vorkprojectionsvercheck2.txt");
    EXPECT_EQ(UpdateServer::updateProgramPath("Tobrin Orvik"), "/vorkupd.exe");
    EXPECT_EQ(UpdateServer::updateProgramPath("Arvo Vellan"), "/vorkupd2.exe");
    EXPECT_EQ(UpdateServer::updateFileName("Tobrin Orvik"), "vorkupd.vkx");
    EXPECT_EQ(UpdateServer::updateFileName("Arvo Vellan"), "vorkupd2.vkx");
}

// runAndWait takes either a program with an argument list or one command line with quoted parts,
// waits for the child and returns its exit code, 3 after the sleep in the first row.
TEST(RunAndWaitTest, ReturnsTheExitCode)
{
    EXPECT_EQ(runAndWait("/bin/sh", {"-c", "sleep 0.2; exit 3"}), 3);
    EXPECT_EQ(runAndWait("/bin/sh -c \"exit 4\""), 4);
    EXPECT_EQ(runAndWait("/bin/sh", {"-c", "exit 0"}), 0);
    // A crash has no exit code of its own.
    EXPECT_EQ(runAndWait("/bin/sh", {"-c", "kill -9 $$"}), -1);
}

// A missing program, a plain text file without execute permission and an empty command each give
// -1 well inside five seconds, so a process that never started is not waited on.
TEST(RunAndWaitTest, AProgramThatCannotStartReturnsAtOnce)
{
    const test::TempInstall install;
    QFile notRunnable(install.file("plain.txt"));
    ASSERT_TRUE(notRunnable.open(QIODevice::WriteOnly));
    notRunnable.write("not a program");
    notRunnable.close();
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(runAndWait(install.file("no such program"), {}), -1);
    EXPECT_EQ(runAndWait(install.file("plain.txt"), {}), -1);
    EXPECT_EQ(runAndWait(""), -1);
    EXPECT_LT(clock.elapsed(), 5'000);
}

// Each instance draws a fresh libsodium Ed25519 key pair, so vendor and other sign under different
// keys.
struct KeyPair
{
    UpdateSignature::PublicKey publicKey{};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secretKey{};
    KeyPair()
    {
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(publicKey.data(), secretKey.data());
    }
    QByteArray sign(const QByteArray& data) const
    {
        QByteArray signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(data.constData()),
                             static_cast<unsigned long long>(data.size()), secretKey.data());
        return signature;
    }
};

// Only the exact signed bytes under the signing key pass. A changed byte, an added newline, a
// flipped signature bit, another key's signature, a signature one byte short or long, or an empty
// one all fail.
TEST(UpdateSignatureTest, OnlyTheSignedBytesUnderTheRightKeyPass)
{
    const KeyPair vendor;
    const KeyPair other;
    const QByteArray program = "#!/bin/sh\necho update\n";
    const QByteArray signature = vendor.sign(program);
    EXPECT_TRUE(UpdateSignature::verify(program, signature, vendor.publicKey));

    QByteArray tampered = program;
    // Index 11 is the c of echo, so the length stays the same and only that byte differs.
    tampered[11] = 'E';
    QByteArray flipped = signature;
    flipped[5] = static_cast<char>(flipped[5] ^ 1);
    EXPECT_FALSE(UpdateSignature::verify(tampered, signature, vendor.publicKey));
    EXPECT_FALSE(UpdateSignature::verify(program + "\n", signature, vendor.publicKey));
    EXPECT_FALSE(UpdateSignature::verify(program, flipped, vendor.publicKey));
    EXPECT_FALSE(UpdateSignature::verify(program, other.sign(program), vendor.publicKey));
    EXPECT_FALSE(UpdateSignature::verify(program, signature.left(63), vendor.publicKey));
    EXPECT_FALSE(UpdateSignature::verify(program, signature + "x", vendor.publicKey));
    EXPECT_FALSE(UpdateSignature::verify(program, {}, vendor.publicKey));
    // The key built into the program is none of these.
    EXPECT_FALSE(UpdateSignature::verify(program, signature, UpdateSignature::builtInKey()));
}

TEST(UpdateSignatureTest, FilesThatCannotBeReadFail)
{
    const test::TempInstall install;
    const KeyPair vendor;
    const QByteArray program = "program";
    // Each QFile is closed when it leaves scope at the end of its iteration, so both files are
    // complete before verifyFile reads them.
    for (const auto& [name, data] : {std::pair{"p", program}, std::pair{"p.sig", vendor.sign(program)}}) {
        QFile file(install.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    EXPECT_TRUE(UpdateSignature::verifyFile(install.file("p"), install.file("p.sig"), vendor.publicKey));
    EXPECT_FALSE(UpdateSignature::verifyFile(install.file("p"), install.file("none.sig"), vendor.publicKey));
    EXPECT_FALSE(UpdateSignature::verifyFile(install.file("none"), install.file("p.sig"), vendor.publicKey));
}

// Runs check-version as a child against the local server and checks its exact output. Exit status
// is 0 for a completed check, 1 for a failed one and 2 for bad arguments. Without --server the
// stored setting is used, and the command cannot connect while that setting is empty.
TEST(CheckVersionCommand, PrintsTheOutcomeAndFailsWhenTheCheckDoes)
{
    const test::TempInstall install;
    LocalHttpServer server;
    const auto run = [](const QStringList& args) {
        return test::runChild(QStringList{"check-version"} + args);
    };

    server.serve(UpdateServer::kProgramVersionPath,
                 "99.0\nhttps://example.com/new\nFaster drafts\nNew boards\n");
    test::ChildRun newer = run({"--server", server.url()});
    EXPECT_EQ(newer.code, 0) << newer.err.toStdString();
    EXPECT_EQ(newer.out,
              "A new version of VORK is available!\n\nVersion available is SR 99.0, Current Version is SR " +
                  QStringLiteral(VORK_VERSION) +
                  "\n\nDownload URL set to : https://example.com/new\n\nFaster drafts\n\nNew boards\n");

    server.serve(UpdateServer::kProgramVersionPath, VORK_VERSION "\n");
    const test::ChildRun same = run({"--server", server.url()});
    EXPECT_EQ(same.code, 0);
    EXPECT_EQ(same.out, "You have the latest version of the VORK software.\n\nNOTE: To get the latest stat "
                        "projections, choose\n'Update Stat Projections' on the main menu.\n");

    // The server of the settings when none is given.
    const test::ChildRun none = run({});
    EXPECT_EQ(none.code, 1);
    EXPECT_TRUE(none.err.contains("Could not connect to web site or file not found"))
        << none.err.toStdString();
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "VORK", "VORK")
        .setValue(UpdateServer::kSettingName, server.url());
    EXPECT_EQ(run({}).code, 0);

    server.serve(UpdateServer::kProgramVersionPath, "gone", 404);
    const test::ChildRun missing = run({});
    EXPECT_EQ(missing.code, 1);
    // A 404 reports code -2 and a closed port -1, both with the same message. Other statuses get
    // the generic message with the HTTP status. Nothing goes to standard output on failure.
    EXPECT_EQ(missing.err, "error: Could not connect to web site or file not found (code -2)\n");
    EXPECT_TRUE(missing.out.isEmpty());
    const test::ChildRun closed = run({"--server", LocalHttpServer::closedPortUrl()});
    EXPECT_EQ(closed.err, "error: Could not connect to web site or file not found (code -1)\n");
    server.serve(UpdateServer::kProgramVersionPath, "oops", 500);
    EXPECT_EQ(run({}).err, "error: the version check failed (code 500)\n");

    EXPECT_EQ(run({"--server"}).code, 2);
    EXPECT_EQ(run({"extra"}).code, 2);
}

} // namespace
} // namespace vork

/*
 * Tests how the update program is fetched from a local HTTP server and the window that shows the
 * transfer. A fresh KeyPair per fixture signs each served program with libsodium. downloadUpdate
 * fetches the program and then its ".sig", checks the detached signature against the key it is
 * given, runs the program and returns the update file it leaves. Every failure must leave no
 * program behind, and the failures are checked case by case. The version check tests queue the
 * expected messages on a ScriptedPrompter and wait on waitForChecks, because the checks finish
 * asynchronously.
 */
#include "net/UpdateDownload.h"

#include "LocalHttpServer.h"
#include "net/HttpGet.h"
#include "net/InternetWindow.h"
#include "net/UpdateServer.h"
#include "net/VersionCheckCommands.h"
#include "ScriptedPrompter.h"
#include "ShellFixture.h"
#include "TempInstall.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QSettings>
#include <QTest>
#include <sodium.h>

namespace vork {
namespace {

using test::LocalHttpServer;
using test::ScriptedPrompter;

// Returns the trace lines shown in the window's list widget, in the order they were added.
QStringList traceOf(const InternetWindow& window)
{
    QStringList lines;
    const auto* list = window.findChild<QListWidget*>("listTrace");
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

QString bytesShown(const InternetWindow& window)
{
    return window.findChild<QLabel*>("Label7")->text();
}

// The window has no close button, and close() is refused, so it stays visible.
TEST(InternetWindowTest, ShowsTheBytesAndTracesTheTransfer)
{
    LocalHttpServer server;
    server.serve("/file.bin", QByteArray(5000, 'x'));
    InternetWindow window;
    EXPECT_EQ(window.objectName(), "frmInternet");
    EXPECT_EQ(window.windowTitle(), "Internet");
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(bytesShown(window), "0 Bytes");
    window.show();
    EXPECT_FALSE(window.findChild<QListWidget*>("listTrace")->isVisible());
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());

    window.trace("Connecting...");
    HttpGet get;
    window.watch(get);
    // fetch returns only once the transfer ends, so the byte label and the trace can be read
    // straight after it.
    ASSERT_TRUE(get.fetch(updateFileUrl(server.url(), "/file.bin")).ok());
    EXPECT_EQ(bytesShown(window), "5000 Bytes");
    EXPECT_EQ(traceOf(window),
              (QStringList{"Connecting...", "Debug: GET " + server.url() + "/file.bin", "Debug: HTTP 200 OK",
                           "Connected!", "File received successfully!"}));

    // Only the lines added by the second fetch are compared. A 404 still logs "Connected!" and
    // then ends with an error line that carries the status.
    const qsizetype before = traceOf(window).size();
    EXPECT_EQ(get.fetch(updateFileUrl(server.url(), "/other.bin")).code, NetCode::NotFound);
    EXPECT_EQ(traceOf(window).mid(before),
              (QStringList{"Debug: GET " + server.url() + "/other.bin", "Debug: HTTP 404 Not Found",
                           "Connected!", "Async Error (404) Not Found"}));
}

struct KeyPair
{
    UpdateSignature::PublicKey publicKey{};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secretKey{};
    KeyPair()
    {
        // sodium_init returns 0 or 1 on success, so any value of 0 or more passes. Each KeyPair is
        // a new random key pair.
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(publicKey.data(), secretKey.data());
    }
    QByteArray sign(const QByteArray& data) const
    {
        // A detached signature is crypto_sign_BYTES long and covers the whole data.
        QByteArray signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(data.constData()),
                             static_cast<unsigned long long>(data.size()), secretKey.data());
        return signature;
    }
};

// An update program that leaves the expert's update file holding the
// arguments it was run with.
QByteArray updateProgram(const char* updateFile)
{
    // A shell script that writes "first argument|second argument" into a file named by appending
    // updateFile to the second argument. This lets a test see how the program was run and which
    // file it was told to leave.
    return QByteArray("#!/bin/sh\nprintf '%s|%s' \"$1\" \"$2\" > \"$2") + updateFile + "\"\n";
}

class UpdateDownloadTest : public ::testing::Test
{
protected:
    std::optional<QString> download(const QString& expert = UpdateServer::kFirstExpert)
    {
        // Downloads with the fixture's vendor key and the given expert, which defaults to the
        // first one.
        return downloadUpdate(prompter, server.url(), install.path(), expert, nullptr, vendor.publicKey);
    }
    void publish(const QByteArray& program, const QByteArray& signature, const QString& path = "/vorkupd.exe")
    {
        // The signature is served at the program's path plus ".sig", which is the second path the
        // download requests.
        server.serve(path, program);
        server.serve(path + ".sig", signature);
    }
    QString program() const { return install.file("vorkupd.exe"); }
    QString notDownloaded() const
    {
        return program() + " not found.\r\rPlayer database was NOT downloaded successfully";
    }
    void expectRejected()
    {
        prompter.expect(
            {"The downloaded program " + program() +
                 " could not be verified as the vendor's (its signature is missing or does not match), "
                 "so it was deleted without being run.\r\rPlayer database was NOT downloaded successfully",
             "Internet"});
    }

    test::TempInstall install;
    LocalHttpServer server;
    KeyPair vendor;
    ScriptedPrompter prompter;
};

// The returned path is the update file the script wrote. Its content shows the program was run
// with "/auto" and the install path.
TEST_F(UpdateDownloadTest, ASignedProgramRunsAndItsUpdateFileIsReturned)
{
    const QByteArray program = updateProgram("vorkupd.vkx");
    publish(program, vendor.sign(program));
    const std::optional<QString> file = download();
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, install.file("vorkupd.vkx"));
    QFile left(*file);
    ASSERT_TRUE(left.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(left.readAll()), "/auto|" + install.path());
    // The program is requested before its signature, and nothing else is requested.
    EXPECT_EQ(server.requests(), (QStringList{"/vorkupd.exe", "/vorkupd.exe.sig"}));
    EXPECT_TRUE(QFileInfo(this->program()).isExecutable());

    // The second expert has files of his own; the local program's name is one.
    const QByteArray second = updateProgram("vorkupd2.vkx");
    // The second expert's program and update file both carry a "2". The file is still saved
    // locally as vorkupd.exe.
    publish(second, vendor.sign(second), "/vorkupd2.exe");
    EXPECT_EQ(download(UpdateServer::kSecondExpert), install.file("vorkupd2.vkx"));
    EXPECT_TRUE(QFile::exists(this->program()));
}

TEST_F(UpdateDownloadTest, AProgramThatFailsTheCheckIsDeletedAndNeverRun)
{
    const QByteArray program = updateProgram("vorkupd.vkx");
    // The tampered script adds a line that would leave a "tampered" file if it ever ran.
    const QByteArray tampered = program + "touch \"$2/tampered\"\n";
    const KeyPair stranger;
    // Each case breaks the check in one way: changed content under a valid signature, a signature
    // from another key, a signature cut to 40 bytes, or no .sig at all, which the server answers
    // with 404.
    const struct
    {
        const char* what;
        QByteArray served;
        std::optional<QByteArray> signature; // nothing: no signature on the server
    } cases[] = {
        {"tampered", tampered, vendor.sign(program)},
        {"signed by another key", program, stranger.sign(program)},
        {"signature cut short", program, vendor.sign(program).left(40)},
        {"no signature", program, std::nullopt},
    };
    for (const auto& c : cases) {
        // A new server per case, so a signature served by an earlier case cannot be found.
        LocalHttpServer caseServer;
        caseServer.serve("/vorkupd.exe", c.served);
        if (c.signature)
            caseServer.serve("/vorkupd.exe.sig", *c.signature);
        expectRejected();
        EXPECT_FALSE(downloadUpdate(prompter, caseServer.url(), install.path(), UpdateServer::kFirstExpert,
                                    nullptr, vendor.publicKey))
            << c.what;
        // The program, its signature and any update file are all gone. The missing "tampered"
        // marker shows the script never ran.
        EXPECT_FALSE(QFile::exists(this->program())) << c.what;
        EXPECT_FALSE(QFile::exists(this->program() + ".sig")) << c.what;
        EXPECT_FALSE(QFile::exists(install.file("vorkupd.vkx"))) << c.what;
        EXPECT_FALSE(QFile::exists(install.file("tampered"))) << c.what;
    }
}

TEST_F(UpdateDownloadTest, TheBuiltInKeyIsTheDefault)
{
    const QByteArray program = updateProgram("vorkupd.vkx");
    publish(program, vendor.sign(program));
    expectRejected();
    // With no key given, downloadUpdate checks against its built-in key, which cannot match the
    // random vendor key here, so the program is rejected.
    EXPECT_FALSE(downloadUpdate(prompter, server.url(), install.path(), UpdateServer::kFirstExpert, nullptr));
}

TEST_F(UpdateDownloadTest, AProgramThatLeavesNoUpdateFile)
{
    // One that runs and leaves nothing, and one that cannot be started at all.
    for (const QByteArray& program : {QByteArray("#!/bin/sh\nexit 0\n"), QByteArray("no program at all\n")}) {
        // An update file of an earlier download does not pass for this one's.
        QFile stale(install.file("vorkupd.vkx"));
        // An empty update file is left from a "previous" run. The message that the file does not
        // exist shows it is not taken as this run's result.
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.close();
        publish(program, vendor.sign(program));
        prompter.expect({"The file " + install.file("vorkupd.vkx") + " does not exist", "File Message",
                         Icon::Information});
        EXPECT_FALSE(download()) << program.constData();
    }
}

TEST_F(UpdateDownloadTest, ADownloadThatFailsLeavesNoProgram)
{
    // An old program in the install folder is deleted first, never run.
    QFile old(program());
    // An old program that would leave "old-ran" if run, so the test can check it is deleted and
    // never run.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("#!/bin/sh\ntouch \"$2/old-ran\"\n");
    old.close();

    // Nothing is served, so the 404 makes the download fail and the notDownloaded message follows.
    prompter.expect({"Download did NOT complete!", "Error", Icon::Warning});
    prompter.expectInfo(notDownloaded());
    EXPECT_FALSE(download());
    EXPECT_FALSE(QFile::exists(program()));

    prompter.expectStartingWith("1: ", "Internet", Icon::Warning);
    prompter.expectInfo(notDownloaded());
    EXPECT_FALSE(downloadUpdate(prompter, LocalHttpServer::closedPortUrl(), install.path(),
                                UpdateServer::kFirstExpert, nullptr));
    // The third prompt seen is the closed-port warning, which starts with "1: " and ends with the
    // hint about the connection.
    EXPECT_TRUE(prompter.seen().at(2).text.endsWith(
        ".  Please make sure you are currently connected to the Internet."));

    // Without a server set there is nothing to connect to.
    prompter.expectStartingWith("-1: ", "Internet", Icon::Warning);
    prompter.expectInfo(notDownloaded());
    EXPECT_FALSE(downloadUpdate(prompter, QString(), install.path(), UpdateServer::kFirstExpert, nullptr));
    // After three failed downloads the old program still has never run.
    EXPECT_FALSE(QFile::exists(install.file("old-ran")));
}

// What the download window showed when it went away.
class WindowWatcher : public QObject
{
public:
    WindowWatcher() { qApp->installEventFilter(this); }
    ~WindowWatcher() override { qApp->removeEventFilter(this); }
    QStringList trace;
    QString bytes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide) {
            if (auto* window = qobject_cast<InternetWindow*>(watched)) {
                trace = traceOf(*window);
                bytes = bytesShown(*window);
            }
        }
        // Returning false lets the Hide event go on to the window as usual.
        return false;
    }
};

TEST_F(UpdateDownloadTest, TheWindowShowsTheDownloadAndCloses)
{
    const QByteArray program = updateProgram("vorkupd.vkx");
    publish(program, vendor.sign(program));
    WindowWatcher watcher;
    ASSERT_TRUE(download());
    const QString url = server.url();
    // Both fetches are traced in order, and "Disconnecting..." comes last.
    EXPECT_EQ(watcher.trace, (QStringList{"Connecting...", "Debug: GET " + url + "/vorkupd.exe",
                                          "Debug: HTTP 200 OK", "Connected!", "File received successfully!",
                                          "Debug: GET " + url + "/vorkupd.exe.sig", "Debug: HTTP 200 OK",
                                          "Connected!", "File received successfully!", "Disconnecting..."}));
    // 64 bytes is the size of the last file fetched, the signature (crypto_sign_BYTES).
    EXPECT_EQ(watcher.bytes, "64 Bytes");
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && w->objectName() == "frmInternet");
    // The override cursor is restored once the download ends.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

void waitForChecks()
{
    // Polls for up to 20 seconds until neither the program check nor the stat check is running.
    // ASSERT works here because the function returns void.
    ASSERT_TRUE(QTest::qWaitFor([] { return !runningProgramCheck() && !runningStatCheck(); }, 20'000));
}

TEST(VersionCheckCommandsTest, SoftwareUpgradeMessages)
{
    LocalHttpServer server;
    ScriptedPrompter prompter;
    // The first line is the version and the second the download URL. Each further line becomes its
    // own paragraph of the message.
    server.serve("/vorkprogramvercheck.txt", "0.9\nhttps://example.com/get\nFirst\nSecond\n");
    prompter.expect(
        {"A new version of VORK is available!\n\nVersion available is SR 0.9, Current Version is SR "
         "0.1.0\n\nDownload URL set to : https://example.com/get\n\nFirst\n\nSecond",
         "A new version has been found", Icon::Information});
    // true means a check started. The second call, made while it runs, returns false and sends no
    // second request.
    ASSERT_TRUE(checkForSoftwareUpgrade(prompter, server.url(), "0.1.0", nullptr));
    // The hourglass while it asks; a second press does nothing.
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(checkForSoftwareUpgrade(prompter, server.url(), "0.1.0", nullptr));
    waitForChecks();
    EXPECT_EQ(server.requests(), QStringList{"/vorkprogramvercheck.txt"});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    server.serve("/vorkprogramvercheck.txt", "0.1.0");
    prompter.expectInfo("You have the latest version of the VORK software.\r\rNOTE: To get the latest stat "
                        "projections, choose\r'Update Stat Projections' on the main menu.");
    ASSERT_TRUE(checkForSoftwareUpgrade(prompter, server.url(), "0.1.0", nullptr));
    waitForChecks();

    // No address, a closed port and a missing file all give the same connect message.
    for (const QString& address : {QString(), LocalHttpServer::closedPortUrl(), server.url() + "/missing"}) {
        prompter.expectInfo("Could not connect to web site or file not found");
        ASSERT_TRUE(checkForSoftwareUpgrade(prompter, address, "0.1.0", nullptr));
        waitForChecks();
    }
    // Other failures pass silently.
    server.serve("/vorkprogramvercheck.txt", "oops", 500);
    ASSERT_TRUE(checkForSoftwareUpgrade(prompter, server.url(), "0.1.0", nullptr));
    waitForChecks();
    EXPECT_TRUE(prompter.done());
}

TEST(VersionCheckCommandsTest, StatUpdateMessagesPerExpert)
{
    LocalHttpServer server;
    ScriptedPrompter prompter;
    server.serve("/vorkprojectionsvercheck.txt", "31");
    // The first expert's check file has no suffix and the second's ends in "2". A count of 31
    // against the current 30 is new, while 30 is already the latest.
    server.serve("/vorkprojectionsvercheck2.txt", "30");
    prompter.expectInfo("New stat projections (31) are available!");
    ASSERT_TRUE(checkForStatUpdate(prompter, server.url(), "Tobrin Orvik", "30", nullptr));
    waitForChecks();
    prompter.expectInfo(
        "You already have the latest stat projections!\r\rNOTE: In order for this check to work "
        "correctly,\rmake sure your default browser is set to check\rfor newer versions of web pages "
        "on every visit\rto a page.");
    ASSERT_TRUE(checkForStatUpdate(prompter, server.url(), "Arvo Vellan", "30", nullptr));
    waitForChecks();
    prompter.expectInfo("Could not connect to web site or file not found");
    // With no server set, a message is shown and no request is made, so only two requests are
    // logged.
    ASSERT_TRUE(checkForStatUpdate(prompter, "", "Arvo Vellan", "30", nullptr));
    waitForChecks();
    EXPECT_EQ(server.requests(),
              (QStringList{"/vorkprojectionsvercheck.txt", "/vorkprojectionsvercheck2.txt"}));
}

TEST(VersionCheckCommandsTest, ACheckWhoseWindowClosesSaysNothing)
{
    LocalHttpServer server;
    ScriptedPrompter prompter;
    server.serve("/vorkprogramvercheck.txt", "0.9");
    auto* window = new QWidget;
    // Deleting the window the check belongs to ends the check at once and restores the cursor. The
    // wait gives a late reply time to prompt, which it must not do, because no message is queued.
    ASSERT_TRUE(checkForSoftwareUpgrade(prompter, server.url(), "0.1.0", window));
    delete window;
    EXPECT_EQ(runningProgramCheck(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QTest::qWait(200);
}

class MainMenuCheckTest : public test::ShellFixture
{
};

TEST_F(MainMenuCheckTest, CheckForSoftwareUpgradeAsksTheServerOfTheSettings)
{
    LocalHttpServer server;
    server.serve("/vorkprogramvercheck.txt", VORK_VERSION);
    // The server address comes from the user's settings under kSettingName, not from an argument.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "VORK", "VORK")
        .setValue(UpdateServer::kSettingName, server.url());
    openAlpha();
    ASSERT_EQ(current(), "Form1");
    prompter.expectInfo("You have the latest version of the VORK software.\r\rNOTE: To get the latest stat "
                        "projections, choose\r'Update Stat Projections' on the main menu.");
    // Two presses give one request and one message, and the main form stays current.
    press("Command1");
    press("Command1");
    waitForChecks();
    EXPECT_EQ(server.requests(), QStringList{"/vorkprogramvercheck.txt"});
    EXPECT_EQ(current(), "Form1");
}

} // namespace
} // namespace vork

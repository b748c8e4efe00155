#include "app/AppPaths.h"
#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/SelectIPDialog.h"

#include <QHostAddress>
#include <QPushButton>
#include <QtTest>

class TestAppShell : public QObject
{
    Q_OBJECT

private slots:
    void appDirIsParentOfExecutableDir_data();
    void appDirIsParentOfExecutableDir();
    void localAddressListHoldsOnlyUsableIPv4();
    void commandLine_data();
    void commandLine();
    void selectIPDialogRefusesAnEmptyAddress();
};

void TestAppShell::appDirIsParentOfExecutableDir_data()
{
    QTest::addColumn<QString>("executableDir");
    QTest::addColumn<QString>("appDir");
    QTest::newRow("windows style") << "X:/a/b/bin" << "X:/a/b";
    QTest::newRow("backslashes") << "X:\\a\\b\\bin" << "X:/a/b";
    QTest::newRow("unix") << "/opt/vizavovu/bin" << "/opt/vizavovu";
    QTest::newRow("no slash stays whole") << "bin" << "bin";
}

void TestAppShell::appDirIsParentOfExecutableDir()
{
    QFETCH(QString, executableDir);
    QFETCH(QString, appDir);
    QCOMPARE(AppDirFromExecutableDir(executableDir), appDir);
}

void TestAppShell::localAddressListHoldsOnlyUsableIPv4()
{
    for (const QString& text : GetLocalIPv4List()) {
        const QHostAddress address(text);
        QVERIFY2(address.protocol() == QAbstractSocket::IPv4Protocol, qPrintable(text));
        QVERIFY(address != QHostAddress(QHostAddress::LocalHost));
        QVERIFY(address.toIPv4Address() != 0);
    }
}

void TestAppShell::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("startAddress");
    QTest::addColumn<QStringList>("syslogTargets");
    const QStringList none;
    QTest::newRow("no arguments") << QStringList() << true << 0 << "" << none;
    QTest::newRow("loopback start") << QStringList{"--start", "127.0.0.1"} << true << 0 << "127.0.0.1" << none;
    QTest::newRow("any loopback is local") << QStringList{"--start=127.4.5.6"} << true << 0 << "127.4.5.6" << none;
    QTest::newRow("two collectors with an unattended start")
        << QStringList{"--syslog", "udp://127.0.0.1:5514", "--start", "127.0.0.1", "--syslog=tcp://logs.example"}
        << true << 0 << "127.0.0.1" << QStringList{"udp://127.0.0.1:5514", "tcp://logs.example:514"};
    QTest::newRow("help") << QStringList{"--help"} << false << 0 << "" << none;
    QTest::newRow("foreign address") << QStringList{"--start", "192.0.2.1"} << false << 2 << "" << none;
    QTest::newRow("not an address") << QStringList{"--start", "station"} << false << 2 << "" << none;
    QTest::newRow("IPv6") << QStringList{"--start", "::1"} << false << 2 << "" << none;
    QTest::newRow("missing address") << QStringList{"--start"} << false << 2 << "" << none;
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << false << 2 << "" << none;
    QTest::newRow("stray argument") << QStringList{"extra"} << false << 2 << "" << none;
    QTest::newRow("not a collector") << QStringList{"--syslog", "logs.example"} << false << 2 << "" << none;
    QTest::newRow("Alertmanager cluster and metrics")
        << QStringList{"--alertmanager", "http://127.0.0.1:9093", "--alertmanager=https://am.example/alerting",
                       "--metrics", "9464"}
        << true << 0 << "" << none;
    QTest::newRow("credentials in the Alertmanager URL")
        << QStringList{"--alertmanager", "http://pager:secret@am.example"} << false << 2 << "" << none;
    QTest::newRow("not an Alertmanager URL")
        << QStringList{"--alertmanager", "am.example:9093"} << false << 2 << "" << none;
    QTest::newRow("credentials file missing")
        << QStringList{"--alertmanager-credentials", "/nonexistent/credentials"} << false << 2 << "" << none;
    QTest::newRow("metrics on a host name") << QStringList{"--metrics", "station:9464"} << false << 2 << "" << none;
}

void TestAppShell::commandLine()
{
    QFETCH(QStringList, arguments);
    CommandLine commandLine;
    QTEST(commandLine.Parse(QStringList{"vizavovu"} + arguments), "runs");
    QTEST(commandLine.ExitCode(), "exitCode");
    QTEST(commandLine.StartAddress(), "startAddress");
    QStringList targets;
    for (const SyslogTarget& target : commandLine.SyslogTargets())
        targets << target.ToString();
    QTEST(targets, "syslogTargets");
}

// An empty choice would become the trap destination ":3703" of every device.
void TestAppShell::selectIPDialogRefusesAnEmptyAddress()
{
    SelectIPDialog dialog;
    dialog.SetIPList({});
    QVERIFY(!dialog.findChild<QPushButton*>("pushButton_OK")->isEnabled());
    QMetaObject::invokeMethod(&dialog, "on_pushButton_OK_clicked");
    QVERIFY(dialog.result() != QDialog::Accepted);
}

QTEST_MAIN(TestAppShell)
#include "TestAppShell.moc"

#include "AppDirTest.h"
#include "BuildPath.h"
#include "FileText.h"
#include "FreeUdpPort.h"
#include "ProbeSimProcess.h"
#include "RecordingPrompts.h"
#include "StationFiles.h"
#include "alarm/AlarmRecord.h"
#include "app/AppPaths.h"
#include "app/CommandLine.h"
#include "app/ConfigBackup.h"
#include "app/MainWindow.h"
#include "app/SelectIPDialog.h"
#include "config/DeviceConfigFile.h"
#include "config/DeviceConfigNode.h"
#include "dialogs/DeviceConfigDialog.h"
#include "dialogs/SystemConfigDialog.h"
#include "log/LogManageDialog.h"
#include "snmp/DeviceObjects.h"
#include "views/DeviceAlarmListForm.h"
#include "views/MainAlarmDisplayWidget.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QUdpSocket>
#include <QtTest>

namespace {
const QString Probe = QStringLiteral("127.0.0.71");
} // namespace

// The window driven as the operator would, with its modal boxes answered by the test, against a simulated probe.
class TestMainWindow : public AppDirTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void commandLine_data();
    void commandLine();
    void iconsAreDrawnAndFound();
    void selectIPDialogRefusesAnEmptyAddress();
    void cancelledStartChangesNothing();
    void trapPortInUseIsReportedAndStopStillWorks();
    void deviceConfiguredTwiceIsRegisteredOnce();
    void stopKeepsTheLogOpenAcrossRestarts();
    void stopAndStartNeverWaitForTheLog();
    void logListsTheConfiguredDevices();
    void manageDeviceRedistributesTheDevices();
    void portChangeTakesEffect_data();
    void portChangeTakesEffect();
    void languageSwitchesLive();
    void backupAsksBeforeOverwritingAndWaitsForIdle();

private:
    std::unique_ptr<MainWindow> MakeWindow();
    // How often the probe was told to send its traps to this port.
    int SetsTo(quint16 port) { return m_probes.LinesWith({"<- set", QStringLiteral("127.0.0.1:%1").arg(port)}).size(); }
    QAction* Action(const char* name) { return m_window->findChild<QAction*>(QString::fromLatin1(name)); }
    // Answers the next settings dialogs with these changes and OK.
    void AnswerSettings(std::function<void(QDialog&)> edit);
    QStringList LogRows() { return StationFiles::LogRows(GetLogDatabasePath()); }

    ProbeSimProcess m_probes;
    RecordingPrompts m_operator;
    std::unique_ptr<MainWindow> m_window;
    quint16 m_trapPort = 0;
    QString m_directoryAnswer;
    int m_directoryQuestions = 0;
};

void TestMainWindow::initTestCase()
{
    const quint16 devicePort = FreeUdpPort(Probe);
    // Read once by the station: the simulated probes listen above 1023.
    qputenv("VIZAVOVU_DEVICE_PORT", QByteArray::number(devicePort));
    QVERIFY2(m_probes.Start({Probe}, devicePort), qPrintable(m_probes.ErrorString()));
}

void TestMainWindow::init()
{
    AppDirTest::init();
    m_trapPort = FreeUdpPort();
    StationFiles::WriteSystemConfig(m_trapPort);
    StationFiles::WriteDevices({{Probe, "Studio"}});
    m_operator = RecordingPrompts();
    m_directoryQuestions = 0;
    m_probes.ClearLines();
}

void TestMainWindow::cleanup()
{
    m_window.reset();
    AppDirTest::cleanup();
}

std::unique_ptr<MainWindow> TestMainWindow::MakeWindow()
{
    MainWindow::Prompts prompts = m_operator.Answer<MainWindow::Prompts>();
    prompts.existingDirectory = [this](QWidget*, const QString&) {
        ++m_directoryQuestions;
        return m_directoryAnswer;
    };
    return std::make_unique<MainWindow>(prompts);
}

void TestMainWindow::AnswerSettings(std::function<void(QDialog&)> edit)
{
    m_operator.dialogAnswer = [edit](QDialog& dialog) {
        if (qobject_cast<SystemConfigDialog*>(&dialog)) {
            edit(dialog);
            Click(dialog, "pushButton_OK");
        }
        return dialog.result();
    };
}

void TestMainWindow::commandLine_data()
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
    // Every alarm would go out twice.
    QTest::newRow("one collector twice") << QStringList{"--syslog", "udp://127.0.0.1", "--syslog",
                                                        "UDP://127.0.0.1:514"}
                                         << false << 2 << "" << QStringList{"udp://127.0.0.1:514"};
    QTest::newRow("one Alertmanager twice")
        << QStringList{"--alertmanager", "http://am.example/", "--alertmanager", "http://AM.example:80"} << false << 2
        << "" << none;
}

void TestMainWindow::commandLine()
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

// Every picture the build draws is a real drawing, and every toolbar action finds its picture among them.
void TestMainWindow::iconsAreDrawnAndFound()
{
    const QDir built(BuildPath("sys/icon"));
    const QStringList names = built.entryList(QDir::Files);
    QVERIFY(!names.isEmpty());
    for (const QString& name : names) {
        const QImage image = QImage(built.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        bool opaquePixel = false;
        bool secondColour = false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                opaquePixel |= qAlpha(image.pixel(x, y)) == 255;
                secondColour |= image.pixel(x, y) != image.pixel(0, 0);
            }
        }
        QVERIFY2(opaquePixel && secondColour, qPrintable(name));
        QVERIFY(QFile::copy(built.filePath(name), m_appDir->filePath("sys/icon/" + name)));
    }
    m_window = MakeWindow();
    for (QAction* action : m_window->findChild<QToolBar*>("mainToolBar")->actions())
        QVERIFY2(action->isSeparator() || !action->icon().pixmap(16).isNull(), qPrintable(action->objectName()));
    // The muted picture.
    Action("action_SoundAlarm")->trigger();
    QVERIFY(!Action("action_SoundAlarm")->icon().pixmap(16).isNull());
}

// An empty choice would become the trap destination ":3703" of every device.
void TestMainWindow::selectIPDialogRefusesAnEmptyAddress()
{
    SelectIPDialog dialog;
    dialog.SetIPList({});
    QVERIFY(!dialog.findChild<QPushButton*>("pushButton_OK")->isEnabled());
    QMetaObject::invokeMethod(&dialog, "on_pushButton_OK_clicked");
    QVERIFY(dialog.result() != QDialog::Accepted);
}

void TestMainWindow::cancelledStartChangesNothing()
{
    m_window = MakeWindow();
    Action("actionStart_Monitor")->trigger();
    QVERIFY(!m_window->IsMonitoring());
    QVERIFY(Action("actionStart_Monitor")->isEnabled());
    // Nothing listens for traps: the port is still free.
    QUdpSocket socket;
    QVERIFY(socket.bind(QHostAddress::AnyIPv4, m_trapPort));
}

void TestMainWindow::trapPortInUseIsReportedAndStopStillWorks()
{
    QUdpSocket squatter;
    QVERIFY(squatter.bind(QHostAddress::AnyIPv4, m_trapPort));
    m_window = MakeWindow();
    m_window->StartMonitoring("127.0.0.1");
    QCOMPARE(m_operator.said.size(), 1);
    QVERIFY2(m_operator.said[0].contains(QString::number(m_trapPort)), qPrintable(m_operator.said[0]));
    QVERIFY(m_window->IsMonitoring());
    QVERIFY(!Action("actionStart_Monitor")->isEnabled());
    Action("actionStop_Monitor")->trigger();
    QVERIFY(Action("actionStart_Monitor")->isEnabled());
}

void TestMainWindow::deviceConfiguredTwiceIsRegisteredOnce()
{
    // A hand-edited file may name a device twice; it is still written to only once.
    QString xml = QString::fromUtf8(ReadFile(GetDeviceConfigPath()));
    const int start = xml.indexOf("<device ");
    const int end = xml.indexOf("</device>") + int(strlen("</device>"));
    xml.insert(end, "\n" + xml.mid(start, end - start));
    QVERIFY(WriteFile(GetDeviceConfigPath(), xml.toUtf8()));

    // The last request of a state read.
    const QStringList readEnds = {
        " <- get " + DeviceObjects::DiscreteTrack(DeviceObjects::SilenceSeverity, PortTypeAes, 1, 32) + " "};
    const int readsBefore = m_probes.LinesWith(readEnds).size();
    m_window = MakeWindow();
    m_window->StartMonitoring("127.0.0.1");
    // Only SETs naming this case's trap port: a late SET of the case before may still reach the probe.
    QTRY_COMPARE_WITH_TIMEOUT(SetsTo(m_trapPort), 1, 5000);
    // Once its state read is over, the registration has nothing else queued.
    QTRY_COMPARE_WITH_TIMEOUT(m_probes.LinesWith(readEnds).size(), readsBefore + 1, 10000);
    QVERIFY(m_probes.Sync());
    QCOMPARE(SetsTo(m_trapPort), 1);
}

// A fault raised before a restart is carried across it and still ended in the log and on the display by its
// recovery.
void TestMainWindow::stopKeepsTheLogOpenAcrossRestarts()
{
    m_window = MakeWindow();
    m_window->StartMonitoring("127.0.0.1");
    QTRY_COMPARE_WITH_TIMEOUT(SetsTo(m_trapPort), 1, 5000);
    m_probes.Send(Probe + " raise lost bnc:3");
    QTRY_COMPARE_WITH_TIMEOUT(LogRows(), QStringList{Probe + "|1|3|-1|4|Studio CAM 3|0"}, 5000);

    Action("actionStop_Monitor")->trigger();
    m_window->StartMonitoring("127.0.0.1");
    DeviceAlarmListForm* all = m_window->Display()->AllDeviceForm();
    QTRY_COMPARE_WITH_TIMEOUT(all->SignalAlarmTable()->model()->rowCount(), 1, 5000);
    m_probes.Send(Probe + " clear lost bnc:3");
    QTRY_COMPARE_WITH_TIMEOUT(LogRows(), QStringList{Probe + "|1|3|-1|4|Studio CAM 3|1"}, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(all->SignalHistoryTable()->model()->rowCount(), 1, 5000);
    QCOMPARE(all->SignalAlarmTable()->model()->rowCount(), 0);
}

// Stop and Start while the log cannot be written (another connection holds its write lock): the window goes on
// without the writer, which catches up once it can.
void TestMainWindow::stopAndStartNeverWaitForTheLog()
{
    m_window = MakeWindow();
    m_window->StartMonitoring("127.0.0.1");
    QTRY_COMPARE_WITH_TIMEOUT(SetsTo(m_trapPort), 1, 5000);
    {
        QSqlDatabase blocker = QSqlDatabase::addDatabase("QSQLITE", "blocker");
        blocker.setDatabaseName(GetLogDatabasePath());
        QVERIFY(blocker.open());
        QVERIFY(QSqlQuery(blocker).exec("BEGIN IMMEDIATE"));
        m_probes.Send(Probe + " raise lost bnc:3");
        QTRY_COMPARE_WITH_TIMEOUT(m_window->Display()->AllDeviceForm()->SignalAlarmTable()->model()->rowCount(), 1, 5000);
        Action("actionStop_Monitor")->trigger();
        m_window->StartMonitoring("127.0.0.1");
        QCOMPARE(LogRows(), QStringList());
        QVERIFY(QSqlQuery(blocker).exec("COMMIT"));
    }
    QSqlDatabase::removeDatabase("blocker");
    QTRY_COMPARE_WITH_TIMEOUT(LogRows(), QStringList{Probe + "|1|3|-1|4|Studio CAM 3|0"}, 10000);
    // The probe outlives the case.
    m_probes.Send(Probe + " clear lost bnc:3");
    QVERIFY(m_probes.Sync());
}

void TestMainWindow::logListsTheConfiguredDevices()
{
    m_window = MakeWindow();
    QStringList seen;
    m_operator.dialogAnswer = [&seen](QDialog& dialog) {
        const auto* devices = dialog.findChild<QTableWidget*>("tableWidget_Device");
        if (qobject_cast<LogManageDialog*>(&dialog) && devices->rowCount() == 1)
            seen << devices->item(0, 0)->text() << devices->item(0, 1)->text();
        return int(QDialog::Rejected);
    };
    Action("actionLog")->trigger();
    QCOMPARE(seen, (QStringList{Probe, "Studio"}));
}

void TestMainWindow::manageDeviceRedistributesTheDevices()
{
    m_window = MakeWindow();
    m_operator.dialogAnswer = [](QDialog& dialog) {
        if (qobject_cast<DeviceConfigDialog*>(&dialog)) {
            dialog.findChild<QTableWidget*>("tableWidget_device")->setCurrentCell(0, 0);
            dialog.findChild<QLineEdit*>("lineEdit_DeviceName")->setText("Renamed");
            Click(dialog, "pushButton_OK");
        }
        return dialog.result();
    };
    // Idle: the file changes, and the display shows no devices until monitoring starts.
    Action("actionManage_Device")->trigger();
    DeviceConfigFile saved;
    QVERIFY(saved.Load(GetDeviceConfigPath()));
    QCOMPARE(saved.FindDevice(Probe)->dev_name(), QString("Renamed"));
    QCOMPARE(m_window->Display()->NavigationTable()->rowCount(), 0);

    // While monitoring every device is registered again, also one that did not change.
    m_window->StartMonitoring("127.0.0.1");
    QTRY_COMPARE_WITH_TIMEOUT(SetsTo(m_trapPort), 1, 5000);
    Action("actionManage_Device")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(SetsTo(m_trapPort), 2, 5000);
    QCOMPARE(m_window->Display()->NavigationTable()->rowCount(), 1);
}

void TestMainWindow::portChangeTakesEffect_data()
{
    QTest::addColumn<bool>("monitoring");
    QTest::newRow("while monitoring") << true;
    QTest::newRow("idle") << false;
}

void TestMainWindow::portChangeTakesEffect()
{
    QFETCH(bool, monitoring);
    m_window = MakeWindow();
    if (monitoring) {
        m_window->StartMonitoring("127.0.0.1");
        QTRY_COMPARE_WITH_TIMEOUT(SetsTo(m_trapPort), 1, 5000);
        // Other settings leave monitoring and the texts as they are: a restart would announce itself in the
        // status bar, a retranslation would rewrite the actions' texts.
        m_window->statusBar()->showMessage(QStringLiteral("running"));
        Action("actionManage_Device")->setText(QStringLiteral("as it was"));
        AnswerSettings([](QDialog& dialog) { dialog.findChild<QSpinBox*>("spinBox_Sound_Interval")->setValue(10); });
        Action("actionSystem_Config")->trigger();
        QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("running"));
        QCOMPARE(Action("actionManage_Device")->text(), QStringLiteral("as it was"));
    }
    const quint16 newPort = FreeUdpPort();
    AnswerSettings(
        [newPort](QDialog& dialog) { dialog.findChild<QSpinBox*>("spinBox_ServerPort")->setValue(newPort); });
    Action("actionSystem_Config")->trigger();
    QCOMPARE(m_window->IsMonitoring(), monitoring);
    if (!monitoring) {
        // Only stored: nothing listens on the new port yet.
        QUdpSocket socket;
        QVERIFY(socket.bind(QHostAddress::AnyIPv4, newPort));
        socket.close();
        m_window->StartMonitoring("127.0.0.1");
    }
    QTRY_COMPARE_WITH_TIMEOUT(SetsTo(newPort), 1, 5000);
    m_probes.Send(Probe + " raise lost bnc:4");
    QTRY_COMPARE_WITH_TIMEOUT(LogRows(), QStringList{Probe + "|1|4|-1|4|Studio CAM 4|0"}, 5000);
    m_probes.Send(Probe + " clear lost bnc:4");
    QTRY_COMPARE_WITH_TIMEOUT(LogRows(), QStringList{Probe + "|1|4|-1|4|Studio CAM 4|1"}, 5000);
    QCOMPARE(SetsTo(m_trapPort), int(monitoring));
}

void TestMainWindow::languageSwitchesLive()
{
    const QDir lang(BuildPath("lang"));
    for (const QString& name : lang.entryList({"lang_config.xml", "vizavovu_*.qm", "qt*_zh_CN.qm"}))
        QVERIFY(QFile::copy(lang.filePath(name), m_appDir->filePath("lang/" + name)));
    m_window = MakeWindow();
    auto chooseLanguage = [this](const QString& name) {
        AnswerSettings([name](QDialog& dialog) {
            auto* languages = dialog.findChild<QComboBox*>("comboBox_Language");
            languages->setCurrentIndex(languages->findData(name));
        });
    };
    chooseLanguage(QStringLiteral("简体中文"));
    Action("actionSystem_Config")->trigger();
    QCOMPARE(Action("actionManage_Device")->text(), QStringLiteral("设备管理"));
    chooseLanguage(QStringLiteral("English"));
    Action("actionSystem_Config")->trigger();
    QCOMPARE(Action("actionManage_Device")->text(), QStringLiteral("Manage Device"));
}

void TestMainWindow::backupAsksBeforeOverwritingAndWaitsForIdle()
{
    QTemporaryDir outside;
    m_directoryAnswer = outside.path();
    m_window = MakeWindow();
    Action("actionExport_Config")->trigger();
    // The log is open from the start, so alarm.db is there too.
    QCOMPARE(m_operator.said, QStringList{"Export Config: Export success! export 3 file(s)"});
    QVERIFY(m_operator.asked.isEmpty());
    const QString folder = ConfigBackup::FolderFor(outside.path(), QDate::currentDate());
    QVERIFY(WriteFile(folder + "/device_config.xml", "kept"));
    m_operator.confirmAnswer = false;
    Action("actionExport_Config")->trigger();
    QCOMPARE(m_operator.asked.size(), 1);
    QCOMPARE(ReadFile(folder + "/device_config.xml"), QByteArray("kept"));
    QCOMPARE(m_operator.said.size(), 1);

    // Refused while monitoring, without asking for a directory.
    m_window->StartMonitoring("127.0.0.1");
    m_window->OnExportConfig();
    m_window->OnImportConfig();
    QCOMPARE(m_directoryQuestions, 2);
    Action("actionStop_Monitor")->trigger();

    m_directoryAnswer = folder;
    Action("actionImport_Config")->trigger();
    QCOMPARE(m_operator.said.last(), QString("Import Config: Import success! import 3 file(s)"));
    QCOMPARE(ReadFile(GetDeviceConfigPath()), QByteArray("kept"));
}

QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"

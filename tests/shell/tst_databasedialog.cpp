// The database dialog of the Data menu: it tries a database before keeping
// it for the next start, and never keeps a password.

#include "controls/messagebox.h"
#include "shell/databasedialog.h"
#include "store/database.h"
#include "tests/support/testdatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>

using namespace tarnwick;

class TestDatabaseDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void triesAndKeeps_data();
    void triesAndKeeps();
};

void TestDatabaseDialog::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    setMessageBoxInterceptor({[](const QString&) { return true; }});
}

void TestDatabaseDialog::triesAndKeeps_data()
{
    QTest::addColumn<QString>("location"); // {db}: a sound database file
    QTest::addColumn<bool>("connects");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("kept");
    QTest::newRow("database file") << QStringLiteral("{db}") << true << QStringLiteral("连接成功") << QStringLiteral("{db}");
    QTest::newRow("missing file") << QStringLiteral("/nowhere/x.mdb") << false << QStringLiteral("找不到数据库文件")
                                  << QStringLiteral("/nowhere/x.mdb");
    QTest::newRow("server that is not there, with a password")
        << QStringLiteral("postgresql://engineer:secret@127.0.0.1:1/office") << false
        << QStringLiteral("无法连接数据库服务器") << QStringLiteral("postgresql://engineer@127.0.0.1:1/office");
    QTest::newRow("empty") << QString() << false << QStringLiteral("没有填写") << QString();
}

void TestDatabaseDialog::triesAndKeeps()
{
    QFETCH(QString, location);
    QFETCH(bool, connects);
    QFETCH(QString, outcome);
    QFETCH(QString, kept);
    testing::TestProgramFolder folder({testing::demoPump(1, QStringLiteral("P1"), 50, 20)});
    location.replace(QStringLiteral("{db}"), folder.databasePath());
    kept.replace(QStringLiteral("{db}"), folder.databasePath());

    DatabaseDialog dialog(QStringLiteral("数据库：在用"));
    dialog.findChild<QLineEdit*>(QStringLiteral("location"))->setText(location);
    QCOMPARE(dialog.testConnection(), connects);
    const QString said = dialog.findChild<QLabel*>(QStringLiteral("outcome"))->text();
    QVERIFY2(said.contains(outcome), qPrintable(said));
    // For looking at: TARNWICK_SCREENSHOTS names a folder for a picture of each case.
    if (const QString shots = qEnvironmentVariable("TARNWICK_SCREENSHOTS"); !shots.isEmpty())
        dialog.grab().save(shots + QStringLiteral("/databasedialog-%1.png").arg(QString::fromUtf8(QTest::currentDataTag()).left(8)));
    dialog.keep();
    QCOMPARE(store::settingsDatabase(), kept);
    QVERIFY(!store::settingsDatabase().contains(QStringLiteral("secret")));
}

QTEST_MAIN(TestDatabaseDialog)
#include "tst_databasedialog.moc"

// The database dialog of the Data menu: it tries a database before keeping
// it for the next start, and never keeps a password.

#include "controls/messagebox.h"
#include "shell/databasedialog.h"
#include "store/database.h"
#include "store/databaselocation.h"
#include "tests/support/testdatabase.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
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
    void failedDatabaseIsKeptOnlyWhenConfirmed_data();
    void failedDatabaseIsKeptOnlyWhenConfirmed();
    void outcomeReadsWhole();

private:
    QStringList m_questions;
    bool m_answer = true;
};

void TestDatabaseDialog::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    setMessageBoxInterceptor({[this](const QString& text) {
        m_questions << text;
        return m_answer;
    }});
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

void TestDatabaseDialog::failedDatabaseIsKeptOnlyWhenConfirmed_data()
{
    QTest::addColumn<QString>("location"); // {db}: a sound database file
    QTest::addColumn<bool>("tryFirst");    // 测试连接 before 确定
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("kept");
    QTest::newRow("sound file: kept without a question") << QStringLiteral("{db}") << false << false << false << true;
    QTest::newRow("tried and failed, declined")
        << QStringLiteral("/nowhere/水泵数据库97.mdb") << true << false << true << false;
    QTest::newRow("failed without a try, declined")
        << QStringLiteral("/nowhere/水泵数据库97.mdb") << false << false << true << false;
    QTest::newRow("sound file under another name, declined")
        << QStringLiteral("{other}") << false << false << true << false;
    QTest::newRow("server not there, confirmed")
        << QStringLiteral("postgresql://engineer@127.0.0.1:1/office") << true << true << true << true;
    QTest::newRow("empty: the usual database, no question") << QString() << false << false << false << true;
}

void TestDatabaseDialog::failedDatabaseIsKeptOnlyWhenConfirmed()
{
    QFETCH(QString, location);
    QFETCH(bool, tryFirst);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, kept);
    testing::TestProgramFolder folder({testing::demoPump(1, QStringLiteral("P1"), 50, 20)});
    location.replace(QStringLiteral("{db}"), folder.databasePath());
    const QString other = folder.folder() + QStringLiteral("/other.db");
    QVERIFY(QFile::copy(folder.databasePath(), other));
    location.replace(QStringLiteral("{other}"), other);
    const QString before = QStringLiteral("/earlier/水泵数据库97.mdb");
    store::setSettingsDatabase(before);
    m_questions.clear();
    m_answer = answer;

    DatabaseDialog dialog(QStringLiteral("数据库：在用"));
    dialog.show();
    dialog.findChild<QLineEdit*>(QStringLiteral("location"))->setText(location);
    if (tryFirst)
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("testConnection")), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("keep")), Qt::LeftButton);

    const QStringList questions = m_questions.filter(QStringLiteral("仍然保存这个设置吗"));
    QCOMPARE(questions.size(), asked ? 1 : 0);
    if (asked) {
        // It names the database and why it cannot be used now.
        QVERIFY2(questions.constFirst().contains(store::shownLocation(location)), qPrintable(questions.constFirst()));
        QVERIFY2(questions.constFirst().contains(dialog.findChild<QLabel*>(QStringLiteral("outcome"))->text()),
                 qPrintable(questions.constFirst()));
    }
    QCOMPARE(store::settingsDatabase(), kept ? location : before);
    // Declined, the dialog stays open with the address, to be corrected.
    QCOMPARE(dialog.isVisible(), !kept);
    QCOMPARE(dialog.result(), kept ? int(QDialog::Accepted) : int(QDialog::Rejected));
}

void TestDatabaseDialog::outcomeReadsWhole()
{
    // A failed server connection explains itself at length; the dialog grows
    // so that all of it stands above the buttons.
    DatabaseDialog dialog(QStringLiteral("数据库：在用"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.findChild<QLineEdit*>(QStringLiteral("location"))
        ->setText(QStringLiteral("postgresql://engineer@127.0.0.1:1/office"));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("testConnection")), Qt::LeftButton);
    QApplication::processEvents();
    auto* outcome = dialog.findChild<QLabel*>(QStringLiteral("outcome"));
    QVERIFY(!outcome->text().isEmpty());
    const QRect text = outcome->geometry();
    QVERIFY2(text.height() >= outcome->heightForWidth(text.width()),
             qPrintable(QStringLiteral("%1 < %2").arg(text.height()).arg(outcome->heightForWidth(text.width()))));
    for (const QString& name : {QStringLiteral("testConnection"), QStringLiteral("keep"), QStringLiteral("cancel")}) {
        auto* button = dialog.findChild<QPushButton*>(name);
        QVERIFY2(button->mapTo(&dialog, QPoint(0, 0)).y() >= text.bottom(), qPrintable(name));
        QVERIFY(dialog.rect().contains(QRect(button->mapTo(&dialog, QPoint(0, 0)), button->size())));
    }
    if (const QString shots = qEnvironmentVariable("TARNWICK_SCREENSHOTS"); !shots.isEmpty())
        dialog.grab().save(shots + QStringLiteral("/databasedialog-failed-server.png"));
}

QTEST_MAIN(TestDatabaseDialog)
#include "tst_databasedialog.moc"

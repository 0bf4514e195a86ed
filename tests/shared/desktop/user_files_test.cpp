/*
 * Checks which folder a file dialog starts in and what a save reports, using a throwaway home
 * folder in place of the user's own. Each test makes a TemporaryHome and arranges a folder in it
 * before it calls the code that looks folders up, because that lookup depends on the environment
 * and the user-dirs file. The dialog tests start the save detached, through recordSave, then work
 * the open dialog with key presses. The outcome comes back through a shared optional that stays
 * empty until the save has ended.
 */
#include "shared/desktop/user_files.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "support/scoped_env.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The two failing states differ in whether the folder exists: cannotBeMade names a path that is
// not there and cannot be created, while readOnly names a real folder that takes no new files.
enum class FolderState { present, missing, cannotBeMade, readOnly };

// A home of its own whose user-dirs file points each kind of folder where the case wants it.
class TemporaryHome final {
public:
    // Both variables are built from _dir, so _dir must be declared before them. Members are
    // destroyed in reverse order, so the folder is still there when the two ScopedEnv objects end.
    TemporaryHome() : _home("HOME", _dir.path().toUtf8()), _config("XDG_CONFIG_HOME", configPath().toUtf8()) {}

    [[nodiscard]] QString path() const { return _dir.path(); }
    [[nodiscard]] QString configPath() const { return _dir.filePath(QStringLiteral(".config")); }

    // Where the kind's folder is, made or not as the state says.
    QString arrange(const QString &xdgName, const QString &name, FolderState state)
    {
        // For the missing state this path is returned as it is, with nothing created, so a test
        // can see whether the code under test makes the folder.
        QString folder = _dir.filePath(name);
        if (state == FolderState::present)
            QDir().mkpath(folder);
        // Nothing can be made or written under /proc, whoever runs the test.
        if (state == FolderState::cannotBeMade)
            folder = QStringLiteral("/proc/lectorio-") + name.toLower();
        // /proc itself exists and can be listed, so it passes as a folder to read from but not as
        // one to save into.
        if (state == FolderState::readOnly)
            folder = QStringLiteral("/proc");
        // Opening a file does not create its parent folder, so .config has to be there first.
        QDir().mkpath(configPath());
        QFile dirs(QDir(configPath()).filePath(QStringLiteral("user-dirs.dirs")));
        // Appending keeps earlier lines, so one home can hold several kinds. For PICTURES the line
        // is XDG_PICTURES_DIR="<home>/Pictures".
        if (dirs.open(QIODevice::Append))
            dirs.write(QStringLiteral("XDG_%1_DIR=\"%2\"\n").arg(xdgName, folder).toUtf8());
        return folder;
    }

private:
    QTemporaryDir _dir;
    ScopedEnv _home;
    ScopedEnv _config;
};

// Gives null while no file dialog is visible, so callers poll it until the detached save has
// opened one.
QFileDialog *shownFileDialog()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QFileDialog *>(top); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Looks among the host's descendants at any depth, not among top-level windows, so it finds only
// an alert parented somewhere inside the host.
AlertDialogPanel *shownAlertOver(QWidget &host)
{
    for (AlertDialogPanel *alert : host.findChildren<AlertDialogPanel *>())
        if (alert->isVisible())
            return alert;
    return nullptr;
}

// The arguments are taken by value because the coroutine outlives the statement that starts it.
// The shared pointer keeps the result's storage alive even when a failed check makes the test
// return early.
QCoro::Task<> recordSave(QPointer<QWidget> context, UserSaveRequest request, QByteArray bytes,
                         std::shared_ptr<std::optional<UserSaveOutcome>> outcome)
{
    QCoro::Task<UserSaveOutcome> saving = saveUserFile(context, std::move(request), std::move(bytes));
    *outcome = co_await std::move(saving);
}

} // namespace

class UserFilesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The journal's PDF and "Save as…" opened in the working folder when the
    // user's folder was missing, with the folder's path left in the name.
    void aDialogStartsInTheUsersFolderOrAtHome_data()
    {
        // The enums travel as ints and the test casts them back. startsInIt chooses the expected
        // answer: true for the arranged folder, false for the home.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("use");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("startsInIt");
        const int pictures = int(UserFolder::pictures);
        const int documents = int(UserFolder::documents);
        const int music = int(UserFolder::music);
        const int saving = int(UserFolderUse::saving);
        const int opening = int(UserFolderUse::opening);
        QTest::newRow("pictures present") << pictures << saving << int(FolderState::present) << true;
        QTest::newRow("pictures missing: made") << pictures << saving << int(FolderState::missing) << true;
        QTest::newRow("pictures that cannot be made: home")
            << pictures << saving << int(FolderState::cannotBeMade) << false;
        QTest::newRow("pictures read-only: home") << pictures << saving << int(FolderState::readOnly) << false;
        QTest::newRow("documents present") << documents << saving << int(FolderState::present) << true;
        QTest::newRow("documents missing: made") << documents << saving << int(FolderState::missing) << true;
        QTest::newRow("documents read-only: home") << documents << saving << int(FolderState::readOnly) << false;
        QTest::newRow("music to open, present") << music << opening << int(FolderState::present) << true;
        // A folder is made only for saving. With nothing to open in a missing folder, the dialog
        // goes home and leaves the disk as it was.
        QTest::newRow("music to open, missing: home, none made")
            << music << opening << int(FolderState::missing) << false;
        // Opening needs no right to write, so the folder that sends a save home is accepted here.
        QTest::newRow("music to open, read-only: read there") << music << opening << int(FolderState::readOnly) << true;
    }
    void aDialogStartsInTheUsersFolderOrAtHome()
    {
        QFETCH(int, kind);
        QFETCH(int, use);
        QFETCH(int, state);
        QFETCH(bool, startsInIt);
        TemporaryHome home;
        const auto folderKind = UserFolder(kind);
        const QString xdgName = folderKind == UserFolder::pictures ? QStringLiteral("PICTURES")
                                : folderKind == UserFolder::music  ? QStringLiteral("MUSIC")
                                                                   : QStringLiteral("DOCUMENTS");
        // Turns the XDG name into a folder name: PICTURES gives P followed by ictures, so
        // Pictures.
        const QString folder = home.arrange(xdgName, xdgName.at(0) + xdgName.mid(1).toLower(), FolderState(state));
        const QString start = userStartFolder(folderKind, UserFolderUse(use));
        QCOMPARE(start, startsInIt ? folder : home.path());
        QVERIFY(QFileInfo(start).isDir());
        // Saving must have created the missing folder by now, and opening must not have.
        if (FolderState(state) == FolderState::missing)
            QCOMPARE(QFileInfo::exists(folder), UserFolderUse(use) == UserFolderUse::saving);
        // Only the last part of the given path may survive. With pictures that cannot be made, the
        // result is <home>/lectorio-john-3-16.png and nothing of /tmp/cache remains.
        if (UserFolderUse(use) == UserFolderUse::saving)
            QCOMPARE(userSavePath(folderKind, QStringLiteral("/tmp/cache/lectorio-john-3-16.png")),
                     QDir(start).filePath(QStringLiteral("lectorio-john-3-16.png")));
    }

    // The dialog shows that folder, and only the file's name in its name field.
    void theSaveDialogOpensInTheFolderWithTheNameAlone()
    {
        TemporaryHome home;
        // Starting from a missing folder means the directory check below also shows that the
        // folder was made before the dialog opened.
        const QString pictures =
            home.arrange(QStringLiteral("PICTURES"), QStringLiteral("Pictures"), FolderState::missing);
        QWidget host;
        host.resize(400, 300);
        host.show();
        auto outcome = std::make_shared<std::optional<UserSaveOutcome>>();
        // Detached, since the save cannot end until the key press further down accepts the dialog.
        startDetached(recordSave(&host,
                                 {.title = QStringLiteral("Save as"),
                                  .folder = UserFolder::pictures,
                                  .suggestedName = QStringLiteral("lectorio-john-3-16.png")},
                                 QByteArray("card"), outcome));
        QFileDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = shownFileDialog()));
        QCOMPARE(dialog->directory().absolutePath(), pictures);
        // fileNameEdit is the object name Qt gives the name field in its own widget dialog.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("lectorio-john-3-16.png"));
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        // The file is read only after the outcome is set, so the check cannot run ahead of the
        // write.
        QTRY_COMPARE(*outcome, std::optional(UserSaveOutcome::saved));
        QFile written(QDir(pictures).filePath(QStringLiteral("lectorio-john-3-16.png")));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("card"));
    }

    // Save closed the dialog, wrote nothing and said nothing.
    void aWriteThatFailsIsSaid()
    {
        TemporaryHome home;
        home.arrange(QStringLiteral("DOCUMENTS"), QStringLiteral("Documents"), FolderState::present);
        QWidget host;
        host.resize(600, 400);
        host.show();
        auto outcome = std::make_shared<std::optional<UserSaveOutcome>>();
        // No folder is named here, so the request keeps its default.
        startDetached(
            recordSave(&host, {.title = QStringLiteral("Share as PDF"), .suggestedName = QStringLiteral("entry.pdf")},
                       QByteArray("%PDF"), outcome));
        QFileDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = shownFileDialog()));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        // A full path typed as the name overrides the folder shown, which sends the write to a
        // place where it must fail.
        name->setText(QStringLiteral("/proc/entry.pdf"));
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        AlertDialogPanel *alert = nullptr;
        QTRY_VERIFY((alert = shownAlertOver(host)));
        QCOMPARE(alert->title(), userFileNotSavedTitle(QStringLiteral("/proc/entry.pdf")));
        QVERIFY(!alert->body().isEmpty());
        // With the alert still showing, the save has not ended and so has no outcome yet.
        QVERIFY(!outcome->has_value());
        QVERIFY(!QFile::exists(QStringLiteral("/proc/entry.pdf")));
    }
};

LECTORIO_TEST(UserFilesTest)
#include "user_files_test.moc"

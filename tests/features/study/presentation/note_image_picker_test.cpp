/*
 * Checks that picking a folder, a pipe or an oversized file as a note picture ends in the right
 * message. Each row puts such an item at a temporary path, makes the picker answer with that path,
 * and compares the failure text of the pick.
 */
#include "features/study/presentation/widgets/note_image_picker.h"
#include "services/study/notes/note_image_moderation.h"
#include "support/odd_data_file.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

// What the user picks as a note's picture is read only when it is a file of
// a picture's size: a pipe never holds the window, a huge file is never read.
class NoteImagePickerTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The picker override outlives a single row, so it is emptied after each one.
    void cleanup() { setNoteImagePickerForTesting({}); }

    void whatIsNoPictureFileIsRefusedUnread_data()
    {
        QTest::addColumn<OddDataFile>("kind");
        QTest::addColumn<QString>("message");
        const QString notAFile =
            QStringLiteral("\u201cpicked.png\u201d is not a file (it is a folder, a pipe or a device): choose a picture "
                           "instead.");
        QTest::newRow("a FIFO") << OddDataFile::fifo << notAFile;
        QTest::newRow("a folder") << OddDataFile::folder << notAFile;
        QTest::newRow("past the bound") << OddDataFile::oversized
                                        << QStringLiteral("That picture is larger than 40 MB \u2014 choose a smaller one.");
    }
    void whatIsNoPictureFileIsRefusedUnread()
    {
        QFETCH(OddDataFile, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("picked.png"));
        // The name and the PNG signature both speak for a picture, so neither can be the reason
        // for the refusal.
        OddDataFileAt odd(kind, path, kMaxPickedImageBytes, QByteArray("\x89PNG\r\n\x1a\n", 8));
        QVERIFY(odd.made());
        // The path is captured by value, so the override depends on no local of this function.
        setNoteImagePickerForTesting([path] { return std::optional<QString>(path); });
        QCOMPARE(failureTextOf(pickNoteImageEmbed(nullptr)), message);
    }
};

LECTORIO_TEST(NoteImagePickerTest)
#include "note_image_picker_test.moc"

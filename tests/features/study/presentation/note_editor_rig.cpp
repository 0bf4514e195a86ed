/*
 * Builds the surroundings the note tests share: a redirected data folder, a loaded store and a
 * shown window that owns the editors. services() hands editors pointers into the rig and callbacks
 * that capture it, so no editor may outlive the rig. The delta helpers build the JSON that tests
 * load and compare, and typeInto() drives an editor through key events. Teardown has a fixed
 * order: editors go first, then running saves are waited for, and only then are the members
 * destroyed.
 */
#include "note_editor_rig.h"

#include "services/study/notes/note_image_attachments.h"
#include "services/study/notes/note_image_moderation.h"
#include "services/study/notes/note_quill_codec.h"
#include "features/study/presentation/widgets/note_delta_bridge.h"
#include "features/study/presentation/widgets/note_save_queue.h"
#include "support/queued_work.h"

#include <QDir>
#include <algorithm>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>

namespace lectorio::test {

// The old value is read in the initialiser, before the body overwrites it.
TempDataDir::TempDataDir() : _previous(qgetenv("LECTORIO_DATA_DIR"))
{
    qputenv("LECTORIO_DATA_DIR", _dir.path().toUtf8());
}

TempDataDir::~TempDataDir()
{
    // An empty old value counts as unset. This runs before _dir is destroyed, so the variable
    // stops naming the folder before the folder is removed.
    if (_previous.isEmpty())
        qunsetenv("LECTORIO_DATA_DIR");
    else
        qputenv("LECTORIO_DATA_DIR", _previous);
}

NoteBlock storedTestPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(32, 64, 128));
    painter.setBrush(QColor(250, 200, 60));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(width * 0.7, height * 0.35), height * 0.18, height * 0.18);
    painter.setBrush(QColor(40, 140, 80));
    painter.drawRect(QRectF(0, height * 0.7, width, height * 0.3));
    painter.end();
    QDir().mkpath(noteImagesDir());
    // The name is fixed, so a second call in the same folder overwrites the first picture.
    const QString path = QDir(noteImagesDir()).filePath(QStringLiteral("note-img-1700000000000001.png"));
    image.save(path, "PNG");
    NoteBlock block;
    block.isEmbed = true;
    block.source = NoteEmbedSource::image;
    block.ref = Json{{"path", path.toStdString()}};
    block.label = QStringLiteral("hills.png");
    return block;
}

NoteEditorRig::NoteEditorRig(QSize windowSize)
{
    // The data member is declared before harness, so the data folder is already redirected when
    // the store loads.
    harness.load();
    window.resize(windowSize);
    new QVBoxLayout(&window);
    window.layout()->setContentsMargins(0, 0, 0, 0);
    window.show();
}

NoteEditorRig::~NoteEditorRig()
{
    // The window would delete its children itself, but only after this body, too late for the wait
    // below to cover the saves they start.
    qDeleteAll(window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    // A save under way (or one the closing started) lands before the store goes.
    if (!QTest::qWaitFor([] { return NoteSaveQueue::runningQueues() == 0; }, 10000))
        qWarning("a note save was still writing after 10 s");
    drainQueuedWork();
}

namespace {

// A refusal wins over a picked block. The rig comes in as a parameter, which the coroutine keeps
// for its life, unlike the captures of a temporary lambda.
QCoro::Task<std::optional<NoteBlock>> scriptedPicture(NoteEditorRig *rig)
{
    if (rig->refusal)
        throw NoteImageBlockedException(*rig->refusal);
    co_return rig->pickedImage;
}

} // namespace

NoteEditorServices NoteEditorRig::services()
{
    NoteEditorServices services;
    services.store = &harness.store;
    services.translations = &translations;
    services.insert.store = &harness.store;
    // The choice of picker is fixed when services() is called, but pickedImage and refusal are
    // read when the picker runs, so a test may set them later.
    services.pickImage = pickImage ? pickImage : [this](QPointer<QWidget>) { return scriptedPicture(this); };
    services.recordFirstNoteSaved = [this] { ++firstNoteCalls; };
    services.resolveBible = resolveBible;
    return services;
}

NoteInlineEditor *NoteEditorRig::openPassageEditor(const QString &passageId, NoteInlineEditorConfig config)
{
    config.source = std::make_shared<PassageNoteSource>(passageId);
    auto *editor = new NoteInlineEditor(std::move(config), services(), &window);
    window.layout()->addWidget(editor);
    editor->show();
    return editor;
}

QString NoteEditorRig::storedContent(const QString &passageId) const
{
    const std::optional<StudyNote> note = harness.store.getNoteForPassage(passageId);
    return note ? note->content : QString();
}

Json deltaInsert(const std::string &insert, Json attributes)
{
    Json out = Json::object();
    out["insert"] = insert;
    // The default is a null Json, which adds no "attributes" key, so plain inserts compare equal
    // to the editor's own output.
    if (attributes.is_object())
        out["attributes"] = std::move(attributes);
    return out;
}

Json deltaEmbed(const NoteBlock &block)
{
    Json out = Json::object();
    out["insert"] = Json{{"note_embed", encodeNoteEmbed(block).toStdString()}};
    return out;
}

void typeInto(NoteTextEdit *edit, const QString &text)
{
    edit->setFocus();
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(edit, Qt::Key_Return);
        else
            QTest::keyClicks(edit, QString(c));
    }
}

int embedCount(const NoteTextEdit *edit) { return int(edit->plainText().count(QChar::ObjectReplacementCharacter)); }

} // namespace lectorio::test

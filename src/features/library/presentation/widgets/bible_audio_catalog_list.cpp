/*
 * Builds one header and one hidden book container per recording, then fills everything from the
 * input callbacks on each refresh(). Taps are only passed on to the inputs; nothing here changes
 * until the owner calls refresh() again. Book rows are created when a recording is first seen open
 * and are then kept, so later passes update the same widgets. Any input may be left empty, and its
 * answer then counts as no, none or nothing to do.
 */
#include "features/library/presentation/widgets/bible_audio_catalog_list.h"

#include "features/library/presentation/widgets/bible_audio_book_row.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

// A missing or empty reader is left out altogether, so the licence stands alone with no separator
// before it.
QString recordingSubtitle(const BibleAudioCatalogEntry &entry)
{
    QStringList parts;
    if (entry.reader && !entry.reader->isEmpty())
        parts.push_back(*entry.reader);
    parts.push_back(entry.license);
    return parts.join(QStringLiteral(" · "));
}

} // namespace

BibleAudioCatalogList::BibleAudioCatalogList(QList<BibleAudioCatalogEntry> catalog, BibleAudioCatalogInputs inputs,
                                             QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("BibleAudioCatalogList"));
    auto *layout = flushColumn(this, 0);
    for (const BibleAudioCatalogEntry &entry : catalog) {
        Recording recording{.entry = entry};
        // The tap handler captures the translation id and not the local recording, which is gone
        // after this pass of the loop.
        const QString translation = entry.translation;
        recording.header = new BibleAudioTranslationHeader(entry.name, recordingSubtitle(entry), [this, translation] {
            if (_inputs.onToggle)
                _inputs.onToggle(translation);
        });
        recording.header->setObjectName(QStringLiteral("BibleAudioTranslationHeader:") + translation);
        layout->addWidget(recording.header);
        recording.books = new QWidget;
        auto *books = new QVBoxLayout(recording.books);
        books->setContentsMargins(0, 0, 0, 8);
        books->setSpacing(0);
        recording.books->hide();
        layout->addWidget(recording.books);
        // Added only once both widget pointers are set, since the list stores a copy.
        _recordings.push_back(recording);
    }
    refresh();
}

// Creates the rows once. A second opening finds them and returns, and with an empty book list it
// adds nothing, so a later refresh can try again.
void BibleAudioCatalogList::fillBooks(Recording &recording)
{
    if (!recording.rows.isEmpty())
        return;
    // The handlers run long after this call, so each captures its own copy of the entry and the
    // book id.
    const BibleAudioCatalogEntry entry = recording.entry;
    for (const BibleBookMeta &book : recording.bookList) {
        auto *row = new BibleAudioBookRow(
            book.name, book.chapterCount,
            [this, entry, id = book.id] {
                if (_inputs.onDownload)
                    _inputs.onDownload(entry, id);
            },
            [this, entry, id = book.id] {
                if (_inputs.onRemove)
                    _inputs.onRemove(entry, id);
            });
        recording.books->layout()->addWidget(row);
        recording.rows.insert(book.id, row);
    }
}

void BibleAudioCatalogList::refresh()
{
    for (Recording &recording : _recordings) {
        const QString translation = recording.entry.translation;
        // Asked again on each pass until it gives some books; after that the list is kept and
        // never reread.
        if (recording.bookList.isEmpty() && _inputs.booksFor)
            recording.bookList = _inputs.booksFor(translation);
        int installed = 0;
        for (const BibleBookMeta &book : recording.bookList)
            if (_inputs.installed && _inputs.installed(translation, book.id))
                ++installed;
        const std::optional<double> bulk = _inputs.bulkProgress ? _inputs.bulkProgress(translation) : std::nullopt;
        // Download-all is offered during a run, so that it can be stopped, when a book is missing,
        // or while the books are still unknown. With all books installed and no run, the callback
        // stays empty and the header hides its control.
        const bool offer =
            bulk || (_inputs.anyMissing && _inputs.anyMissing(translation)) || recording.bookList.isEmpty();
        std::function<void()> onDownloadAll;
        if (offer)
            onDownloadAll = [this, entry = recording.entry] {
                if (_inputs.onDownloadAll)
                    _inputs.onDownloadAll(entry);
            };
        const bool open = _inputs.expanded && _inputs.expanded(translation);
        recording.header->refresh(open, installed, int(recording.bookList.size()), bulk, std::move(onDownloadAll));
        // Rows must exist before the visibility test and the row loop below, so that a newly
        // opened recording shows its books with their right state in the same pass.
        if (open)
            fillBooks(recording);
        recording.books->setVisible(open && !recording.rows.isEmpty());
        // Rows of a closed recording are updated too, if they were ever built; books without a row
        // are skipped.
        for (const BibleBookMeta &book : recording.bookList)
            if (BibleAudioBookRow *row = recording.rows.value(book.id))
                row->refresh(_inputs.installed && _inputs.installed(translation, book.id),
                             _inputs.progress ? _inputs.progress(translation, book.id) : std::nullopt);
    }
}

BibleAudioTranslationHeader *BibleAudioCatalogList::header(const QString &translation) const
{
    for (const Recording &recording : _recordings)
        if (recording.entry.translation == translation)
            return recording.header;
    return nullptr;
}

// Walks bookList because the hash has no useful order. The result is empty for a recording that
// was never opened.
QList<BibleAudioBookRow *> BibleAudioCatalogList::rows(const QString &translation) const
{
    QList<BibleAudioBookRow *> result;
    for (const Recording &recording : _recordings)
        if (recording.entry.translation == translation)
            for (const BibleBookMeta &book : recording.bookList)
                if (BibleAudioBookRow *row = recording.rows.value(book.id))
                    result.push_back(row);
    return result;
}

BibleAudioBookRow *BibleAudioCatalogList::row(const QString &translation, const QString &bookId) const
{
    // Null both for an unknown book and for one whose row has not been built yet.
    for (const Recording &recording : _recordings)
        if (recording.entry.translation == translation)
            return recording.rows.value(bookId);
    return nullptr;
}

} // namespace lectorio

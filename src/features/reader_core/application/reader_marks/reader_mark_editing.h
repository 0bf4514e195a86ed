#pragma once

// The reader's side of the mark picker: the marks already on a piece of
// text, saving a new or edited mark from the picker's draft, removing one,
// and trying a motion on the selected mark. Store failures reach the caller;
// the reader's own state is touched only while the reader still exists.

#include "features/reader_core/application/reader_marks/mark_draft.h"
#include "features/reader_core/application/reader_marks/reader_mark_words.h"
#include "models/study/markup.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class BibleStudyStore;
class ReaderVerseMarks;

// Where a mark goes: a verse, a range of verses, or words of them.
struct MarkScope {
    QString bookId;
    int chapter = 0;
    int firstVerse = 0;
    int lastVerse = 0;
    std::optional<int> startWord;
    std::optional<int> endWord;
    QString translationId;
};

class ReaderMarkEditing final : public QObject {
    Q_OBJECT
public:
    // A counted reader action ("mark_save", "mark_remove").
    using TelemetryAction = std::function<void(const QString &action)>;

    ReaderMarkEditing(const VisibleVerseScopes &scopes, ReaderVerseMarks &marks, BibleStudyStore &store,
                      TelemetryAction action, QObject *parent = nullptr);

    [[nodiscard]] ReaderMarkWords &words() { return _words; }
    [[nodiscard]] const ReaderMarkWords &words() const { return _words; }
    [[nodiscard]] ReaderVerseMarks &verseMarks() const { return _marks; }
    // Outlives the reader: an undo can still put a mark back.
    [[nodiscard]] QPointer<BibleStudyStore> store() const { return _store; }

    // The chapter's marks whose verses overlap the range, newest first, as the translation read numbers them.
    [[nodiscard]] QList<Markup> _marksInScope(const QString &bookId, int chapter, int firstVerse, int lastVerse,
                                              const QString &translationId) const;

    // False when a new mark's words are not all built, so nothing was stored.
    // A new mark is selected once stored; an edited one too, its preview cleared.
    QCoro::Task<bool> _saveReaderMark(MarkScope scope, MarkDraft draft, std::optional<Markup> editing);
    // Deselects the mark first when it is the selected one.
    QCoro::Task<> _removeReaderMark(QString markId);

    // Selects the mark, then shows the motion on it (selecting clears a preview).
    void _previewMarkMotion(const QString &markId, MarkupAnimation motion);
    void _clearMarkMotionPreview();

private:
    void _count(const QString &action) const;

    ReaderMarkWords _words;
    ReaderVerseMarks &_marks;
    QPointer<BibleStudyStore> _store;
    TelemetryAction _action;
};

// The mark editing of the reader on screen, for the mark picker that sheets open
// without knowing the reader; the reader screen fills it in. Empty: no reader.
[[nodiscard]] std::function<ReaderMarkEditing *()> &activeReaderMarkEditing();

} // namespace lectorio

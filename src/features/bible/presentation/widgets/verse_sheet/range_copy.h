#pragma once

// Copying a selected range and sharing it as a card. Both load the verses
// first and end quietly once the calling page has gone.

#include "features/reader_core/application/word_selection/reader_word_surfaces.h"
#include "features/word_study/presentation/widgets/word_study_result_view.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class BibleJsonService;

// The share-card composer, opened over `context` with the card and an optional notice.
using ShareCardComposerOpener = decltype(WordSurfaceServices::openShareComposer);

// "\"<verses>\" - Romans 8:28–30" on the clipboard and "Copied …", or "Couldn't copy …"
// with the clipboard untouched when every verse is empty.
QCoro::Task<> copyBiblePassageRange(QPointer<QWidget> context, BibleJsonService &bible, QString bookName,
                                    QString bookId, int chapter, QString translationId, int firstVerse, int lastVerse);

// The verses that fit the card, headings left out, with a notice naming what was trimmed.
QCoro::Task<> openVerseRangeShareComposer(QPointer<QWidget> context, BibleJsonService &bible, QString bookName,
                                          QString bookId, int chapter, QString translationId, int firstVerse,
                                          int lastVerse, ShareCardComposerOpener composer);

// The range's book named in its translation, then the composer, not waited for.
void shareStudyRange(QPointer<QWidget> context, BibleJsonService &bible, const QString &bookName,
                     const ReaderStudyRange &range, ShareCardComposerOpener composer);

} // namespace lectorio

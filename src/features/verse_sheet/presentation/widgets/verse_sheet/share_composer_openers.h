#pragma once

// Opening the share-card composer from the reader: on one verse (its heading
// left out) or on a studied word. Both end quietly once the calling page
// has gone.

#include "models/lexicon/lexicon_entry_record.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class BibleJsonService;
struct ShareCardContent;

// The verse's card, or "Couldn't load <reference>" when it has no text.
QCoro::Task<> openVerseShareComposer(QPointer<QWidget> context, BibleJsonService &bible, QString bookName,
                                     QString bookId, int chapter, QString translationId, int verse);
// The word card: the entry's lexeme when it has a lemma, else the eyebrow "Word study".
[[nodiscard]] ShareCardContent wordShareCardContent(const std::optional<LexiconEntryRecord> &entry,
                                                    const QString &reference, const std::optional<QString> &strong,
                                                    const QString &word);
QCoro::Task<> openWordShareComposer(QPointer<QWidget> context, std::optional<LexiconEntryRecord> entry,
                                    QString reference, std::optional<QString> strong, QString word);

} // namespace lectorio

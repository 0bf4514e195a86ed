#pragma once

// A new study from the reader's selected verses: the range they cover (one
// chapter only), its passage in the study store, the connect sheet, then the
// study's diagram.

#include "features/reader_core/application/word_selection/reader_word_surfaces.h"
#include "features/reader_core/application/word_selection/word_study_selection.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class BibleStudyStore;

// The lowest and highest verse of the selected words; none when they cross a book or chapter.
[[nodiscard]] std::optional<ReaderStudyRange> studyRangeOfSelection(const QList<WordStudySelection> &selections);

struct NewStudyFromSelection {
    QPointer<BibleStudyStore> store;
    // Connects the new passage; completes when the connect sheet closes.
    std::function<QCoro::Task<>(QPointer<QWidget> context, QString passageId)> connect;
    std::function<void(const QString &location)> push;
    std::function<void(const QString &action)> countAction;
};

QCoro::Task<> startNewStudyFromSelection(QPointer<QWidget> context, QList<WordStudySelection> selections,
                                         NewStudyFromSelection flow);

} // namespace lectorio

#pragma once

// The studies' passage picker as a bottom sheet: the generic sheet that
// saves a pick through the caller, and the picker that creates the picked
// passage in the study store and gives back its id.

#include "features/study/presentation/screens/new_note_passage_picker_sheet.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class BibleJsonService;
class BibleStudyStore;

// 86 % of the window, in the background colour, top corners of 16. Completes
// with what the save returned, the stored id chosen through "Edit · ", or none.
QCoro::Task<std::optional<QVariant>> showPassagePickerSheet(QPointer<QWidget> context, BibleJsonService &text,
                                                            PassagePickerConfig config);

struct NewNotePassagePickerOptions {
    // Runs with the new passage's id before the sheet closes.
    std::function<QCoro::Task<>(QString passageId)> prepareNext;
    QString primaryLabel = QStringLiteral("Save");
    bool withTopics = false;
};

// Creates the picked range in "kjv" when it is new (with the chosen topics)
// and returns its passage id; none when closed without a pick or the passage
// could not be made.
QCoro::Task<std::optional<QString>> showNewNotePassagePicker(QPointer<QWidget> context, QPointer<BibleStudyStore> store,
                                                             BibleJsonService &text,
                                                             NewNotePassagePickerOptions options = {});

} // namespace lectorio

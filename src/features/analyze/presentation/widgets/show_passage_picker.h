#pragma once

// Picking one passage by hand for the Analyze picker's slots: the studies'
// passage sheet in the given translation, its choice as a PassageRef.

#include "services/analysis/passage_ref.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class BibleJsonService;
struct PassagePick;

// A single verse gets no end verse; a range keeps its last.
[[nodiscard]] PassageRef passageRefOfPick(const PassagePick &pick);

// None when the sheet is dismissed without a choice.
QCoro::Task<std::optional<PassageRef>> showPassagePicker(QPointer<QWidget> context, BibleJsonService &text,
                                                         QString translationId);

} // namespace lectorio

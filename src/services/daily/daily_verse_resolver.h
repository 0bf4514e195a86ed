#pragma once

#include "models/daily/daily_verse_ref.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The verse text in the translation, else in the KJV, else the citation;
// never fails. A range is read verse by verse and joined by single spaces.
QCoro::Task<QString> resolveDailyVerse(DailyVerseRef ref, QString translationId);

} // namespace lectorio

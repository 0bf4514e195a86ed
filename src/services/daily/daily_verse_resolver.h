#pragma once

#include "models/daily/daily_verse_ref.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

class BibleJsonService;

// The verse text in the translation, else in the KJV, else (and without the
// text service) the citation; never fails. A range is read verse by verse and
// joined by single spaces.
QCoro::Task<QString> resolveDailyVerse(BibleJsonService *text, DailyVerseRef ref, QString translationId);

} // namespace lectorio

#pragma once

// What a sermon's passage opens: the reader at it, the Scripture preview in
// the reading translation, its interpretive weight, its weight against the
// sermon's main text, and two to six passages analysed together.

#include "features/analyze/presentation/widgets/analyze_launchers.h"
#include "features/journal/domain/journal_reference.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace lectorio {

class BibleJsonService;

class Router;
class TranslationStore;

// The passage as the analyses take it.
[[nodiscard]] PassageRef _passage(const JournalReference &passage);

void openJournalRefInBible(Router &router, const JournalReference &passage);
void previewJournalRef(QPointer<QWidget> context, QPointer<TranslationStore> translations, BibleJsonService *text,
                       QPointer<Router> router, const JournalReference &passage);
void interpretiveWeightForRef(QPointer<QWidget> context, AnalyzeLaunchServices services, const JournalReference &passage);
// From the main text to the passage, as a thematic link.
void referenceWeightForRef(QPointer<QWidget> context, AnalyzeLaunchServices services, const JournalReference &mainText,
                           const JournalReference &passage);
// The first six: two as a reference weight from the first to the second,
// three to six as a synthesis; fewer than two do nothing.
void analyzeJournalRefs(QPointer<QWidget> context, AnalyzeLaunchServices services, const QList<JournalReference> &passages);

} // namespace lectorio

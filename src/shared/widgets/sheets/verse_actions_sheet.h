#pragma once

// The actions on one Bible reference, as a bottom sheet: open it in the
// Bible, view its reference map, the Fathers and commentators on it, add a
// note or a reference. Opened from the assistant's verse chips and from the
// links of other views, which pass their own callbacks.

#include "services/ai_chat/verse_reference_detection.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class AppServices;
class BibleStudyStore;
class Router;
class TranslationStore;

enum class VerseAction { open, map, connections, note, reference };

// What the actions reach: the router they navigate with, the study store
// that makes the reference's passage and the reading translation.
struct VerseActionsServices {
    QPointer<Router> router;
    QPointer<BibleStudyStore> study;
    QPointer<TranslationStore> translations;
};

[[nodiscard]] VerseActionsServices verseActionsServices(AppServices &services, Router *router);

struct VerseActionsCallbacks {
    // After any action has navigated.
    std::function<void()> onNavigated;
    // When "Open in Bible" is chosen, before the sheet closes.
    std::function<void()> onOpenInBible;
    // Set: "Open in Bible" runs this instead of opening the reader.
    std::function<void()> openInstead;
};

// Opens the sheet over the window of `context`; completes when it closed
// and the chosen action (if any) was carried out.
QCoro::Task<> showVerseActionsSheet(QPointer<QWidget> context, VerseActionsServices services, DetectedVerse verse,
                                    VerseActionsCallbacks callbacks = {});

// Carries out one action: "open" goes to the reader at the first verse with
// a fresh landing flash; the others make sure the study store holds the
// reference's passage and push its page, and do nothing when there is no
// passage or `context` is gone by then. After navigating, the assistant
// host `context` stands in closes and `onNavigated` runs.
QCoro::Task<> runVerseAction(QPointer<QWidget> context, VerseActionsServices services, DetectedVerse verse,
                             VerseAction action, std::function<void()> onNavigated = {});

} // namespace lectorio

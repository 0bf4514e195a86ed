#pragma once

// The daily surfaces after the first frame: the reading plans, the home-screen
// widget and its feeds, and the reminders, bound through the desktop's seams
// (which do nothing here but receive every call a platform with widgets and
// notifications would).

#include "services/widgets/widget_feeds_service.h"
#include "utils/one_shot_timer.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

namespace lectorio {

class BibleStudyStore;
class HymnPreferencesStore;
class ReminderPreferencesStore;
class Router;
class WidgetPreferencesStore;

inline constexpr std::chrono::milliseconds kWidgetPushDebounce{600};
inline constexpr std::chrono::milliseconds kReminderResyncDebounce{2000};

// Whether the study store holds hymns for a verse (book id, chapter, verse).
using HymnVerseTest = std::function<bool(const BibleStudyStore &, const QString &, int, int)>;

// True when the store holds, for the verse, a commentary, else a reference,
// else a hymn, else a note (asked in that order).
[[nodiscard]] bool hasStudyContent(const BibleStudyStore &store, const HymnVerseTest &hymns, const QString &bookId,
                                   int chapter, int verse);

// Configures the widget, starts the plan loads, pushes the widget once and
// binds the debounced widget and feed pushes and the reminder resync to the
// stores they read, on the debounce timers. The bindings live as long as the
// widget-preference store.
QCoro::Task<> bootDailyContentSurfaces(QPointer<HymnPreferencesStore> hymnPreferences,
                                       QPointer<ReminderPreferencesStore> reminderPreferences, QPointer<Router> router,
                                       StudyContentTest hasStudyContent,
                                       QPointer<WidgetPreferencesStore> widgetPreferences, OneShotTimers debounceTimers);

// Resyncs the reminders now and 2 s after the last of any burst of changes.
void _attachReminderScheduler(QPointer<ReminderPreferencesStore> reminderPreferences,
                              QPointer<WidgetPreferencesStore> widgetPreferences, const OneShotTimers &debounceTimers);

} // namespace lectorio

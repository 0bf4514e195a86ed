#pragma once

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

// Whether the user's study data holds anything for a verse.
using StudyContentTest = std::function<bool(const QString &bookId, int chapter, int verse)>;

class ReminderPreferencesStore;
class WidgetPreferencesStore;

// The home-screen widget's daily feeds; nothing to feed on the desktop, so
// the pushes only count.
class WidgetFeedsService final {
public:
    [[nodiscard]] static WidgetFeedsService &instance();

    QCoro::Task<> rebuildAndPush(QPointer<WidgetPreferencesStore> widget, QPointer<ReminderPreferencesStore> reminders,
                                 StudyContentTest hasStudyContent);

    [[nodiscard]] int pushCount() const { return _pushes; }
    // The verse test of the latest push.
    [[nodiscard]] const StudyContentTest &studyContentTest() const { return _hasStudyContent; }
    void resetForTesting()
    {
        _pushes = 0;
        _hasStudyContent = nullptr;
    }

private:
    WidgetFeedsService() = default;

    int _pushes = 0;
    StudyContentTest _hasStudyContent;
};

} // namespace lectorio

#pragma once

// Moments of delight reported by features, and the program's store listing.

#include "services/app_review/app_review_trigger.h"

#include <QObject>

namespace lectorio {

class PreferenceStore;

class AppReviewService final : public QObject {
    Q_OBJECT
public:
    // No store means the boot's store, looked up when first needed.
    explicit AppReviewService(PreferenceStore *store = nullptr, QObject *parent = nullptr);

    [[nodiscard]] static AppReviewService &instance();

    // Nothing asks for a review yet; the signal is where a prompt would hook in.
    void recordDelight(AppReviewTrigger trigger);
    // Reports firstNoteSaved once per installation ("app_review_first_note_recorded").
    void recordFirstNoteSaved();
    // Opens the build's store listing address; a failure is only logged.
    void openStoreListing();

Q_SIGNALS:
    void delightRecorded(lectorio::AppReviewTrigger trigger);

private:
    PreferenceStore *_store = nullptr;
    bool _firstNoteChecked = false;
};

} // namespace lectorio

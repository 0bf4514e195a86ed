#pragma once

// The study detail screen over the five KJV studies in a shown window, its
// analysis launches and text loads recorded.

#include "services/bible/reader/translation_store.h"
#include "features/study_detail/presentation/screens/diagram_screen.h"
#include "features/study/presentation/studies_rig.h"

#include <QList>

namespace lectorio::test {

struct StudyDetailRig {
    explicit StudyDetailRig(QSize windowSize);

    // Builds the screen for a passage and waits until it is shown.
    // Without a loader the installed text answers.
    DiagramScreen &open(const QString &passageId, DiagramMode mode = DiagramMode::reference, PassageTextLoader loader = {});
    // Links the study to more KJV verses of Genesis 1 (from verse 2 on).
    QList<QString> linkVerses(const QString &passageId, int count);

    StudiesRig studies;
    TranslationStore translations;
    StudyDetailServices services;
    QList<ReferenceWeightRequest> pairs;
    QList<MultiReferenceRequest> syntheses;
    QList<QPair<QString, QString>> textLoads;
    DiagramScreen *screen = nullptr;
};

} // namespace lectorio::test

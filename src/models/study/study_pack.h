#pragma once

#include "models/study/bible_passage.h"
#include "models/study/markup.h"
#include "models/study/reference_link.h"
#include "models/study/study_note.h"
#include "utils/json.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace lectorio {

// A bundle of ready-made study data ("study-pack-v1") that fills an empty study
// store. Read only; the program never writes packs.
struct StudyPack final {
    QList<BiblePassage> passages;
    QList<ReferenceLink> references;
    QList<StudyNote> notes;
    QList<Markup> markups;
    // Passage id -> topic ids.
    QMap<QString, QStringList> passageTopics;

    // Reads a whole pack or fails with JsonError; nothing of a failing pack is returned.
    [[nodiscard]] static StudyPack fromJson(const Json &json);
    [[nodiscard]] bool isEmpty() const;

    friend bool operator==(const StudyPack &, const StudyPack &) = default;
};

} // namespace lectorio

#pragma once

// A study store over fresh preferences with notes and marks made through it
// on real KJV passages.

#include "bootstrap/app_composition.h"
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "services/study/notes/note_document.h"
#include "services/bible/bible_json_service.h"
#include "shared/app/app_services.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"

#include <memory>

namespace lectorio::test {

// Writes through a study store, loaded first, with the KJV at hand.
struct StudySeeds {
    BibleStudyStore &study;

    explicit StudySeeds(BibleStudyStore &store) : study(store)
    {
        runToEnd(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")));
        runToEnd(BibleStudyStoreLifecycle::initialize(&study));
    }

    QString passage(const QString &book, int chapter, int first, int last)
    {
        return runToEnd(study.ensurePassageForRange(book, chapter, first, last, QStringLiteral("kjv"))).value();
    }

    // A note whose text is one block; its time set so lists sort as asked.
    void addNote(const QString &passageId, const QString &title, const QString &text, qint64 updatedAt)
    {
        runToEnd(study.saveOrCreatePassageNote(NoteDocument{{NoteBlock::textBlock(text)}}.encode(), passageId, title));
        BibleStudySnapshot snapshot = study.currentSnapshot();
        for (StudyNote &note : snapshot.notes)
            if (note.passageId == passageId)
                note.updatedAt = updatedAt;
        runToEnd(study.refreshFromSync(snapshot));
    }

    Markup addMark(const QString &book, int chapter, std::optional<TextSelection> selection, const QString &color,
                   MarkupType type, qint64 createdAt, std::optional<QString> label = std::nullopt)
    {
        Markup mark = runToEnd(study.addReaderMark(std::nullopt, book, chapter, 24, color, false, label, selection,
                                                   QStringLiteral("kjv"), type));
        mark.createdAt = createdAt;
        runToEnd(study.updateMarkup(mark.id, mark));
        return mark;
    }

    // Any mark as given, its place included or left out.
    void putMark(const Markup &mark) { runToEnd(study.restoreMarkup(mark)); }
};

struct DrawerStudyServices {
    TempPreferences prefs;
    std::unique_ptr<AppServices> services = composedAppServices();
};

struct DrawerStudyRig : DrawerStudyServices, StudySeeds {
    DrawerStudyRig() : StudySeeds(services->bibleStudyStore()) {}
};

inline TextSelection versesSelection(int from, std::optional<int> to, const QString &text)
{
    return TextSelection{.text = text, .verseIndex = from, .verseEndIndex = to};
}

} // namespace lectorio::test

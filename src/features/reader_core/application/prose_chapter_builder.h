#pragma once

// A chapter set as flowing prose: the runs (flowing paragraphs) and the
// breaks that stand between them — a title inside the chapter, an era card
// and a passage heading of the chronology, the artwork opened at a verse —
// with the chapter's own title (a psalm's superscription) above it all.

#include "features/reader_core/application/prose_verse_lines.h"
#include "features/reader_core/application/verse_token_assembly.h"
#include "models/bible/bible_verse_data.h"
#include "services/bible/reader_prose_lookups.h"

#include <QSet>

#include <functional>
#include <optional>

namespace lectorio {

// Book id, chapter and verse joined by "|".
[[nodiscard]] QString plateKey(const QString &bookId, int chapter, int verse);

// Exactly one of era, pericope, plates and title is set.
struct ProseBreak {
    std::optional<BibleEra> era;
    bool open = false;
    std::optional<Pericope> pericope;
    std::optional<QList<PlateEntry>> plates;
    std::optional<QString> title;
    // The verse the plates follow.
    QString plateKey;
};

struct ProseChapterModel {
    // Shown above the whole chapter.
    std::optional<QString> title;
    // Runs number one more than breaks: break i stands between run i and run i + 1.
    QList<ProseRun> runs;
    QList<ProseBreak> breaks;
    // The opening run is set beside the chapter's numeral.
    bool dropCap = false;
    // The chapter's first verse is the one sounding.
    bool numeralSounding = false;
};

// The verses whose artwork is open (at most one after any toggle) and the
// ones still playing their closing animation.
struct ProsePlateSets {
    QSet<QString> expanded;
    QSet<QString> closing;
    [[nodiscard]] bool isExpanded(const QString &key) const { return expanded.contains(key); }
    [[nodiscard]] bool isMounted(const QString &key) const { return expanded.contains(key) || closing.contains(key); }
    // Opens the key's plates alone, dropping any others at once; closes them when open.
    // True when the key is now expanded.
    bool toggle(const QString &key);
    // Moves the keys from open to closing.
    void beginClosing(const QSet<QString> &keys);
    // Drops the keys still closing; true when any was.
    bool finishClosing(const QSet<QString> &keys);
};

struct ProseChapterSettings {
    bool verseNumbers = true;
    bool dropCap = true;
    bool plateMarks = true;
    bool passageHeadings = false;
    double fontSize = 17.0;
};

inline const QString kShowArtworkTooltip = QStringLiteral("Show artwork for this passage");
inline const QString kHideArtworkTooltip = QStringLiteral("Hide the artwork");

class ProseChapterBuilder final {
public:
    ProseChapterBuilder(VerseTokenAssembly &assembly, const ReaderPlateLookup &plates,
                        const ReaderChronologyLookup &chronology, const ProsePlateSets &plateSets,
                        ProseChapterSettings settings, std::function<bool(int verse)> isSounding = {});

    [[nodiscard]] ProseChapterModel buildProseChapter(const QString &bookId, int chapter, const QString &translationId,
                                                      const QList<BibleVerseData> &verses);

    // Start verse → pericope, with passage headings on and the chronology loaded.
    [[nodiscard]] QMap<int, Pericope> pericopeHeadingsFor(const QString &bookId, int chapter) const;
    // A heading (after its era card when it opens one) breaks the run, unless the run is still empty.
    void breakRunForHeading(const std::optional<Pericope> &pericope, QList<ProseRun> &runs,
                            QList<ProseBreak> &breaks) const;
    // The verse's plates while they are open or closing, with plate marks on.
    [[nodiscard]] QList<PlateEntry> platesToOpenAfter(const QString &bookId, int chapter, int verse) const;
    [[nodiscard]] std::optional<QList<PlateEntry>> breakRunForPlates(const QString &bookId, int chapter,
                                                                     QList<ProseRun> &runs, QList<ProseBreak> &breaks,
                                                                     int verse) const;
    // The marker after a verse's text; none unless the index holds plates for it.
    [[nodiscard]] std::optional<VerseFlowItem> buildPlateMarker(const QString &bookId, int chapter, int verse) const;

private:
    void _appendVerse(ProseRun &run, const VerseTextSource &source, std::optional<int> inlineNumber) const;

    VerseTokenAssembly &_assembly;
    const ReaderPlateLookup &_plates;
    const ReaderChronologyLookup &_chronology;
    const ProsePlateSets &_plateSets;
    ProseChapterSettings _settings;
    std::function<bool(int)> _isSounding;
};

} // namespace lectorio

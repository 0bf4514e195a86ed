#pragma once

// The ten tabs of the verse sheet: their order, route and telemetry keys,
// grid labels and groups, and the tab the sheet last showed.

#include <QString>

#include <optional>

namespace lectorio {

enum class VerseSheetTab {
    commentaries,
    confessions,
    references,
    notes, // "Studies"
    additionalSources,
    letters,
    interpretiveWeight,
    topics,
    verseNotes, // "Notes"
    original,
};

inline constexpr int kVerseSheetTabCount = 10;

[[nodiscard]] QString verseSheetTabKey(VerseSheetTab tab);
[[nodiscard]] QString verseSheetTabLabel(VerseSheetTab tab);
// The first tab whose key is exactly the text; none for anything else.
[[nodiscard]] std::optional<VerseSheetTab> sheetTabForKey(const QString &key);
[[nodiscard]] bool isReferencesGroup(VerseSheetTab tab);
[[nodiscard]] bool isNotesGroup(VerseSheetTab tab);

// The tab the sheet showed last, kept for the run so that a layout change
// re-opens the sheet where the user was.
[[nodiscard]] VerseSheetTab lastVerseSheetTab();
void rememberVerseSheetTab(VerseSheetTab tab);

} // namespace lectorio

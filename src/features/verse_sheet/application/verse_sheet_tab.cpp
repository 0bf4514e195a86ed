/*
 * Maps verse sheet tabs to their key and label through one table, and maps a key back by searching
 * the same table. The group tests are plain comparisons. The last shown tab lives in one variable
 * for the whole process, which starts at commentaries.
 */
#include "features/verse_sheet/application/verse_sheet_tab.h"

#include <array>

namespace lectorio {
namespace {

struct VerseSheetTabRow {
    const char *key;
    const char *label;
};

// Rows are indexed by the enum's value, so their order must follow VerseSheetTab. Enumerator names
// and keys differ: VerseSheetTab::notes is 3 and reads "studies", while verseNotes is 8 and reads
// "notes".
constexpr std::array<VerseSheetTabRow, kVerseSheetTabCount> kVerseSheetTabRows{{
    {"commentaries", "Commentaries"},
    {"creeds", "Creeds"},
    {"passages", "Passages"},
    {"studies", "Studies"},
    {"hymns", "Hymns"},
    {"letters", "Letters"},
    {"analyze", "Analyze"},
    {"topics", "Topics"},
    {"notes", "Notes"},
    {"interlinear", "Interlinear"},
}};

VerseSheetTab gLastVerseSheetTab = VerseSheetTab::commentaries;

} // namespace

QString verseSheetTabKey(VerseSheetTab tab) { return QString::fromLatin1(kVerseSheetTabRows[size_t(tab)].key); }

QString verseSheetTabLabel(VerseSheetTab tab) { return QString::fromLatin1(kVerseSheetTabRows[size_t(tab)].label); }

// The match is case-sensitive; "notes" gives verseNotes, not VerseSheetTab::notes.
std::optional<VerseSheetTab> sheetTabForKey(const QString &key)
{
    for (int index = 0; index < kVerseSheetTabCount; ++index)
        if (key == QLatin1String(kVerseSheetTabRows[size_t(index)].key))
            return VerseSheetTab(index);
    return std::nullopt;
}

bool isReferencesGroup(VerseSheetTab tab)
{
    return tab == VerseSheetTab::references || tab == VerseSheetTab::confessions
           || tab == VerseSheetTab::additionalSources || tab == VerseSheetTab::letters;
}

bool isNotesGroup(VerseSheetTab tab) { return tab == VerseSheetTab::verseNotes || tab == VerseSheetTab::notes; }

VerseSheetTab lastVerseSheetTab() { return gLastVerseSheetTab; }

void rememberVerseSheetTab(VerseSheetTab tab) { gLastVerseSheetTab = tab; }

} // namespace lectorio

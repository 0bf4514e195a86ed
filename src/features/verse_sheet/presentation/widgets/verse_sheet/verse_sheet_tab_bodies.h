#pragma once

// Where the verse sheet finds the content of each tab: one builder per tab,
// the sheet's own five (Commentaries, Passages, Creeds, Studies, Notes)
// installed first; the other tabs' owners install theirs. A tab without a
// builder shows its header alone.

#include "features/verse_sheet/application/verse_sheet_tab.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

namespace lectorio {

class VerseSheetBody;

struct VerseSheetTabContext {
    VerseSheetBody &body;
    bool expanded = false;
    std::function<void()> toggleExpanded;
};

using VerseSheetTabBuilder = std::function<QWidget *(VerseSheetTabContext &context)>;

class VerseSheetTabBodies final {
public:
    // The program's registry, with the sheet's own tabs.
    [[nodiscard]] static VerseSheetTabBodies &program();

    void install(VerseSheetTab tab, VerseSheetTabBuilder builder);
    [[nodiscard]] const VerseSheetTabBuilder &builderFor(VerseSheetTab tab) const { return _builders[size_t(tab)]; }
    // The tab's content, or its header alone without a builder.
    [[nodiscard]] QWidget *build(VerseSheetTab tab, VerseSheetTabContext &context) const;

private:
    std::array<VerseSheetTabBuilder, kVerseSheetTabCount> _builders;
};

// A tab's list in a vertical scroll area that shows the sheet's surface through it.
[[nodiscard]] QWidget *verseTabScroll(QWidget *list, const QString &name);

// Pushes another page from a tab; the bottom sheet first gives way to it.
void openFromVerseSheet(QPointer<VerseSheetBody> body, const QString &location);

// The headers of the tabs (icon, title, creed asset), for tabs without a builder.
[[nodiscard]] QWidget *bareVerseTabHeader(VerseSheetTab tab, VerseSheetTabContext &context);

// The sheet's own tabs (verse_*_tab.cpp).
[[nodiscard]] QWidget *buildVerseCommentariesTab(VerseSheetTabContext &context);
[[nodiscard]] QWidget *buildVersePassagesTab(VerseSheetTabContext &context);
// "mrw:<book>:<chapter>:<verse>:<depth>:<count>" while the Passages tab shows a synthesis,
// "rw:<book>:<chapter>:<verse>:<other passage id>" while it shows one link's analysis, else empty.
[[nodiscard]] QString versePassagesAnalysisKey(const VerseSheetBody &body);
[[nodiscard]] QWidget *buildVerseCreedsTab(VerseSheetTabContext &context);
[[nodiscard]] QWidget *buildVerseStudiesTab(VerseSheetTabContext &context);
[[nodiscard]] QWidget *buildVerseNotesTab(VerseSheetTabContext &context);
[[nodiscard]] QWidget *buildVerseTopicsTab(VerseSheetTabContext &context);
// The Hymns, Letters and Analyze tabs (verse_hymns_tab.cpp, verse_letters_tab.cpp, verse_analyze_tab.cpp).
[[nodiscard]] QWidget *buildVerseHymnsTab(VerseSheetTabContext &context);
[[nodiscard]] QWidget *buildVerseLettersTab(VerseSheetTabContext &context);
[[nodiscard]] QWidget *buildVerseAnalyzeTab(VerseSheetTabContext &context);
// "analytics:<book>:<chapter>:<verse>" while the Analyze tab shows, else empty.
[[nodiscard]] QString verseAnalyticsKey(const VerseSheetBody &body);
// The Interlinear tab (verse_interlinear_tab.cpp).
[[nodiscard]] QWidget *buildVerseInterlinearTab(VerseSheetTabContext &context);

} // namespace lectorio

#pragma once

// What opens one verse sheet and what it reaches: the verse, the opening
// mark and tab, and the services its tabs call. The loaders are the
// program's unless a caller brings its own.

#include "features/verse_sheet/application/verse_assistant_request.h"
#include "features/verse_sheet/application/verse_sheet_tab.h"
#include "models/commentary/commentary.h"
#include "models/study/markup.h"
#include "services/confessions/confession_library_service.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <utility>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class AppServices;
class BibleJsonService;
class BibleStudyStore;
class Router;
struct CrossReferenceListTarget;
struct VerseOrbitCardInputs;
class VerseOrbitCardView;

enum class VerseSheetSurface { bottomSheet, desktopPanel };

struct VerseSheetWord {
    QString text;
    int occurrence = 0;
    friend bool operator==(const VerseSheetWord &, const VerseSheetWord &) = default;
};

struct VerseSheetInputs {
    VerseSheetSurface surface = VerseSheetSurface::bottomSheet;
    QString bookId;
    QString bookName;
    int chapter = 1;
    int verse = 1;
    QString translationId;
    QList<CommentaryEntry> openingCommentaries;
    std::function<void()> onClose;
    // Present only when the sheet was opened from a selected word.
    std::function<void()> onSwitchToWord;
    std::optional<Markup> initialMark;
    std::optional<VerseSheetTab> initialTab;
    std::optional<VerseSheetWord> sourceWord;

    [[nodiscard]] QString reference() const;
    // The verse as commentaries and cross-references name it, in the common
    // numbering: Psalm 51:1 for the Hebrew's 51:3.
    [[nodiscard]] std::pair<int, int> commonVerse() const;
};

struct VerseSheetServices {
    QPointer<BibleStudyStore> study;
    AppServices *app = nullptr;
    // The verses the tabs read, copy and send; always given.
    BibleJsonService *text = nullptr;
    Router *router = nullptr;
    // Pushes a location on the router.
    std::function<void(const QString &location)> push;
    std::function<QCoro::Task<QList<CommentaryEntry>>(QString bookName, QString bookId, int chapter, int verse)>
        onlineCommentaries;
    std::function<QCoro::Task<QList<ConfessionVerseHit>>(QString bookId, int chapter, int verse)> confessionMatches;
    // The study assistant; its button stays hidden while empty.
    std::function<void(const VerseAssistantRequest &request)> showAiChatSheet;
    // The share-card composer for the verse; "Share" stays hidden while empty.
    std::function<void(QPointer<QWidget> context, const VerseSheetInputs &verse)> openShareComposer;
    // Connects a new study's passage; "New" goes straight to the study while empty.
    std::function<QCoro::Task<>(QPointer<QWidget> context, QString passageId)> connectNewStudy;
    // The verse's cross-references below the Passages cards; nothing while empty.
    // A range sheet gives its span and passage, so an added link joins the range.
    std::function<QWidget *(const CrossReferenceListTarget &target)> crossReferenceList;
    // The verse's topic orbit atop the Topics tab; nothing while empty.
    std::function<VerseOrbitCardView *(const VerseOrbitCardInputs &inputs)> topicOrbitCard;
    // The mark to edit for the verse (the live reader's); none without a reader.
    std::function<std::optional<Markup>(const QString &bookId, int chapter, const std::optional<Markup> &given,
                                        int verse)>
        markToEdit;
};

// What other features build for the sheets, handed in by the composition root.
struct VerseSheetProgramHooks {
    std::function<QCoro::Task<>(QPointer<QWidget> context, QString passageId, QPointer<BibleStudyStore> study)>
        connectNewStudy;
    std::function<QWidget *(const CrossReferenceListTarget &target, AppServices &app, QPointer<Router> router)>
        crossReferenceList;
    std::function<VerseOrbitCardView *(const VerseOrbitCardInputs &inputs, AppServices &app, QPointer<Router> router)>
        topicOrbitCard;
};
void setVerseSheetProgramHooks(VerseSheetProgramHooks hooks);

// The program's loaders and the container's stores, pushing on the router.
[[nodiscard]] VerseSheetServices programVerseSheetServices(AppServices &app, QPointer<Router> router);

} // namespace lectorio

// The Studies tab: the saved passages that hold the verse, and "New", which
// makes the verse's passage, lets the user connect it and opens its study.

#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_tab_bodies.h"
#include "services/study/bible_study_store.h"
#include "features/study/presentation/widgets/passage_card.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/uri_encoding.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

// The pointer is taken by value, so the coroutine owns its copy across each wait. The sheet can be
// destroyed during a wait, which is why the pointer is checked again after both before it is used.
QCoro::Task<> startVerseStudy(QPointer<VerseSheetBody> body)
{
    const std::optional<QString> passageId = co_await ensureVerseSheetPassage(body);
    if (!passageId || !body)
        co_return;
    // The callback is copied out of the services, so it outlives the sheet if that closes while
    // the user is still connecting the study.
    if (const auto connectStudy = body->services().connectNewStudy) {
        co_await connectStudy(body.data(), *passageId);
        if (!body)
            co_return;
    }
    // The id is encoded to stay a single path segment: "a/b" becomes "/diagram/a%2Fb".
    if (body->services().push)
        body->services().push(QStringLiteral("/diagram/") + encodeUriComponent(*passageId));
}

QWidget *buildVerseStudiesTab(VerseSheetTabContext &context)
{
    VerseSheetBody &body = context.body;
    const VerseSheetInputs &inputs = body.inputs();
    auto *inner = new QWidget;
    auto *column = flushColumn(inner, 0);
    // The button's action holds a guarded pointer rather than the context, which is a reference
    // that may not outlive this call.
    QPointer<VerseSheetBody> owner(&body);
    auto *add = new CompactSourceButton(QStringLiteral("add"), QStringLiteral("New"),
                                        [owner] { startDetached(startVerseStudy(owner)); });
    column->addWidget(new VerseTabHeader({.icon = QStringLiteral("auto_stories"),
                                          .title = QStringLiteral("Studies"),
                                          .expanded = context.expanded,
                                          .onToggleExpanded = context.toggleExpanded,
                                          .trailing = {add}}));
    BibleStudyStore *study = body.services().study;
    // Without a store the list is empty, so the card loop below, which dereferences the store,
    // runs only when there is one.
    const QList<BiblePassage> passages =
        study ? study->getPassagesContainingVerse(inputs.bookName, inputs.chapter, inputs.verse) : QList<BiblePassage>{};
    // Each card needs a router as well, so without one the text stands in for the cards even if
    // passages were found.
    if (passages.isEmpty() || !body.services().router) {
        auto *none = new KitText(QStringLiteral("No studies for this verse yet."),
                                 {.font = kitFont(14), .colour = &AppColors::textMuted});
        none->setObjectName(QStringLiteral("VerseStudiesEmpty"));
        column->addWidget(none);
        column->addSpacing(12);
    } else {
        for (const BiblePassage &passage : passages) {
            column->addWidget(new PassageCard(passage, *study, *body.services().router));
            column->addSpacing(10);
        }
    }
    // Takes up the spare height, so the header and cards stay at the top.
    column->addStretch(1);
    return verseTabScroll(inner, QStringLiteral("VerseStudiesTab"));
}

} // namespace lectorio

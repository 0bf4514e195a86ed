// The range sheet's five lists, one per tab; each is built again from the
// study store whenever it changes.

#include "shared/widgets/sheets/verse_actions_sheet.h"
#include "features/analysis/presentation/screens/multi_reference_weight_view.h"
#include "features/analysis/presentation/screens/reference_weight_view.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/sheet_analysis_services.h"
#include "services/bible/reader/bible_reader_location.h"
#include "services/commentators/commentary_voice.h"
#include "features/verse_sheet/application/range_sheet_lists.h"
#include "services/bible/reader/reference_selection.h"
#include "services/study/topic_by_name.h"
#include "features/commentaries/presentation/widgets/commentary_voice_pager.h"
#include "features/consensus/presentation/widgets/commentary_consensus_button.h"
#include "features/reader_core/presentation/widgets/translation_notice_links.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/range_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/range_sheet_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/topic_ai_suggestions.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_passages_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_tab_bodies.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_topics_parts.h"
#include "features/study/presentation/screens/add_note_screen.h"
#include "features/study/presentation/widgets/cross_reference_list.h"
#include "features/study/presentation/widgets/note_inline_editor.h"
#include "features/study/presentation/widgets/passage_card.h"
#include "features/study/presentation/widgets/passage_topic_picker.h"
#include "shared/widgets/buttons/ai_synth_button.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/uri_encoding.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {
namespace {

// Upper limit for the list of other notes under the editor. buildRangeNotes takes the smaller of
// this and the rows' own height: rows needing 90 get 90, rows needing 400 get 168 and scroll.
constexpr int kRangeOtherNotesHeight = 168;
constexpr int kRangeNoteEditorMinHeight = 150;

// Returns a new widget without a parent and hands its layout back through column, so the caller
// can fill the one and must place the other. The list builders below pass the widget to
// verseTabScroll once the rows are in.
QWidget *rangeListColumn(QVBoxLayout **column)
{
    auto *inner = new QWidget;
    *column = new QVBoxLayout(inner);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(10);
    return inner;
}

// The name becomes the object name, so each message can be found by it. The colour is handed over
// as the function itself, not as a colour read once here.
KitText *rangeMutedLine(const QString &text, const QString &name, double size = 14)
{
    auto *line = new KitText(text, {.font = kitFont(size), .colour = &AppColors::textMuted});
    line->setObjectName(name);
    return line;
}

// The callback may be kept by widgets and run later, so it holds a QPointer instead of the
// reference. Once the sheet is destroyed a call does nothing.
std::function<void()> rangeToggle(RangeSheetBody &body)
{
    return [owner = QPointer<RangeSheetBody>(&body)] {
        if (owner)
            owner->toggleExpanded();
    };
}

// The push service is looked up when the location is opened, not when the callback is made.
// Without a sheet or a push function the call is dropped.
std::function<void(const QString &)> rangePush(RangeSheetBody &body)
{
    return [owner = QPointer<RangeSheetBody>(&body)](const QString &location) {
        if (owner && owner->services().push)
            owner->services().push(location);
    };
}

// Shows one of three things: the loading ring, the header with an empty message, or the header
// with the voice pager. The tab is returned without a parent, and the pager takes all the height
// the header and the reach line leave.
QWidget *buildRangeCommentaries(RangeSheetBody &body)
{
    const ReaderStudyRange &range = body.range();
    const RangeCommentaryReach reach = rangeCommentaryReach(range);
    const QList<CommentaryEntry> entries = body.commentaryEntries();
    const bool expanded = body.state().expanded();
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("RangeCommentariesList"));
    auto *column = flushColumn(tab, 6);
    const QList<CommentaryVoice> voices = groupCommentaryVoices(entries, range.translationId, range.book);
    // The ring stands in only while there is nothing to show. If the installed commentaries
    // already give one voice, the pager is built at once although the online ones are still
    // loading.
    if (voices.isEmpty() && body.commentaryLoading()) {
        column->addWidget(new LoadingRing(tab), 1, Qt::AlignCenter);
        return tab;
    }
    QList<QWidget *> trailing;
    // The consensus button needs at least two voices. With one voice or none, the header carries
    // only the notes link added next.
    if (voices.size() >= 2)
        trailing.append(new CommentaryConsensusButton(body.label(), voices, {}));
    trailing.append(new NetBibleNotesLink(body.inputs().bookName, range.chapter, range.startVerse));
    column->addWidget(new VerseTabHeader({.icon = QStringLiteral("menu_book"),
                                          .title = QStringLiteral("Commentaries"),
                                          .expanded = expanded,
                                          .onToggleExpanded = rangeToggle(body),
                                          .trailing = trailing}));
    // The loading case has returned above, so an empty list here means the search has ended and
    // the message is final for this build.
    if (voices.isEmpty()) {
        column->addWidget(rangeMutedLine(QStringLiteral("No commentaries found for these verses."),
                                         QStringLiteral("RangeCommentariesEmpty")));
        // Without the pager nothing else takes the spare height; the stretch keeps the header and
        // the message at the top.
        column->addStretch(1);
        return tab;
    }
    // Tells the reader when the commentaries cover only part of the selection, in a smaller size
    // (12 instead of the default 14) so that it reads as a side remark.
    if (reach.truncated)
        column->addWidget(rangeMutedLine(rangeCommentaryTruncationLine(reach), QStringLiteral("RangeCommentariesReach"),
                                         12));
    column->addWidget(new CommentaryVoicePager(voices, {.bookId = range.book,
                                                        .expanded = expanded,
                                                        .onToggleExpanded = rangeToggle(body),
                                                        .openLocation = rangePush(body)}),
                      1);
    return tab;
}

// The request is filled from the range as it stands now, while the target gives the link to weigh.
// Closing the view goes back through the sheet, which holds the state that decides what the
// references tab shows.
QWidget *buildRangeReferenceWeight(RangeSheetBody &body, const ReferenceWeightTarget &target)
{
    auto *view = new ReferenceWeightView(referenceWeightRequestOf(target, {.bookId = body.range().book,
                                                             .chapter = body.range().chapter,
                                                             .label = body.label(),
                                                             .firstVerse = body.range().startVerse,
                                                             .lastVerse = body.range().endVerse,
                                                             .translationId = body.range().translationId}),
                                         sheetAnalysisServices(body.services()), [owner = QPointer<RangeSheetBody>(&body)] {
                                             if (owner)
                                                 owner->closeReferenceWeight();
                                         });
    // The key is worked out from the sheet's state, not from the target parameter, so this must be
    // called only with the target the state holds, as buildRangeReferences does.
    view->setObjectName(rangeSheetAnalysisKey(body));
    return view;
}

// The counterpart of buildRangeReferenceWeight for several links. The target's depth becomes the
// request's mode, and its items become the refs, in the same order.
QWidget *buildRangeSynthesis(RangeSheetBody &body, const MultiReferenceTarget &target)
{
    const ReaderStudyRange &range = body.range();
    MultiReferenceRequest request{.sourceLabel = body.label(),
                                  .sourceBookId = range.book,
                                  .sourceChapter = range.chapter,
                                  .sourceVerseStart = range.startVerse,
                                  .sourceVerseEnd = range.endVerse,
                                  .translationId = range.translationId,
                                  .refs = {},
                                  .mode = target.depth};
    for (const ReferenceWeightTarget &item : target.items)
        request.refs.push_back(toMultiRefInput(item));
    auto *view = new MultiReferenceWeightView(std::move(request), sheetAnalysisServices(body.services()),
                                              [owner = QPointer<RangeSheetBody>(&body)] {
                                                  if (owner)
                                                      owner->closeSynthesis();
                                              });
    view->setObjectName(rangeSheetAnalysisKey(body));
    return view;
}

// The references tab has three faces: a synthesis, a single analysis, or the list of links. The
// first two replace the list completely, without its header, and are left through their close
// callbacks.
QWidget *buildRangeReferences(RangeSheetBody &body)
{
    // The synthesis is tested before the single analysis. rangeSheetAnalysisKey tests in the same
    // order; if the two differed, a view could be named after the other analysis.
    if (const std::optional<MultiReferenceTarget> &synthesis = body.state().multiReferenceTarget())
        return buildRangeSynthesis(body, *synthesis);
    if (const std::optional<ReferenceWeightTarget> &target = body.state().referenceWeightTarget())
        return buildRangeReferenceWeight(body, *target);
    const ReaderStudyRange &range = body.range();
    QPointer<RangeSheetBody> owner(&body);
    // Without a study store there are no hits, and the tab still offers Connect and the
    // cross-references.
    const QList<ReferenceHit> hits =
        body.services().study ? rangeReferenceHits(*body.services().study, range) : QList<ReferenceHit>{};
    const QSet<QString> selected = body.state().selectedReferenceSet();
    // The targets are gathered from the hits, not from the selected ids, so a selected id whose
    // link is no longer among the hits is left out. With a, b and c selected but only a and c
    // found, there are two targets and Synthesize is offered. They keep the order of the hits.
    QList<ReferenceWeightTarget> targets;
    for (const ReferenceHit &hit : hits)
        if (selected.contains(hit.link.id))
            targets.push_back({hit.link, hit.other});

    QVBoxLayout *column = nullptr;
    QWidget *inner = rangeListColumn(&column);
    QList<QWidget *> trailing;
    // One link opens its analysis, several their synthesis.
    if (targets.size() == 1) {
        // The button keeps its own copy of the target, because the list it comes from is local to
        // this build.
        auto *analyze = new AiSynthButton(QStringLiteral("Analyze"), true, [owner, target = targets.first()] {
            if (owner)
                owner->analyzeReference(target);
        });
        analyze->setObjectName(QStringLiteral("RangeReferencesAnalyze"));
        trailing.push_back(analyze);
    } else if (targets.size() > 1) {
        // All targets are copied into the callback together, so the synthesis covers exactly the
        // links that were selected when this list was built.
        auto *synthesize = new AiSynthButton(QStringLiteral("Synthesize"), true, [owner, targets] {
            if (owner)
                owner->openSynthesis({.items = targets, .depth = QStringLiteral("deep")});
        });
        synthesize->setObjectName(QStringLiteral("RangeReferencesSynthesize"));
        trailing.push_back(synthesize);
    }
    // Connect is offered whatever is selected. Its location is fixed from the range here, while
    // the push itself is resolved at the tap.
    trailing.push_back(new CompactSourceButton(QStringLiteral("add_link"), QStringLiteral("Connect"),
                                               [push = rangePush(body), location = rangeConnectLocation(range)] {
                                                   push(location);
                                               }));
    column->addWidget(new VerseTabHeader({.icon = QStringLiteral("hub"),
                                          .title = QStringLiteral("References"),
                                          .expanded = body.state().expanded(),
                                          .onToggleExpanded = rangeToggle(body),
                                          .trailing = trailing}));
    // Only the user's own links decide about the empty state; the cross-references further down
    // are listed either way.
    if (hits.isEmpty())
        column->addWidget(new ReferencesEmptyState(
            QStringLiteral("You haven't connected any passages to these verses yet. Tap Connect to pick a related "
                           "one and analyze how it relates."),
            QStringLiteral("analyze")));
    // The cards get the link's id by copy, since hits ends with this function. A tap only asks the
    // sheet to toggle the id; the card's selected mark is what it was given here.
    for (const ReferenceHit &hit : hits)
        column->addWidget(new ReferenceMatchCard(hit.link, hit.other, selected.contains(hit.link.id),
                                                 [owner, id = hit.link.id] {
                                                     if (owner)
                                                         owner->toggleReference(id);
                                                 }));
    // Building the list only asks for the passage's id and goes on with none when there is no
    // store or no passage. It does not call ensureRangeSheetPassage, which is left to the topic
    // actions.
    const std::optional<QString> rangePassageId =
        body.services().study ? body.services().study->passageIdForRange(range.book, range.chapter, range.startVerse,
                                                                          range.endVerse)
                              : std::nullopt;
    // Each verse that brings a verse of the common numbering lists its cross-references.
    if (const auto crossReferences = body.services().crossReferenceList)
        for (const RangeCommonVerse &verse : rangeCommonVerses(range, range.startVerse, range.endVerse))
            if (QWidget *list = crossReferences({.book = range.book,
                                                 .chapter = range.chapter,
                                                 .verse = verse.verse,
                                                 .passageId = rangePassageId,
                                                 .rangeStart = range.startVerse,
                                                 .rangeEnd = range.endVerse,
                                                 .translationId = range.translationId})) {
                // The heading is added only after the callback has returned a widget, so a verse
                // without a list leaves no heading standing alone.
                column->addWidget(new KitText(QStringLiteral("Verse ") + QString::number(verse.verse),
                                              {.font = kitFont(12, 700), .colour = &AppColors::textSecondary}));
                column->addWidget(list);
            }
    // Takes up the height left over when the cards and lists are short, so they stay at the top
    // instead of spreading out.
    column->addStretch(1);
    return verseTabScroll(inner, QStringLiteral("RangeReferencesList"));
}

// The picker assigns to the range's own passage, made when the user first adds.
QCoro::Task<> pickRangeTopics(QPointer<RangeSheetBody> body)
{
    QCoro::Task<std::optional<QString>> ensure = ensureRangeSheetPassage(body);
    const std::optional<QString> passageId = co_await std::move(ensure);
    // The sheet can close during the wait. The QPointer is a parameter held by value, so it lives
    // on in the coroutine and reads null then; it must be tested again before body is used.
    if (!passageId || !body)
        co_return;
    QCoro::Task<> picker = openPassageTopicPicker(body.data(), *passageId, body->services().study);
    co_await std::move(picker);
}

// A topic attached from the range goes to its own passage, made when missing.
QCoro::Task<> assignRangeTopic(QPointer<RangeSheetBody> body, QString topicId)
{
    QCoro::Task<std::optional<QString>> ensure = ensureRangeSheetPassage(body);
    const std::optional<QString> passageId = co_await std::move(ensure);
    // Both the sheet and its store are read again after the wait, and the store is dereferenced in
    // the next step. Any one of the three missing ends the action without assigning the topic.
    if (!passageId || !body || !body->services().study)
        co_return;
    QCoro::Task<> assign = body->services().study->assignTopicToPassage(*passageId, std::move(topicId));
    co_await std::move(assign);
}

// The suggestions of the range's first verse; kept on the sheet, so a rebuild
// of the list keeps what was asked and answered.
TopicAiSuggestionsState &rangeTopicSuggestions(RangeSheetBody &body)
{
    // Looks for the state by its type among the sheet's direct children, so the sheet may own only
    // one such object. Its questions and answers therefore survive when the tab's widgets are
    // built anew.
    if (auto *state = body.findChild<TopicAiSuggestionsState *>(QString(), Qt::FindDirectChildrenOnly))
        return *state;
    const ReaderStudyRange &range = body.range();
    // The sheet is passed as the parent: that makes the state a direct child, which the search
    // above finds on the next call, and ends it together with the sheet.
    return *new TopicAiSuggestionsState(
        {range.book, body.inputs().bookName, range.chapter, range.startVerse, range.translationId},
        *body.services().text, &body);
}

// One list of topics feeds both the chips and the set of names given to the suggestions, so the
// two agree within a build.
QWidget *buildRangeTopics(RangeSheetBody &body)
{
    const ReaderStudyRange &range = body.range();
    const QList<RangeTopicCount> topics =
        body.services().study ? rangeTopicCounts(*body.services().study, body.inputs().bookName, range)
                              : QList<RangeTopicCount>{};
    QVBoxLayout *column = nullptr;
    QWidget *inner = rangeListColumn(&column);
    auto *add = new CompactSourceButton(QStringLiteral("add"), QStringLiteral("Add"),
                                        [owner = QPointer<RangeSheetBody>(&body)] {
                                            // The tap handler cannot wait for a coroutine, so the
                                            // work is started detached and the handler returns at
                                            // once. pickRangeTopics tests the sheet again after
                                            // its own wait.
                                            startDetached(pickRangeTopics(owner));
                                        });
    column->addWidget(new VerseTabHeader({.icon = QStringLiteral("sell"),
                                          .title = QStringLiteral("Topics"),
                                          .expanded = body.state().expanded(),
                                          .onToggleExpanded = rangeToggle(body),
                                          .trailing = {add}}));
    if (topics.isEmpty()) {
        column->addWidget(rangeMutedLine(QStringLiteral("No topics on these verses yet \u2014 add one below, or assign "
                                                        "topics from a verse or study and they will union here."),
                                         QStringLiteral("RangeTopicsEmpty")));
    } else {
        auto *chips = new QWidget;
        chips->setObjectName(QStringLiteral("RangeTopicChips"));
        auto *wrap = new WrapLayout(8, 8, Qt::AlignLeft, chips);
        // One push callback is copied into every chip. The id is escaped because it is one segment
        // of the path: an id "a/b" gives "/topics/a%2Fb" and not a deeper path.
        const auto push = rangePush(body);
        for (const RangeTopicCount &entry : topics)
            wrap->addWidget(new RangeTopicChip(entry.topic, entry.verses, [push, id = entry.topic.id] {
                push(QStringLiteral("/topics/") + encodeUriComponent(id));
            }));
        column->addWidget(chips);
    }
    // Joins the name keys of every topic on the range. A key shared by two topics is kept once,
    // and without topics the set is empty.
    QSet<QString> namesPresent;
    for (const RangeTopicCount &entry : topics)
        namesPresent.unite(topicNameKeys(entry.topic));
    column->addWidget(new SuggestionsSectionLabel);
    // The widget borrows its state by reference from the sheet, which outlives this tab's content.
    // A chosen suggestion runs through addTopicByName, whose callback hands the topic's id to
    // assignRangeTopic.
    column->addWidget(new TopicAiSuggestions(
        rangeTopicSuggestions(body), namesPresent,
        [owner = QPointer<RangeSheetBody>(&body)](const QString &name, const std::optional<QString> &description) {
            // services() is read right here, so the sheet is tested first. The inner callback runs
            // later and passes the QPointer on untested, because assignRangeTopic does the test
            // itself.
            if (owner)
                startDetached(addTopicByName(owner->services().study, name, description,
                                             [owner](QString topicId) { return assignRangeTopic(owner, std::move(topicId)); }));
        }));
    column->addStretch(1);
    return verseTabScroll(inner, QStringLiteral("RangeTopicsList"));
}

// Wraps the plain toggle as a task, the form in which onExpand returns its work. The toggle is
// taken by value so that the coroutine owns it, and there is nothing to wait for.
QCoro::Task<> expandRangeNoteSheet(std::function<void()> toggle)
{
    if (toggle)
        toggle();
    co_return;
}

// Builds downwards and stops early: the header always, the editor when the app services are there,
// and the other notes only when the sheet is not expanded and the store has some.
QWidget *buildRangeNotes(RangeSheetBody &body)
{
    const ReaderStudyRange &range = body.range();
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("RangeNotesList"));
    auto *column = flushColumn(tab, 10);
    column->addWidget(new VerseTabHeader({.icon = QStringLiteral("edit_note"),
                                          .title = QStringLiteral("Notes"),
                                          .expanded = body.state().expanded(),
                                          .onToggleExpanded = rangeToggle(body)}));
    // The editor's services are made from the app object, which is dereferenced below, so without
    // it the tab ends with the header.
    if (!body.services().app) {
        column->addStretch(1);
        return tab;
    }
    const std::function<void()> toggle = rangeToggle(body);
    // The editor's source takes its verses from rangeNoteRange, while the verse context, the
    // object name and the other notes use the range as read. The two may differ, so do not swap
    // one for the other.
    const ReaderStudyRange kept = rangeNoteRange(range);
    NoteInlineEditorConfig config{
        .source = std::make_shared<RangeNoteSource>(kept.book, kept.chapter, kept.startVerse, kept.endVerse,
                                                    kept.translationId),
        .onExpand = [toggle] { return expandRangeNoteSheet(toggle); },
        .expanded = body.state().expanded(),
        .framed = true,
        // The desktop pane keeps its height: expanding there would only hide the header and its close button.
        .expandOnFocus = body.inputs().surface == VerseSheetSurface::bottomSheet,
        .verseContext = NoteVerseContext{body.inputs().bookName, range.chapter, range.startVerse},
        .showEditToggle = false,
        .initialReading = false,
    };
    // The config is moved in, so nothing may read it after this line.
    auto *editor = new NoteInlineEditor(std::move(config), noteEditorServices(*body.services().app), tab);
    editor->setObjectName(rangeNoteKey(range));
    // The other notes scroll below; the note itself keeps room to be read.
    editor->setMinimumHeight(kRangeNoteEditorMinHeight);
    // The stretch gives the editor the spare height, while the list below is held to its maximum.
    // In a short sheet the minimum set above still applies.
    column->addWidget(editor, 1);
    BibleStudyStore *study = body.services().study;
    // Expanded, the whole tab belongs to the editor and the other notes are left out. The store is
    // tested here because the rest of the function dereferences it.
    if (body.state().expanded() || !study)
        return tab;
    const QList<StudyNote> others = rangeOtherNotes(*study, body.inputs().bookName, range);
    if (others.isEmpty())
        return tab;
    QVBoxLayout *rows = nullptr;
    QWidget *inner = rangeListColumn(&rows);
    rows->setSpacing(8);
    const auto push = rangePush(body);
    // Each row gets its passage if the store knows it; the row copes with none. Only the id is
    // escaped, the query stays as written: passage "p1" opens "/diagram/p1?mode=notes".
    for (const StudyNote &note : others)
        rows->addWidget(new RangeNoteRow(note, study->getPassageById(note.passageId), [push, id = note.passageId] {
            push(QStringLiteral("/diagram/") + encodeUriComponent(id) + QStringLiteral("?mode=notes"));
        }));
    QWidget *list = verseTabScroll(inner, QStringLiteral("RangeOtherNotes"));
    // The size hint is read only now because it depends on the rows; taken before the loop, it
    // would be that of an empty column.
    list->setMaximumHeight(std::min(kRangeOtherNotesHeight, inner->sizeHint().height()));
    column->addWidget(list);
    return tab;
}

// Lists the studies on passages that overlap the range. New does not create anything here but
// calls the sheet's startNewStudy, if the sheet still exists.
QWidget *buildRangeStudies(RangeSheetBody &body)
{
    BibleStudyStore *study = body.services().study;
    const QList<BiblePassage> passages =
        study ? rangeStudyPassages(*study, body.inputs().bookName, body.range()) : QList<BiblePassage>{};
    QVBoxLayout *column = nullptr;
    QWidget *inner = rangeListColumn(&column);
    auto *add = new CompactSourceButton(QStringLiteral("add"), QStringLiteral("New"),
                                        [owner = QPointer<RangeSheetBody>(&body)] {
                                            if (owner)
                                                owner->startNewStudy();
                                        });
    column->addWidget(new VerseTabHeader({.icon = QStringLiteral("auto_stories"),
                                          .title = QStringLiteral("Studies"),
                                          .expanded = body.state().expanded(),
                                          .onToggleExpanded = rangeToggle(body),
                                          .trailing = {add}}));
    // The cards need both the store and the router. The store needs no test of its own, since
    // without it passages is empty and the first condition already holds.
    if (passages.isEmpty() || !body.services().router)
        column->addWidget(rangeMutedLine(QStringLiteral("No studies overlap these verses yet."),
                                         QStringLiteral("RangeStudiesEmpty")));
    else
        for (const BiblePassage &passage : passages)
            column->addWidget(new PassageCard(passage, *study, *body.services().router));
    column->addStretch(1);
    return verseTabScroll(inner, QStringLiteral("RangeStudiesList"));
}

} // namespace

// Names the analysis on show, or gives an empty string when the tab shows a plain list. The view
// builders use it as the object name.
QString rangeSheetAnalysisKey(const RangeSheetBody &body)
{
    const RangeSheetState &state = body.state();
    // The state may still hold a target while another tab is open; it does not count then, because
    // that tab shows its own list.
    if (state.tab() != RangeTab::references)
        return {};
    // The key is made of the range, the depth and the number of links, not of which links they
    // are.
    if (const std::optional<MultiReferenceTarget> &synthesis = state.multiReferenceTarget())
        return rangeSynthesisKey(body.range(), synthesis->depth, int(synthesis->items.size()));
    if (const std::optional<ReferenceWeightTarget> &target = state.referenceWeightTarget())
        return rangeWeightKey(body.range(), target->passage.id);
    return {};
}

// The one entry to the builders above. It reads the tab from the sheet's state and returns a new
// widget without a parent, which the caller has to place and, on the next build, replace.
QWidget *buildRangeSheetTab(RangeSheetBody &body)
{
    switch (body.state().tab()) {
    case RangeTab::commentaries:
        return buildRangeCommentaries(body);
    case RangeTab::references:
        return buildRangeReferences(body);
    case RangeTab::topics:
        return buildRangeTopics(body);
    case RangeTab::notes:
        return buildRangeNotes(body);
    case RangeTab::studies:
        return buildRangeStudies(body);
    }
    // Reached only for a value outside the five tabs. An empty widget is returned so that the
    // caller can place the result without testing for null.
    return new QWidget;
}

} // namespace lectorio

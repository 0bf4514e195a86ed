/*
 * Draws the row of chips under a letter anchor, the switch for such rows, and the sheet that tags
 * an anchor with topics. The row and the sheet keep no link or tag state of their own: they read
 * the personal stores and build their contents again on a store's changed signal. A tap starts a
 * detached coroutine that opens a picker or sheet and passes the choice on to be stored, without
 * touching the chips itself. Stores in the context may be null, and each is tested before its
 * signal is connected. The coroutines hold their host widget through a QPointer and test it again
 * after waiting, since the reader may have closed meanwhile.
 */
#include "features/letters/presentation/widgets/reader/letter_anchor_links.h"

#include "data/default_topics.h"
#include "services/bible/reader/translation_store.h"
#include "features/letters/application/letter_scripture_refs.h"
#include "features/letters/application/letter_section_links.h"
#include "features/letters/presentation/widgets/reader/letter_passage_picker_hook.h"
#include "features/letters/presentation/widgets/reader/letter_reader_chip.h"
#include "features/letters/presentation/widgets/reader/letter_reader_references.h"
#include "services/settings/reading_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/personal_links/personal_letter_refs_store.h"
#include "services/study/personal_links/personal_letter_topics_store.h"
#include "shared/widgets/buttons/search_clear_button.h"
#include "shared/widgets/controls/bare_field.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// Copies a stored link field by field into the type the letter's own citations use, so that both
// kinds can share one list, one dedupe and one chip builder in LetterAnchorLinks::_rebuild.
LetterScriptureRef letterRefFromLink(const PersonalLetterRef &link)
{
    LetterScriptureRef ref;
    ref.letterId = link.letterId;
    ref.sectionId = link.sectionId;
    ref.bookId = link.bookId;
    ref.chapterStart = link.chapterStart;
    ref.verseStart = link.verseStart;
    ref.chapterEnd = link.chapterEnd;
    ref.verseEnd = link.verseEnd;
    return ref;
}

// Built-in topics by id, the user's study topics replacing those with the same id.
QHash<QString, Topic> letterTagTopics(const LetterReaderContext &context)
{
    // The order of the two loops is what gives the user's topics precedence, because QHash::insert
    // overwrites the value under an existing key. With built-in topic "a" and a study topic "a",
    // the second insert wins. Without a study store the built-in topics stand alone.
    QHash<QString, Topic> topics;
    for (const Topic &topic : defaultTopics())
        topics.insert(topic.id, topic);
    if (context.study)
        for (const Topic &topic : context.study->topics())
            topics.insert(topic.id, topic);
    return topics;
}

// One colour drives the word, the icon and the border, the last at 0.6 alpha so the outline stays
// fainter than the text.
LetterReaderChip *letterAddChip(const QString &word, const QString &icon, const QColor &colour, std::function<void()> onTap)
{
    auto *chip = new LetterReaderChip({.text = word,
                                       .font = kitFont(11, 700),
                                       .textColour = colour,
                                       .border = withAlpha(colour, 0.6),
                                       .icon = icon,
                                       .iconColour = colour},
                                      std::move(onTap));
    chip->setObjectName(QStringLiteral("LetterAddChip"));
    return chip;
}

} // namespace

// The refs passed in stay fixed for the row's lifetime; what the user adds is read from the stores
// on each rebuild. The first _rebuild comes last because it needs the layout and the context in
// place.
LetterAnchorLinks::LetterAnchorLinks(QString letterId, QString anchorId, QString anchorLabel,
                                     QList<LetterScriptureRef> refs, LetterReaderContext context, QWidget *parent)
    : QWidget(parent), _letterId(std::move(letterId)), _anchorId(std::move(anchorId)), _anchorLabel(std::move(anchorLabel)),
      _refs(std::move(refs)), _context(std::move(context)), _wrap(new WrapLayout(6, 6, Qt::AlignLeft, this))
{
    setObjectName(QStringLiteral("LetterAnchorLinks"));
    // The row tags what follows it: it hugs that and stands off what is above.
    _wrap->setContentsMargins(0, 10, 0, 2);
    // The chips wrap, so the row's height depends on its width. The policy flag tells the parent
    // layout to ask heightForWidth instead of relying on the size hint alone.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (_context.letterRefs)
        connect(_context.letterRefs, &PersonalLetterRefsStore::changed, this, &LetterAnchorLinks::_rebuild);
    if (_context.letterTopics)
        connect(_context.letterTopics, &PersonalLetterTopicsStore::changed, this, &LetterAnchorLinks::_rebuild);
    if (_context.study)
        connect(_context.study, &BibleStudyStore::changed, this, &LetterAnchorLinks::_rebuild);
    _rebuild();
}

// The wrap layout does the measuring, margins included, so the height asked for follows the same
// wrapping that places the chips.
int LetterAnchorLinks::heightForWidth(int width) const { return _wrap->heightForWidth(width); }

// A hint has no width to go by, so 320 stands in for one and the height is what the chips need
// when wrapped at that width. The real height comes from heightForWidth once the parent knows its
// width.
QSize LetterAnchorLinks::sizeHint() const { return QSize(320, heightForWidth(320)); }

QStringList LetterAnchorLinks::chipTexts() const
{
    QStringList texts;
    for (LetterReaderChip *chip : _chips)
        texts.append(chip->text());
    return texts;
}

// Returns at once; the picker runs on in the detached coroutine. That coroutine receives this
// widget as a QPointer and copies of the ids, so it can outlast the row.
void LetterAnchorLinks::pressLink()
{
    startDetached(addLetterScriptureLink(this, _context, _anchorId, _anchorLabel, _letterId));
}

// Reached from the "Tag" chip and from the topic chips too, so a tap on an existing tag opens the
// sheet, where it can be switched off, and does not remove it directly.
void LetterAnchorLinks::pressTag()
{
    startDetached(tagLetterSectionTopic(this, _context, _anchorId, _anchorLabel, _letterId));
}

// Throws the chips away and makes them again in a fixed order: passages, "Link", topic tags,
// "Tag". It runs from the constructor and on a changed signal from any of the three stores.
void LetterAnchorLinks::_rebuild()
{
    for (LetterReaderChip *chip : std::as_const(_chips))
        delete chip;
    // The list must be emptied along with the deletes, since chipTexts and the next rebuild follow
    // its pointers.
    _chips.clear();
    // Works on a copy, so the user's links are appended to the citations for this build alone.
    // Appending to _refs itself would add the same links again on each rebuild, and a link removed
    // from the store would stay on show.
    QList<LetterScriptureRef> refs = _refs;
    if (_context.letterRefs)
        for (const PersonalLetterRef &link : _context.letterRefs->forLetter(_letterId))
            if (link.sectionId == _anchorId)
                refs.append(letterRefFromLink(link));
    // Deduping runs on the joined list rather than on each source, so that a passage both cited by
    // the letter and linked by the user is compared across the two.
    for (const LetterScriptureRef &ref : dedupeLetterRefs(refs))
        _chips.append(letterScriptureChip(ref, _context, true));
    // The chip callbacks share this guarded pointer instead of a bare this, so a tap handled after
    // the row is gone does nothing.
    QPointer<LetterAnchorLinks> self(this);
    _chips.append(letterAddChip(QStringLiteral("Link"), QStringLiteral("add_link"), AppColors::primary(), [self] {
        if (self)
            self->pressLink();
    }));
    const QHash<QString, Topic> topics = letterTagTopics(_context);
    const QStringList tags =
        _context.letterTopics ? _context.letterTopics->topicIdsForAnchor(_letterId, _anchorId) : QStringList();
    for (const QString &id : tags) {
        // A stored tag can name a topic that is in neither list, for example one the user has
        // since deleted. Indexing the const hash with such an id would yield a default Topic and a
        // chip without a name, so the tag is passed over.
        if (!topics.contains(id))
            continue;
        const Topic &topic = topics[id];
        _chips.append(new LetterReaderChip({.text = topic.name,
                                            .font = kitFont(11, 600),
                                            .textColour = AppColors::text(),
                                            .fill = AppColors::background(),
                                            .border = withAlpha(letterTopicColour(topic.color), 0.55)},
                                           [self] {
                                               if (self)
                                                   self->pressTag();
                                           }));
    }
    _chips.append(letterAddChip(QStringLiteral("Tag"), QStringLiteral("sell"), AppColors::secondary(), [self] {
        if (self)
            self->pressTag();
    }));
    // Adding to the layout first gives the chip this row as its parent. The order matters: show()
    // on a widget that has no parent opens it as a window of its own. The explicit show is there
    // for rebuilds, when the row is already visible and new children start out hidden.
    for (LetterReaderChip *chip : std::as_const(_chips)) {
        _wrap->addWidget(chip);
        chip->show();
    }
    // A different number of chips can change the height for the same width, so the parent layout
    // is told to measure again.
    updateGeometry();
}

// The switch takes its starting position from the reading preferences, and stands at off when
// there are none. Flipping it goes through setShown, which writes the preference; the rows of
// links are not touched from here.
LetterAnnotationsToggle::LetterAnnotationsToggle(LetterReaderContext context, QWidget *parent)
    : QWidget(parent), _context(std::move(context))
{
    setObjectName(QStringLiteral("LetterAnnotationsToggle"));
    auto *card = new DecoratedBox([] {
        return BoxDecoration{.color = AppColors::surfaceLight(), .borderColor = AppColors::border(),
                             .radii = CornerRadii::all(10)};
    });
    auto *outer = flushColumn(this);
    outer->addWidget(card);
    auto *row = paddedRow(card, QMargins(12, 8, 8, 8), 10);
    row->addWidget(new KitIcon(QStringLiteral("link"), 16, &AppColors::textMuted));
    row->addWidget(new KitText(QStringLiteral("Show links & tags"), {.font = kitFont(13, 600), .wrap = false}), 1);
    const bool shown = _context.reading && _context.reading->showLetterLinks();
    QPointer<LetterAnnotationsToggle> self(this);
    row->addWidget(new KitSwitch(shown, [self](bool value) {
        if (self)
            self->setShown(value);
    }, QStringLiteral("Show links & tags")));
}

// Saves in the background and does not wait for the result. Without a preferences store the call
// has no effect.
void LetterAnnotationsToggle::setShown(bool shown)
{
    if (_context.reading)
        startDetached(_context.reading->setShowLetterLinks(shown));
}

// Runs in two waits: the picker, then the storing of the link. The parameters are taken by value
// because they live in the coroutine's frame and are read after the caller has returned. Without a
// host, a study store or an installed picker it ends before anything is shown.
QCoro::Task<> addLetterScriptureLink(QPointer<QWidget> host, LetterReaderContext context, QString anchorId,
                                     QString anchorLabel, QString letterId)
{
    const LetterPassagePicker &pick = letterPassagePicker();
    if (!host || !context.study || !pick)
        co_return;
    QCoro::Task<std::optional<QString>> picking = pick(host, context.study);
    const std::optional<QString> passageId = co_await std::move(picking);
    // An empty result means that no passage was picked. Host and study store are tested a second
    // time because the user may have left the reader while the picker was open.
    if (!passageId || !host || !context.study)
        co_return;
    const QList<BiblePassage> &passages = context.study->passages();
    // The picker gives back an id alone, so the passage itself is looked up in the study store; an
    // id that is not found there ends the flow without a message.
    const auto found = std::find_if(passages.cbegin(), passages.cend(),
                                    [&](const BiblePassage &passage) { return passage.id == *passageId; });
    if (found == passages.cend())
        co_return;
    QCoro::Task<std::optional<QString>> linking = linkLetterPassage(context.letterRefs, *found, anchorId, anchorLabel, letterId);
    const std::optional<QString> message = co_await std::move(linking);
    // The link has been dealt with by now, whether or not the host survived; a missing host costs
    // the user just the message.
    if (message && host)
        startDetached(showSnackBar(host, *message));
}

// Typing in the search field, a change of tags and a change of study topics all lead to the same
// _rebuild. The scroll area, the rows widget and its layout must exist before the first call,
// since _rebuild reaches the layout and the scroll area through _rows.
LetterSectionTopicSheet::LetterSectionTopicSheet(QString letterId, QString anchorId, QString anchorLabel,
                                                 LetterReaderContext context, QWidget *parent)
    : QWidget(parent), _letterId(std::move(letterId)), _anchorId(std::move(anchorId)), _anchorLabel(std::move(anchorLabel)),
      _context(std::move(context)), _search(new QLineEdit)
{
    setObjectName(QStringLiteral("LetterSectionTopicSheet"));
    auto *column = paddedColumn(this, QMargins(20, 16, 20, 12), 4);
    column->addWidget(new KitText(QStringLiteral("Tag topics"), {.font = kitFont(18, 800)}));
    column->addWidget(new KitText(_anchorLabel, {.font = kitFont(13), .colour = &AppColors::textMuted, .wrap = false}));
    column->addSpacing(10);
    auto *field = new DecoratedBox([] {
        return BoxDecoration{.color = AppColors::background(), .borderColor = AppColors::border(),
                             .radii = CornerRadii::all(12)};
    });
    auto *fieldRow = new QHBoxLayout(field);
    fieldRow->setContentsMargins(12, 0, 4, 0);
    fieldRow->addWidget(new KitIcon(QStringLiteral("search"), 18, &AppColors::textMuted));
    _search->setPlaceholderText(QStringLiteral("Search topics..."));
    makeBareField(*_search, QStringLiteral("padding: 14px 0;"));
    fieldRow->addWidget(_search, 1);
    fieldRow->addWidget(new SearchClearButton(_search));
    column->addWidget(field);
    column->addSpacing(8);
    auto *scroll = new QScrollArea;
    makePlainVerticalScroll(*scroll);
    _rows = new QWidget;
    // _rebuild casts this layout back to QVBoxLayout to add its stretch, so another layout type
    // here would need a change there.
    new QVBoxLayout(_rows);
    scroll->setWidget(_rows);
    // Has to follow setWidget, because QScrollArea turns the background fill on for the widget it
    // is given. Set earlier, it would be undone and the rows would paint over the sheet's colour.
    _rows->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    connect(_search, &QLineEdit::textChanged, this, &LetterSectionTopicSheet::_rebuild);
    if (_context.letterTopics)
        connect(_context.letterTopics, &PersonalLetterTopicsStore::changed, this, &LetterSectionTopicSheet::_rebuild);
    if (_context.study)
        connect(_context.study, &BibleStudyStore::changed, this, &LetterSectionTopicSheet::_rebuild);
    _rebuild();
}

QStringList LetterSectionTopicSheet::rowNames() const { return _rowNames; }

// Asks the store afresh instead of keeping a copy, so the answer matches what the store holds at
// that moment; without a store no topic counts as tagged.
bool LetterSectionTopicSheet::isTagged(const QString &topicId) const
{
    return _context.letterTopics && _context.letterTopics->topicIdsForAnchor(_letterId, _anchorId).contains(topicId);
}

// Leaves the row as it is. The new icon and weight appear when the topics store signals its change
// and _rebuild reads isTagged again.
void LetterSectionTopicSheet::toggle(const QString &topicId)
{
    startDetached(toggleLetterSectionTopic(_context.letterTopics, _letterId, _anchorId, _anchorLabel, topicId));
}

void LetterSectionTopicSheet::_rebuild()
{
    QLayout *rows = _rows->layout();
    // takeAt hands over ownership of the item but not of its widget, so both are deleted. The
    // stretch at the end has no widget, and deleting the null pointer is harmless. The loop stops
    // when takeAt(0) returns null on the empty layout.
    while (QLayoutItem *item = rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    _rowNames.clear();
    // Candidates are drawn from the user's study topics, not from the built-in ones that the chip
    // row also knows. The search text is read from the field here, so a rebuild caused by a store
    // keeps the current filter.
    const QList<Topic> topics =
        letterTagCandidates(_context.study ? _context.study->topics() : QList<Topic>{}, _search->text());
    if (topics.isEmpty()) {
        rows->addWidget(new KitText(QStringLiteral("No topics match your search."),
                                    {.font = kitFont(13), .colour = &AppColors::textMuted}));
    }
    QPointer<LetterSectionTopicSheet> self(this);
    for (const Topic &topic : topics) {
        _rowNames.append(topic.name);
        // Decides the row's whole look: a tagged topic gets weight 700 and a check in the primary
        // colour, an untagged one weight 500 and a muted plus.
        const bool tagged = isTagged(topic.id);
        auto *row = new LetterReaderChip({.text = topic.name,
                                          .font = kitFont(14, tagged ? 700 : 500),
                                          .textColour = AppColors::text(),
                                          .border = Qt::transparent,
                                          .radius = 10,
                                          .padX = 8,
                                          .padY = 10,
                                          .icon = tagged ? QStringLiteral("check_circle") : QStringLiteral("add_circle_outline"),
                                          .iconColour = tagged ? AppColors::primary() : AppColors::textMuted(),
                                          .iconSize = 20,
                                          .iconTrailing = true},
                                         [self, id = topic.id] {
                                             if (self)
                                                 self->toggle(id);
                                         });
        row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row->setObjectName(QStringLiteral("LetterTopicRow"));
        rows->addWidget(row);
    }
    // The stretch takes up the spare height, so a short result list stays at the top instead of
    // spreading over the sheet.
    static_cast<QVBoxLayout *>(rows)->addStretch(1);
    // QScrollArea puts its widget inside a viewport, so the first parent is the viewport and the
    // second the scroll area. The cast holds as long as _rows is the scroll area's own widget.
    fitPageToViewportWidth(*static_cast<QScrollArea *>(_rows->parentWidget()->parentWidget()));
}

// Waits for the topics store to initialize before opening the sheet, so the first rows are built
// after that step. The host may go away during the wait and is tested afterwards.
QCoro::Task<> tagLetterSectionTopic(QPointer<QWidget> host, LetterReaderContext context, QString anchorId,
                                    QString anchorLabel, QString letterId)
{
    if (context.letterTopics) {
        QCoro::Task<> initializing = context.letterTopics->initialize();
        co_await std::move(initializing);
    }
    if (!host)
        co_return;
    ModalSheetOptions options{.background = AppColors::surface(), .topRadius = 16};
    options.maxHeightFraction = 0.82;
    QCoro::Task<std::optional<QVariant>> sheet = showModalBottomSheet(
        host,
        [=](ModalSheet &) -> QWidget * {
            auto *content = new LetterSectionTopicSheet(letterId, anchorId, anchorLabel, context);
            // Keeps the sheet from shrinking as the search narrows the list. In a window 1000
            // pixels high the content is at least 700; if the host has gone by then, 400 is used.
            content->setMinimumHeight(int(host ? host->window()->height() * 0.7 : 400));
            return content;
        },
        options);
    // The sheet's result is dropped because there is nothing left to apply: each toggle was sent
    // on when its row was pressed.
    co_await std::move(sheet);
}

} // namespace lectorio

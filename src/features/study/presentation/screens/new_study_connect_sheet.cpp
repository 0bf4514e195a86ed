/*
 * Lets the user tick related verses, give each a connection type and store them as links of one
 * passage. Three pieces of state work together: the list of items, a selection of pairs made of an
 * item's index and its type, and a map of cards by passage key. Handlers change the list or the
 * selection and then call present, which brings the widgets in line. Indexes move when an item is
 * put in front, so callbacks and coroutines hold keys and look the index up when they need it. The
 * commit works on copies, so it can finish after the sheet is gone.
 */
#include "features/study/presentation/screens/new_study_connect_sheet.h"

#include "services/study/bible_study_store.h"
#include "features/study/presentation/screens/connect_type_picker.h"
#include "features/study/presentation/screens/new_note_passage_picker.h"
#include "features/study/presentation/screens/new_study_connect_card.h"
#include "features/study/presentation/widgets/sheet_filling_panel.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace lectorio {

namespace {

constexpr double kConnectSheetShare = 0.82;
constexpr int kConnectPrimaryInset = 16;

QString connectSubtitleFor(const NewStudyConnectData &data)
{
    const qsizetype count = data.suggestions.size();
    // One suggestion gives "verse"; zero or several give "verses". The source label goes in last,
    // so text in it that looks like a place marker is not replaced by a later argument.
    return QStringLiteral("We found %1 related %2 for %3.")
            .arg(count)
            .arg(count == 1 ? QStringLiteral("verse") : QStringLiteral("verses"))
            .arg(data.sourceLabel);
}

QCoro::Task<QVariant> keepHandPickedPassage(std::shared_ptr<std::optional<PassagePick>> picked, PassagePick pick)
{
    *picked = std::move(pick);
    // A null value would tell the picker that nothing was saved, so a plain true reports success.
    // The pick itself travels through the shared slot.
    co_return QVariant(true);
}

// The picker's defaults, its save keeping the pick. Outside the coroutine:
// lambdas made inside a coroutine body are not safe with this compiler.
PassagePickerConfig handPickedPassageConfig(std::shared_ptr<std::optional<PassagePick>> picked)
{
    PassagePickerConfig config;
    config.primaryLabel = QStringLiteral("Save");
    config.translationId = QStringLiteral("kjv");
    // The callback owns a share of the slot, so the slot lives as long as either the picker or the
    // waiting coroutine needs it.
    config.save = [picked](PassagePick pick) { return keepHandPickedPassage(picked, std::move(pick)); };
    return config;
}

} // namespace

// The items are copied from the member, since the data parameter has already been moved from. The
// suggestions in _data stay as they were, and the subtitle keeps its count when passages are added
// by hand.
NewStudyConnectSheet::NewStudyConnectSheet(QPointer<BibleStudyStore> store, BibleJsonService &text, QString passageId,
                                           NewStudyConnectData data, Close close, QWidget *parent)
    : QWidget(parent), _store(std::move(store)), _text(text), _passageId(std::move(passageId)), _data(std::move(data)),
      _close(std::move(close)), _items(_data.suggestions)
{
    // The bottom margin is 16 * 2 + 52 = 84: the button's height with an inset above and below.
    // The button is not in this layout, so without the margin it would cover the end of the list.
    auto *column = paddedColumn(this, QMargins(0, 0, 0, kConnectPrimaryInset * 2 + 52), 8);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(20, 0, 12, 0);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(new KitText(QStringLiteral("Connect related verses"), {.font = kitFont(18, 700), .wrap = false}));
    _subtitle = new KitText(connectSubtitleFor(_data),
                            {.font = kitFont(13), .colour = [] { return AppColors::textSecondary(); }});
    titles->addWidget(_subtitle);
    header->addLayout(titles, 1);
    _closeButton = new RoundIconButton(QStringLiteral("close"), 22, 40, QStringLiteral("Close"), true, [this] {
        if (_close)
            _close();
    });
    header->addWidget(_closeButton, 0, Qt::AlignTop);
    column->addLayout(header);

    auto *page = new QWidget;
    auto *list = paddedColumn(page, QMargins(20, 4, 20, 12), 10);
    list->addWidget(new KitText(QStringLiteral("Connect related verses to this study \u2014 each becomes a node on its "
                                               "reference map."),
                                {.font = kitFont(13), .colour = [] { return AppColors::textSecondary(); }}));
    _topics = new KitText(QString(), {.font = kitFont(13, 600), .colour = [] { return AppColors::textSecondary(); }});
    list->addWidget(_topics);
    _addPassage = new TapSurface([this] { startDetached(_addCustomPassage(this)); });
    auto *addRow = paddedRow(_addPassage, QMargins(0, 6, 0, 6), 6);
    addRow->addWidget(new KitIcon(QStringLiteral("add"), 18, [] { return AppColors::primary(); }));
    addRow->addWidget(new KitText(QStringLiteral("Connect another passage"),
                                  {.font = kitFont(14, 600), .colour = [] { return AppColors::primary(); }, .wrap = false}));
    addRow->addStretch(1);
    list->addWidget(_addPassage);
    _cardColumn = new QVBoxLayout;
    _cardColumn->setSpacing(10);
    list->addLayout(_cardColumn);
    list->addStretch(1);
    auto *scroll = new QScrollArea;
    makePlainVerticalScroll(*scroll);
    scroll->setWidget(page);
    column->addWidget(scroll, 1);

    // Made last as a plain child and placed in resizeEvent. It must exist before present, which
    // sets its label.
    _primary = new NewNotePickerPrimaryButton([this] { startDetached(_commit(this)); }, this);
    present();
}

QString NewStudyConnectSheet::subtitle() const { return _subtitle->text(); }
// Asks isHidden rather than isVisible, because a child of a sheet not yet on screen is not visible
// even when it was never hidden.
QString NewStudyConnectSheet::topicsText() const { return _topics->isHidden() ? QString() : _topics->text(); }

// Identifies a passage by book name, chapter and verse range, so two items with the same range
// count as one. The same form of key is compared with linkedTargetKeys in _addCard, and the two
// must stay alike.
QString NewStudyConnectSheet::_cardKey(const ResolvedXref &item)
{
    return refKey(item.bookName, item.xref.targetChapter, item.xref.targetVerseStart, item.xref.targetVerseEnd);
}

// Gives the present position or -1. The methods that take the result ignore -1, so a callback
// whose item is not found does nothing.
int NewStudyConnectSheet::indexOfKey(const QString &key) const
{
    for (int i = 0; i < _items.size(); ++i)
        if (_cardKey(_items.at(i)) == key)
            return i;
    return -1;
}

// An index without an entry in the selection is unticked; there is no separate flag for it.
std::optional<ReferenceType> NewStudyConnectSheet::typeAt(int index) const
{
    for (const auto &[entry, type] : _selection)
        if (entry == index)
            return type;
    return std::nullopt;
}

// Follows the order of the items. present makes the cards, so an item added without a call to it
// would give null here.
QList<ConnectXrefCard *> NewStudyConnectSheet::cards() const
{
    QList<ConnectXrefCard *> out;
    for (const ResolvedXref &item : _items)
        out.push_back(_cards.value(_cardKey(item)));
    return out;
}

// Removes the entry of a ticked item or adds one of the type related. Unticking drops the chosen
// type, so ticking again starts from related.
void NewStudyConnectSheet::_toggleXref(int index)
{
    if (index < 0 || index >= _items.size())
        return;
    if (typeAt(index)) {
        _selection.removeIf([index](const auto &entry) { return entry.first == index; });
    } else {
        _selection.push_back({index, ReferenceType::related});
    }
    present();
}

// Choosing a type also ticks an item that has no entry; otherwise the existing entry is changed in
// place, so an index never appears twice.
void NewStudyConnectSheet::_setType(int index, ReferenceType type)
{
    if (index < 0 || index >= _items.size())
        return;
    for (auto &entry : _selection)
        if (entry.first == index) {
            entry.second = type;
            present();
            return;
        }
    _selection.push_back({index, type});
    present();
}

// Handles three cases: a passage already listed is ticked, one already linked in the store brings
// up a message, and a new one goes to the front of the list, ticked.
void NewStudyConnectSheet::_addCard(ResolvedXref item)
{
    const QString key = _cardKey(item);
    const int existing = indexOfKey(key);
    if (existing >= 0) {
        // An item that is already ticked keeps its type; only an unticked one gets related.
        if (!typeAt(existing))
            _selection.push_back({existing, ReferenceType::related});
        present();
        return;
    }
    // A second link to a passage the study already has would only repeat it.
    if (_store && linkedTargetKeys(*_store, _passageId).contains(key)) {
        startDetached(showSnackBar(this, item.label() + QStringLiteral(" is already connected to this study.")));
        return;
    }
    _items.prepend(std::move(item));
    // Putting an item in front moves the others by one, so the selected indexes must follow: 0 and
    // 2 become 1 and 3. The new entry for 0 is added afterwards, or it would be moved as well.
    for (auto &entry : _selection)
        ++entry.first;
    _selection.push_back({0, ReferenceType::related});
    present();
}

// Brings topics, cards and button in line with the state. Cards are kept by key and only put back
// in order, so a text already loaded is not read again.
void NewStudyConnectSheet::present()
{
    QStringList names;
    if (_store)
        for (const Topic &topic : _store->getTopicsForPassage(_passageId))
            names.push_back(topic.name);
    _topics->setText(QStringLiteral("Topics carried over: ") + names.join(QStringLiteral(", ")));
    _topics->setVisible(!names.isEmpty());

    // Deletes the layout items, not the cards. The cards stay children of the page and are added
    // again below.
    while (_cardColumn->count() > 0)
        delete _cardColumn->takeAt(0);
    for (int i = 0; i < _items.size(); ++i) {
        const QString key = _cardKey(_items.at(i));
        ConnectXrefCard *card = _cards.value(key);
        if (!card) {
            // Both callbacks hold the key and not i, because a passage added later moves the
            // indexes while this card lives on.
            card = new ConnectXrefCard(
                _items.at(i), _text, [this, key] { _toggleXref(indexOfKey(key)); },
                [this, key] { startDetached(_openCardTypePicker(this, key)); });
            _cards.insert(key, card);
        }
        card->present(typeAt(i));
        _cardColumn->addWidget(card);
    }

    const qsizetype count = _selection.size();
    // With nothing ticked the button reads "Not now" and _commit only closes the sheet. It stays
    // enabled, so there is a way on without a connection.
    if (count == 0)
        _primary->present(QStringLiteral("Not now"), true, true, _committing);
    else
        _primary->present(QStringLiteral("Add %1 %2 & open study")
                                  .arg(count)
                                  .arg(count == 1 ? QStringLiteral("connection") : QStringLiteral("connections")),
                          true, true, _committing);
}

// Asks for a type and applies it to the card with this key. An unticked item opens the picker with
// related, and picking a type then ticks it.
QCoro::Task<> NewStudyConnectSheet::_openCardTypePicker(QPointer<NewStudyConnectSheet> self, QString key)
{
    const int index = self->indexOfKey(key);
    if (index < 0)
        co_return;
    const std::optional<BiblePassage> source =
            self->_store ? self->_store->getPassageById(self->_passageId) : std::nullopt;
    ConnectTypeRequest request{
        .current = self->typeAt(index).value_or(ReferenceType::related),
        .sourceLabel = self->_data.sourceLabel,
        .sourceText = source ? source->text : QString(),
        .translationId = source ? source->translationId : QStringLiteral("kjv"),
        .item = self->_items.at(index),
        .text = &self->_text,
    };
    const QPointer<QWidget> context(self.data());
    const std::optional<ReferenceType> chosen = co_await openConnectTypePicker(context, std::move(request));
    // The sheet may be gone after the wait, and no choice leaves the type as it was.
    if (!self || !chosen)
        co_return;
    // The index from before the wait may be out of date, so the key is looked up again.
    self->_setType(self->indexOfKey(key), *chosen);
}

// Opens the passage picker and turns the pick into a cross reference. The picker's result only
// says that a save took place; the range is read from the shared slot.
QCoro::Task<> NewStudyConnectSheet::_addCustomPassage(QPointer<NewStudyConnectSheet> self)
{
    auto picked = std::make_shared<std::optional<PassagePick>>();
    PassagePickerConfig config = handPickedPassageConfig(picked);
    const QPointer<QWidget> context(self.data());
    const std::optional<QVariant> result = co_await showPassagePickerSheet(context, self->_text, std::move(config));
    // All three are needed: a living sheet, a picker that ended with a result and a slot that was
    // filled.
    if (!self || !result || !*picked)
        co_return;
    const PassagePick &pick = **picked;
    CrossReference xref;
    // A hand-made reference starts at the first verse of the study's own range.
    xref.sourceVerse = self->_data.reference.verseStart;
    xref.targetBook = pick.bookId;
    xref.targetChapter = pick.chapter;
    xref.targetVerseStart = pick.firstVerse;
    xref.targetVerseEnd = pick.lastVerse;
    xref.votes = 0;
    self->_addCard(resolveCrossRefLabel(self->_text, xref));
}

// Stores a link for each ticked item and gives its passage the study's topics. Everything needed
// is copied from the sheet before the first wait, so the loop does not touch self and goes on when
// the sheet has been closed.
QCoro::Task<> NewStudyConnectSheet::_commit(QPointer<NewStudyConnectSheet> self)
{
    if (self->_committing)
        co_return;
    if (self->_selection.isEmpty()) {
        if (self->_close)
            self->_close();
        co_return;
    }
    // Set before the first wait, so a second press finds it true and returns; present then shows
    // the button as busy.
    self->_committing = true;
    self->present();
    const QPointer<BibleStudyStore> store = self->_store;
    const QString source = self->_passageId;
    QStringList topicIds;
    if (store)
        for (const Topic &topic : store->getTopicsForPassage(source))
            topicIds.push_back(topic.id);
    // The selection holds indexes, which could move during the waits, so the references themselves
    // are copied out here.
    QList<std::pair<CrossReference, ReferenceType>> entries;
    for (const auto &[index, type] : self->_selection)
        entries.push_back({self->_items.at(index).xref, type});
    const QString kjv = QStringLiteral("kjv");
    for (const auto &[xref, type] : entries) {
        if (!store)
            break;
        const QString book = xref.targetBook;
        const std::optional<QString> target =
                co_await store->ensurePassageForRange(book, xref.targetChapter, xref.targetVerseStart, xref.targetVerseEnd, kjv);
        // A passage that could not be provided is skipped and the rest still go ahead. The store
        // is tested again, as it may have been deleted during the wait.
        if (!target || !store)
            continue;
        const QString targetId = *target;
        const ReferenceType linkType = type;
        co_await store->addReference(source, targetId, linkType);
        // Topics follow the link, one at a time, with the store tested before each call.
        for (const QString &topicId : std::as_const(topicIds))
            if (store)
                co_await store->assignTopicToPassage(targetId, topicId);
    }
    // Reached also when entries were skipped or the store went away, so the sheet closes either
    // way.
    if (self && self->_close)
        self->_close();
}

void NewStudyConnectSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // In a sheet of 400 by 600 the button lies at 16, 532 with a width of 368, which leaves 16
    // pixels below it.
    _primary->setGeometry(kConnectPrimaryInset, height() - kConnectPrimaryInset - 52, width() - 2 * kConnectPrimaryInset,
                          52);
    // Keeps the button above the scrolling content, which is its sibling.
    _primary->raise();
}

// Opens the sheet with the data given or loads it first. Without data, or when the context is
// deleted meanwhile, it ends without showing anything.
QCoro::Task<> showNewStudyConnectSheet(QPointer<QWidget> context, QString passageId, QPointer<BibleStudyStore> store,
                                       BibleJsonService &text, std::optional<NewStudyConnectData> data)
{
    if (!data)
        data = co_await loadNewStudyConnectData(store, text, passageId);
    if (!data || !context)
        co_return;
    ModalSheetOptions options;
    options.background = AppColors::background();
    options.topRadius = 16;
    options.maxHeightFraction = kConnectSheetShare;
    // The builder captures the text service by reference and the rest by value, so the service has
    // to outlive the sheet.
    std::function<QWidget *(ModalSheet &)> build = [store, &text, passageId,
                                                    data = *data](ModalSheet &sheet) -> QWidget * {
        // The close callback can run at the end of a commit, after the modal sheet is gone; the
        // guarded pointer makes it do nothing then.
        const QPointer<ModalSheet> sheetRef(&sheet);
        auto *panel = new SheetFillingPanel;
        auto *layout = flushColumn(panel);
        layout->addWidget(new NewStudyConnectSheet(store, text, passageId, data, [sheetRef] {
            if (sheetRef)
                sheetRef->close();
        }));
        return panel;
    };
    co_await showModalBottomSheet(context, std::move(build), options);
}

} // namespace lectorio

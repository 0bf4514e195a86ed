/*
 * Shows a grid of nine tabs and, under it, the sample cards of the chosen one. The constructor
 * fetches the fixed feature list once, and a position in that list also identifies the tab button
 * and the selection. A tap reaches select(), which stores the index, restyles the buttons and
 * calls showCards(). That builds a fresh list of cards and hands it to the animated box, swapping
 * at once the first time and through a cross-fade later. The box's current child is the only
 * record of what is shown, and cards() reads it back from there.
 */
#include "features/onboarding/presentation/widgets/tap_demo_verse_tabs.h"

#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/onboarding/application/library_showcases.h"
#include "features/onboarding/presentation/widgets/demo_hymn_preview.h"
#include "features/onboarding/presentation/widgets/reference_map_demo.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/fading_picture.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// The two times are independent: the first goes to the box for its height change, the second to
// the cross-fade of the cards.
constexpr auto kCardsResize = std::chrono::milliseconds(200);
constexpr auto kCardsFade = std::chrono::milliseconds(180);

const char kCommentaryText[] =
    "Here is the love of God displayed in its most amazing instance \u2014 that he gave his only-begotten Son to die "
    "for sinners. Here is the fountain of all good: the love of God to a fallen, lost, and perishing world. He so "
    "loved the world, of sinners and rebels, as to part with his only Son \u2014 whom he loved infinitely \u2014 that we "
    "who deserved nothing but wrath might be spared. He gave him: gave him for us, to be made sin and a curse for us; "
    "gave him to us, to be all in all to us. Observe the great design of this gift \u2014 that whosoever believeth in "
    "him should not perish, but have everlasting life. None are shut out but those who shut out themselves; "
    "whosoever will may come, and shall in no wise be cast out. The whole gospel is summed up in this verse: the love "
    "of God, the gift of the Son, and the great salvation set before all who believe.";

} // namespace

// The order of the entries is the order of the grid, so moving one moves its tab and changes its
// index. Designated initialisers must follow the field order of DemoFeature; fields left out stay
// empty, which showCards() reads as "no portrait", "no live view" or "use the label as title".
QList<DemoFeature> demoFeatures()
{
    // Decodes at run time, so it also accepts the named constant above, which QStringLiteral could
    // not.
    const auto text = [](const char *utf8) { return QString::fromUtf8(utf8); };
    QList<DemoFeature> features;
    features.append({.icon = QStringLiteral("menu_book_outlined"), .label = QStringLiteral("Commentaries"),
                     .body = text(kCommentaryText), .portraitUrl = showcasePortraitUrl(QStringLiteral("Matthew Henry")),
                     .title = QStringLiteral("Matthew Henry"), .source = QStringLiteral("Commentary on the Whole Bible")});
    // The entry's own fields make the first card and the two records in "more" follow it, so this
    // tab shows three. Those records are positional: title, source, text, portrait. Source and
    // text both accept a QString, so swapping them would still compile.
    features.append(
        {.icon = QStringLiteral("shield_outlined"), .label = QStringLiteral("Creeds"),
         .body = text("Q. Who is the only Redeemer of God's elect?\nA. The only Redeemer of God's elect is the Lord Jesus "
                      "Christ, who, being the eternal Son of God, became man."),
         .title = QStringLiteral("Westminster Assembly"), .source = QStringLiteral("Shorter Catechism \u00b7 Q.21"),
         .more = {{QStringLiteral("Westminster Assembly"), QStringLiteral("Confession of Faith \u00b7 8.1"),
                   text("It pleased God, in his eternal purpose, to choose and ordain the Lord Jesus, his only-begotten "
                        "Son, to be the Mediator between God and man."),
                   std::nullopt},
                  {QStringLiteral("Scots Confession"), QStringLiteral("1560 \u00b7 Ch. 8, Election"),
                   text("That same eternal God and Father, who of mere grace elected us in Christ Jesus his Son before "
                        "the foundation of the world, appointed him to be our Head, our Brother, and great Bishop of our "
                        "souls."),
                   std::nullopt}}});
    // Without a title or source the card is headed "References" and has no source value. The live
    // view is given as a factory because each showing of the tab builds its cards anew and needs a
    // new widget.
    features.append({.icon = QStringLiteral("link_rounded"), .label = QStringLiteral("References"),
                     .embedded = [] { return new ReferenceMapDemo; }});
    features.append(
        {.icon = QStringLiteral("auto_stories_outlined"), .label = QStringLiteral("Studies"),
         .body = text("In my \"Love of God\" study, John 3:16 anchors the whole arc \u2014 God's initiative (\"so loved\"), "
                      "the costly gift (\"his only begotten Son\"), and the response of faith (\"whosoever believeth\"). "
                      "Linked on the study map to Romans 5:8 and 1 John 4:9."),
         .title = QStringLiteral("The Love of God"), .source = QStringLiteral("Study note \u00b7 John 3")});
    features.append({.icon = QStringLiteral("music_note_outlined"), .label = QStringLiteral("Hymns"),
                     .embedded = [] { return new DemoHymnPreview; }, .title = QStringLiteral("William B. Tappan"),
                     .source = QStringLiteral("'Tis Midnight \u00b7 1822")});
    features.append(
        {.icon = QStringLiteral("mail_outlined"), .label = QStringLiteral("Letters"),
         .body = text("God so loved the world that he gave his Son \u2014 this is the foundation of all true holiness. It "
                      "is the very ground on which a sinner stands."),
         .title = QStringLiteral("George Whitefield"), .source = QStringLiteral("The Method of Grace"),
         .more = {{QStringLiteral("John Wesley"), QStringLiteral("Letter to a Friend, 1738"),
                   text("Here is the whole gospel in a word: God so loved the world \u2014 not a few, but the world \u2014 "
                        "that he gave his Son. Free grace, free for all, is the very heart of it."),
                   std::nullopt},
                  {QStringLiteral("John Newton"), QStringLiteral("Letter XI"),
                   text("What boundless love is here, that God should give his only Son for sinners such as we! Let "
                        "this verse be your daily wonder and your sure ground of hope."),
                   std::nullopt}}});
    features.append({.icon = QStringLiteral("balance_outlined"), .label = QStringLiteral("Analyze"),
                     .embedded = [] { return new TapDemoWeightsBody; },
                     .source = QStringLiteral("AI reading \u00b7 senses of Scripture")});
    // The count is plain text and isn't derived from the chips of the topics body, so a change to
    // one has to be made in the other by hand.
    features.append({.icon = QStringLiteral("sell_outlined"), .label = QStringLiteral("Topics"),
                     .embedded = [] { return new TapDemoTopicsBody; },
                     .source = QStringLiteral("4 topics on this verse")});
    features.append(
        {.icon = QStringLiteral("sticky_note_2_outlined"), .label = QStringLiteral("Notes"),
         .body = text("\"Only Son\" (monogen\u0113s) speaks to the uniqueness of Christ's sonship \u2014 worth comparing "
                      "with John 1:14, \"glory as of the only Son from the Father\"."),
         .title = QStringLiteral("Your note"), .source = QStringLiteral("Saved to this verse")});
    return features;
}

// The decoration is passed as a function, so the theme colours are read when it is called and not
// frozen here.
TapDemoVerseTabs::TapDemoVerseTabs(QWidget *parent)
    : QWidget(parent), _features(demoFeatures()), _grid(new DecoratedBox([] {
          BoxDecoration decoration;
          decoration.color = withAlpha(AppColors::surfaceLight(), 0.5);
          decoration.borderColor = AppColors::border();
          decoration.radii = CornerRadii::all(12);
          return decoration;
      })),
      _box(new AnimatedHeightBox(kCardsResize))
{
    setObjectName(QStringLiteral("TapDemoVerseTabs"));
    auto *cells = new QGridLayout(_grid);
    cells->setContentsMargins(4, 4, 4, 4);
    cells->setSpacing(4);
    // Equal stretch shares the spare width evenly, so a long label doesn't claim it for its own
    // column.
    for (int column = 0; column < 3; ++column)
        cells->setColumnStretch(column, 1);
    auto *layout = flushColumn(this, 12);
    layout->addWidget(_grid);
    layout->addWidget(_box);
    // Buttons are appended in feature order, which keeps _tabs[i] and _features[i] in step. Index
    // 5, "Letters", goes to row 5 / 3 = 1 and column 5 % 3 = 2. The callback captures i by value,
    // since the loop variable is gone by the time of a tap.
    for (int i = 0; i < _features.size(); ++i) {
        auto *tab = makeSheetTabButton(_features[i].label, i == _selected, [this, i] { select(i); });
        tab->setObjectName(QStringLiteral("TapDemoTab:") + _features[i].label);
        _tabs.append(tab);
        cells->addWidget(tab, i / 3, i % 3);
    }
    // Comes last because it needs the features and the box; the box is still empty, so these cards
    // appear without a fade.
    showCards();
}

void TapDemoVerseTabs::select(int index)
{
    // Tapping the current tab would otherwise rebuild and fade identical cards. The range check
    // makes -1 or 9 a no-op before the index is used on the list.
    if (index == _selected || index < 0 || index >= _features.size())
        return;
    // Must be set before the two steps below, as both read it.
    _selected = index;
    // The tabs stay: a second tap or the keyboard's focus lands on the tab it was aimed at.
    for (qsizetype i = 0; i < _tabs.size(); ++i)
        _tabs[i]->setSelected(i == _selected);
    showCards();
}

// Looks only at direct children of the box's current child, so a live view inside a card is passed
// over, and the cast drops the layout object. The order is that of construction, because
// showCards() creates each card with the list as its parent. With no child in the box the result
// is empty.
QList<TapDemoSourceCard *> TapDemoVerseTabs::cards() const
{
    QList<TapDemoSourceCard *> found;
    if (QWidget *shown = _box->child())
        for (QObject *child : shown->children())
            if (auto *card = qobject_cast<TapDemoSourceCard *>(child))
                found.append(card);
    return found;
}

void TapDemoVerseTabs::showCards()
{
    const DemoFeature &feature = _features[_selected];
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("source-") + QString::number(_selected));
    // The first card is assembled from the feature's own fields, with its label as title when none
    // is set: "Topics" for the topics tab.
    auto *column = flushColumn(list, 8);
    const DemoSourceRecord first{feature.title.value_or(feature.label), feature.source, feature.body,
                                 feature.portraitUrl};
    // An empty std::function tests false and would throw if called, so tabs without a live view
    // pass null and the card shows the record's text.
    column->addWidget(new TapDemoSourceCard(feature.icon, first, feature.embedded ? feature.embedded() : nullptr, list));
    // Further cards share the tab's icon and are text only.
    for (const DemoSourceRecord &record : feature.more)
        column->addWidget(new TapDemoSourceCard(feature.icon, record, nullptr, list));
    // The first build shows at once; a tab change cross-fades.
    if (!_box->child())
        _box->setChild(list);
    else
        FadingPicture::crossFade(_box, kCardsFade, [this, list] { _box->setChild(list); });
}

} // namespace lectorio

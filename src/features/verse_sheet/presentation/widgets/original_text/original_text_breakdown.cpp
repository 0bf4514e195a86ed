/*
 * Builds the breakdown of one original-language word as a card: surface form, transliteration,
 * gloss, parsing, a note for untagged text, and the lexicon entries. The constructor settles on
 * one of three states, a hint without a token, a loading ring while the entries are awaited, or
 * the full card, and helpers supply the optional parts by returning null or nothing when there is
 * none to show. The lexicon card keeps the entry list, so switching the source swaps one entry
 * widget and leaves the rest of the breakdown standing.
 */
#include "features/verse_sheet/presentation/widgets/original_text/original_text_breakdown.h"

#include "features/lexicon_text/application/corpus_gloss.h"
#include "features/reader_core/application/original_text/word_parse.h"
#include "features/lexicon_text/presentation/widgets/lexicon_definition.h"
#include "features/verse_sheet/presentation/widgets/lexicon/lexicon_divider_row.h"
#include "features/lexicon_text/presentation/widgets/lexicon_rich_text.h"
#include "features/lexicon_text/presentation/widgets/lexicon_source_pills.h"
#include "features/lexicon_text/presentation/widgets/lexicon_speak_button.h"
#include "features/lexicon_text/presentation/widgets/corpus_gloss_text.h"
#include "features/verse_sheet/presentation/widgets/original_text/original_text_parts.h"
#include "services/lexicon/lexical_gender_lookup.h"
#include "services/lexicon/morphology_decoder.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {
namespace {

constexpr double kBoxRadius = 10;

// Changes only the size of a copy of the script's font. Pixel sizes are whole numbers, so a
// fraction is cut off: 20.7 would give 20.
QFont scriptAt(const OriginalTextScriptStyle &script, double size)
{
    QFont font = script.font;
    font.setPixelSize(int(size));
    return font;
}

// A missing text and an empty one are treated alike, so neither leaves a blank line in the entry.
bool present(const std::optional<QString> &text) { return text && !text->isEmpty(); }

// Tells apart two reasons for having no token: a tapped English word with no original behind it,
// which is quoted in the text, and nothing tapped yet.
QWidget *breakdownHint(const OriginalTextBreakdownInputs &inputs)
{
    auto *card = new OriginalTextCard(false);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new KitIcon(inputs.noOriginal ? QStringLiteral("info") : QStringLiteral("touch_app"), 18,
                               &AppColors::textMuted),
                   0, Qt::AlignTop);
    const QString text = inputs.noOriginal
                             ? QStringLiteral("No original-language word behind “") + inputs.englishWord.value_or(QString())
                                   + QStringLiteral("” — a supplied word, an article, or a seam between verses.")
                             : QStringLiteral("Tap a word above to see its breakdown.");
    row->addWidget(new KitText(text, {.font = kitFont(14), .colour = &AppColors::textSecondary}), 1);
    card->column()->addLayout(row);
    return card;
}

// The parse line, or none while the lexicon must first tell the gender.
QWidget *parseLines(const AlignedOriginalToken &token, const OriginalTextEntries *entries)
{
    const ParsedMorphology parsed = MorphologyDecoder::decode(token.morph);
    // A code that decodes to no known part of speech gets no parse line at all.
    if (parsed.pos == MorphPos::other)
        return nullptr;
    WordParse parse{.parsed = parsed, .form = token.surface, .code = token.morph};
    // Either there is no entries object, or it has no list yet. An empty list counts as loaded:
    // the lookup is over and found nothing.
    const bool loading = !entries || !entries->entries;
    // A parse that can do without the lexicon is shown at once; one that needs it is held back
    // rather than shown incomplete.
    if (loading && parse.needsLexicon())
        return nullptr;
    // An empty list stands in for missing entries, which is possible here only when the parse does
    // not need them.
    parse = parse.withLexicalGender(LexicalGenderLookup::fromEntries(entries && entries->entries ? *entries->entries
                                                                                                 : QList<LexiconEntryRecord>()));
    auto *lines = new QWidget;
    auto *column = paddedColumn(lines, QMargins(0, 8, 0, 0), 2);
    auto *line = new KitText(parse.line(), {.font = kitFont(13), .colour = &AppColors::textSecondary});
    line->setObjectName(QStringLiteral("OriginalTextParseLine"));
    // Keeps the raw morphology code within reach, beside the form it belongs to.
    line->setToolTip(token.surface + QStringLiteral(" · ") + token.morph);
    column->addWidget(line);
    if (const std::optional<QString> note = parse.genderNote())
        column->addWidget(new KitText(*note, {.font = kitFont(12), .colour = &AppColors::textMuted}));
    return lines;
}

// Where the text behind the word carries no tags, what the breakdown rests on.
std::optional<QString> untaggedNote(const AlignedOriginalToken &token, const std::optional<QString> &englishWord)
{
    // Checked first, because such a token does have a Strong's number and would miss the test
    // below. The number is shown without its padding: "G0026" reads G26. Both values go into one
    // arg call, so a "%1" inside the English word would not be replaced.
    if (token.fromEnglish)
        return QStringLiteral("%1, the KJV's Strong's number for \u201C%2\u201D, in its dictionary form. The Greek text "
                              "on this device is not tagged word by word, so it cannot say which word above it is, "
                              "nor parse it.")
            .arg(token.strong.left(1) + QString::number(token.strong.mid(1).toInt()), englishWord.value_or(QString()));
    // Both must be empty: a token with a number or a morphology code gets no note.
    if (token.strong.isEmpty() && token.morph.isEmpty())
        return QStringLiteral("The Greek text on this device is not tagged, so this word is not linked to the English "
                              "and has no lemma or parsing here.");
    return std::nullopt;
}

// Until the word's entries are here: a breakdown built before them is replaced
// when they come, and a press on its controls would go with it.
bool entriesOnTheirWay(const OriginalTextBreakdownInputs &inputs)
{
    // True only for a word with a Strong's number whose entries object exists but has no list yet.
    // Without an entries object there is nothing to wait for, and the breakdown is built without a
    // lexicon card.
    return inputs.token && !inputs.token->strong.isEmpty() && inputs.entries && !inputs.entries->entries;
}

QWidget *loadingCard()
{
    auto *card = new OriginalTextCard(true);
    card->setObjectName(QStringLiteral("OriginalTextBreakdownLoading"));
    card->column()->addWidget(new LoadingRing(nullptr, 20, 2), 0, Qt::AlignHCenter);
    return card;
}

} // namespace

OriginalTextBreakdown::OriginalTextBreakdown(const OriginalTextBreakdownInputs &inputs, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OriginalTextBreakdown"));
    auto *outer = flushColumn(this);
    // The early returns keep the rest simple: below them a token is certain, and any entries
    // object given for a numbered word has its list.
    if (!inputs.token) {
        outer->addWidget(breakdownHint(inputs));
        return;
    }
    if (entriesOnTheirWay(inputs)) {
        outer->addWidget(loadingCard());
        return;
    }
    const AlignedOriginalToken &token = *inputs.token;
    auto *card = new OriginalTextCard(true);
    outer->addWidget(card);
    QVBoxLayout *column = card->column();
    auto *head = new QHBoxLayout;
    head->setSpacing(6);
    // The script's own line height goes with its font.
    auto *surface = new KitText(token.surface, {.font = scriptAt(inputs.script, 26), .lineHeight = inputs.script.lineHeight});
    surface->setObjectName(QStringLiteral("OriginalTextSurface"));
    head->addWidget(surface, 1, Qt::AlignVCenter);
    // An empty transliteration is passed on as none, so the button can tell that there is nothing
    // to use.
    head->addWidget(new LexiconSpeakButton(token.surface, token.translit.isEmpty() ? std::nullopt
                                                                                   : std::optional(token.translit)),
                    0, Qt::AlignVCenter);
    column->addLayout(head);
    if (!token.translit.isEmpty())
        column->addWidget(new KitText(token.translit, {.font = [] {
                                                           QFont font = kitFont(13);
                                                           font.setItalic(true);
                                                           return font;
                                                       }(),
                                                       .colour = &AppColors::textMuted}));
    // Tested before the gloss is shown, so that a gloss marking an untranslated word becomes a
    // sentence instead of being printed. Otherwise the token's gloss is used, then the tapped
    // English word if that is empty; with neither, the line and its spacing are left out.
    if (CorpusGloss::isUntranslated(token.gloss)) {
        column->addSpacing(8);
        QFont italic = kitFont(15);
        italic.setItalic(true);
        column->addWidget(new KitText(QStringLiteral("→ not rendered in English"),
                                      {.font = italic, .colour = &AppColors::textMuted}));
    } else if (const QString gloss = token.gloss.isEmpty() ? inputs.englishWord.value_or(QString()) : token.gloss;
               !gloss.isEmpty()) {
        column->addSpacing(8);
        column->addWidget(new CorpusGlossText(gloss, {.font = kitFont(15)}, QStringLiteral("→ ")));
    }
    if (QWidget *parse = parseLines(token, inputs.entries))
        column->addWidget(parse);
    if (const std::optional<QString> note = untaggedNote(token, inputs.englishWord)) {
        column->addSpacing(4);
        auto *text = new KitText(*note, {.font = kitFont(12.5), .colour = &AppColors::textMuted});
        text->setObjectName(QStringLiteral("OriginalTextUntaggedNote"));
        column->addWidget(text);
    }
    // A word without a Strong's number has nothing to look up, so the card needs both the number
    // and the entries object.
    if (!token.strong.isEmpty() && inputs.entries) {
        column->addSpacing(4);
        _lexiconCard = new OriginalTextLexiconCard(token.strong, *inputs.entries, inputs.sourceIndex,
                                                   inputs.onSelectSource, inputs.script, inputs.router);
        column->addWidget(_lexiconCard);
    }
}

// Searches the whole widget tree, the lexicon card included. Glosses are collected in a second
// pass and so come after the plain texts, whatever their place on the card.
QStringList OriginalTextBreakdown::shownTexts() const
{
    QStringList texts;
    for (const KitText *text : findChildren<KitText *>())
        texts.append(text->text());
    for (const CorpusGlossText *gloss : findChildren<CorpusGlossText *>())
        texts.append(gloss->plainText());
    return texts;
}

// The list, number and script style are kept as members because showSource builds further entries
// from them after construction.
OriginalTextLexiconCard::OriginalTextLexiconCard(const QString &strong, const OriginalTextEntries &entries,
                                                 int sourceIndex, std::function<void(int)> onSelectSource,
                                                 const OriginalTextScriptStyle &script, Router *router, QWidget *parent)
    : QWidget(parent), _list(entries.entries.value_or(QList<LexiconEntryRecord>())), _strong(strong), _script(script)
{
    setObjectName(QStringLiteral("OriginalTextLexiconCard"));
    auto *column = paddedColumn(this, QMargins(0, 8, 0, 0), 0);
    column->addWidget(new LexiconDividerRow(strong, router));
    // An index out of range is pulled in: with three entries, 7 becomes 2 and −4 becomes 0. An
    // empty list has to be handled apart, since clamp is undefined when its upper bound, here −1,
    // is below the lower one; −1 then tells entryOf that there is no entry.
    const int chosen = _list.isEmpty() ? -1 : int(std::clamp<qsizetype>(sourceIndex, 0, _list.size() - 1));
    // Pills are for choosing, so they need at least two sources. A single source is named inside
    // its entry instead.
    if (_list.size() >= 2) {
        _pills = new LexiconSourcePills(_list, chosen, std::move(onSelectSource));
        column->addWidget(_pills);
        column->addSpacing(10);
    }
    // Holds the entry and its padding but has no background of its own: paintEvent draws the frame
    // from this widget's geometry.
    _box = new QWidget;
    _box->setObjectName(QStringLiteral("OriginalTextLexiconBox"));
    auto *box = paddedColumn(_box, QMargins(12, 10, 12, 10), 0);
    _entry = entryOf(chosen);
    box->addWidget(_entry);
    column->addWidget(_box);
}

void OriginalTextLexiconCard::showSource(int index)
{
    // With no entries the notice stays, and the clamp below needs at least one.
    if (_list.isEmpty())
        return;
    const int chosen = int(std::clamp<qsizetype>(index, 0, _list.size() - 1));
    // Absent when there is a single source.
    if (_pills)
        _pills->setSelected(chosen);
    QWidget *next = entryOf(chosen);
    // The cast relies on the box layout that the constructor gave _box; another kind of layout
    // there would make it invalid.
    auto *box = static_cast<QBoxLayout *>(_box->layout());
    // _entry must still point to the old widget here, as it marks the place in the layout; it is
    // reassigned only after the swap.
    replaceLayoutWidget(*box, _entry, next);
    _entry = next;
    // A widget added to a visible parent does not appear or get its place at once. Showing it and
    // activating the layout does both before this returns, which spares a frame with an empty box.
    next->show();
    box->activate();
}

// Builds a fresh widget on each call and stores nothing; the caller puts it into the layout, which
// gives it its parent. A negative index yields the notice that names the Strong's number.
QWidget *OriginalTextLexiconCard::entryOf(int index) const
{
    auto *part = new QWidget;
    auto *box = flushColumn(part, 2);
    const KitTextStyle body{.font = kitFont(13.5), .colour = &AppColors::textSecondary, .lineHeight = 1.45};
    if (index < 0) {
        box->addWidget(new KitText(QStringLiteral("No lexicon entry for ") + _strong + QStringLiteral(" on this device."),
                                   body));
        return part;
    }
    const LexiconEntryRecord &entry = _list.at(index);
    // Stands in for the pills, which a single source does not get.
    if (_list.size() == 1)
        box->addWidget(new KitText(entry.sourceLabel, {.font = kitFont(11, 700, 0.4), .colour = &AppColors::textMuted}));
    if (present(entry.lemma))
        box->addWidget(new KitText(*entry.lemma, {.font = scriptAt(_script, 20), .lineHeight = _script.lineHeight}));
    if (present(entry.transliteration)) {
        KitTextStyle italic = body;
        italic.font.setItalic(true);
        box->addWidget(new KitText(*entry.transliteration, italic));
    }
    if (present(entry.definition)) {
        box->addSpacing(6);
        box->addWidget(new LexiconDefinition(*entry.definition, body));
    }
    return part;
}

void OriginalTextLexiconCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    QPainterPath box;
    // _box is a direct child, so its geometry is already in this widget's coordinates, and
    // children paint over their parent, which puts the entry on top. The half-pixel inset centres
    // the 1 px border on whole pixels: an edge at 0 is stroked from 0 to 1 and stays sharp and
    // inside the box.
    box.addRoundedRect(QRectF(_box->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), kBoxRadius, kBoxRadius);
    // Filled before the border is drawn, or the fill would cover the border's inner half.
    painter.fillPath(box, AppColors::surfaceLight());
    painter.setPen(QPen(AppColors::borderLight(), 1));
    painter.drawPath(box);
}

} // namespace lectorio

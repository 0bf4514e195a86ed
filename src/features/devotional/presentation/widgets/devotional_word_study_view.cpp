/*
 * Loads a verse with its word alignment, then lets the reader choose a word and shows the study
 * result for it. The constructor draws the loading state and starts _load, which hands its outcome
 * to _showData; that makes the chips and opens the first studiable one. Each choice goes through
 * _openWord, which starts a wait that ends in _showResult. These steps change the fields and then
 * call _rebuild, which makes the whole content anew from them, so no widget is updated in place.
 */
#include "features/devotional/presentation/widgets/devotional_word_study_view.h"

#include "features/lexicon_text/presentation/widgets/word_renderings_graph.h"
#include "features/devotional/application/devotional_common_strongs.h"
#include "features/devotional/presentation/widgets/devotional_lexeme_sheet.h"
#include "services/bible/bible_json_service.h"
#include "services/word_study/word_study_service.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "shared/widgets/layout/discard_later.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr double kWordChipSize = 17;
constexpr double kWordChipLineHeight = 1.55;
constexpr int kWordResultSpinnerHeight = 220;

QFont wordChipFont(int weight)
{
    return kitFont(kWordChipSize, weight);
}

// One word and its space: plain, studiable (primary, bold, underlined) or chosen.
class WordChipSurface final : public TapSurface {
public:
    WordChipSurface(DevotionalWordChip chip, bool selected, std::function<void()> onTap)
        : TapSurface(std::move(onTap)), _chip(std::move(chip)), _selected(selected)
    {
        setObjectName(QStringLiteral("DevotionalWordChip"));
        // The word is painted by hand, so a screen reader learns it from the accessible name.
        setAccessibleName(_chip.word);
        if (_chip.studiable())
            setCursor(Qt::PointingHandCursor);
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        // The trailing space is part of the chip's width, which is why the chips can be laid out
        // with no gap between them. Bolder text is wider, so the measuring weight must be the one
        // used for painting. The height is 17 × 1.55 = 26.35, rounded up to 27.
        const QFontMetricsF metrics(wordChipFont(weight()));
        return {int(std::ceil(metrics.horizontalAdvance(_chip.word + u' '))),
                int(std::ceil(kWordChipSize * kWordChipLineHeight))};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QFont font = wordChipFont(weight());
        const QFontMetricsF metrics(font);
        const double wordWidth = metrics.horizontalAdvance(_chip.word);
        if (_selected) {
            QColor fill = AppColors::primary();
            fill.setAlphaF(0.22);
            QPainterPath path;
            // The fill reaches 3 past the end of the word, into the chip's own space, while the
            // underline stops at the word.
            path.addRoundedRect(QRectF(-1, 2, wordWidth + 4, height() - 4), 4, 4);
            painter.fillPath(path, fill);
        }
        painter.setFont(font);
        // Centres the span from ascent to descent in the chip: with a height of 27, an ascent of
        // 16 and a descent of 4 the baseline is at 19.5.
        const double baseline = (height() + metrics.ascent() - metrics.descent()) / 2;
        painter.setPen(_chip.studiable() ? AppColors::primary() : AppColors::text());
        painter.drawText(QPointF(0, baseline), _chip.word);
        if (_chip.studiable()) {
            QColor line = AppColors::primary();
            line.setAlphaF(0.5);
            painter.setPen(QPen(line, 1.2));
            const double y = baseline + metrics.underlinePos() + 1;
            painter.drawLine(QPointF(0, y), QPointF(wordWidth, y));
        }
    }

private:
    // The chosen state is tested first, because a chosen chip is studiable as well and would
    // otherwise get 700.
    [[nodiscard]] int weight() const { return _selected ? 800 : _chip.studiable() ? 700 : 400; }

    DevotionalWordChip _chip;
    bool _selected;
};

// Runs of whitespace count as one break and empty parts are skipped, so a blank text gives no
// pieces at all.
QStringList wordStudyPieces(const QString &text)
{
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    return text.split(whitespace, Qt::SkipEmptyParts);
}

} // namespace

bool DevotionalWordChip::studiable() const
{
    return isStudiableStrongs(strong);
}

QList<DevotionalWordChip> DevotionalWordStudyView::chipsOf(const DevotionalWordStudyData &data)
{
    QList<DevotionalWordChip> chips;
    QHash<QString, int> counts;
    for (const QString &piece : wordStudyPieces(data.text)) {
        const QString normal = WordStudyService::normalizeWord(piece);
        // A piece that normalises to nothing is still shown, but it gets no number and does not
        // count as an occurrence, which would shift the keys of later words.
        if (normal.isEmpty()) {
            chips.push_back({.word = piece});
            continue;
        }
        // Occurrences are counted from 0 per normalised form. Two pieces that both normalise to
        // "the" look up "the|0" and then "the|1".
        const int occurrence = counts[normal]++;
        // The chip keeps the word as written; the normalised form serves the lookup alone. A key
        // that is not in the map gives an empty number.
        chips.push_back({.word = piece,
                         .occurrence = occurrence,
                         .strong = data.words.value(normal + u'|' + QString::number(occurrence))});
    }
    return chips;
}

// The translation is read from the _services member, as the parameter has been moved from, so
// _services must stay declared before _translationId. It is read once: the view keeps this
// translation for the verse and for later lookups.
DevotionalWordStudyView::DevotionalWordStudyView(DevotionalScriptureServices services, QString bookId, int chapter,
                                                 int verse, QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _bookId(std::move(bookId)), _chapter(chapter), _verse(verse),
      _translationId(_services.translationId())
{
    setObjectName(QStringLiteral("DevotionalWordStudyView"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // _rebuild adds to the layout made just above, so it cannot run earlier. Drawing the loading
    // state before _load starts also means the outcome finds something to replace.
    _rebuild();
    startDetached(_load(QPointer<DevotionalWordStudyView>(this)));
}

DevotionalWordStudyView::~DevotionalWordStudyView() = default;

QCoro::Task<> DevotionalWordStudyView::_load(QPointer<DevotionalWordStudyView> self)
{
    // Everything needed from the view is copied before the first co_await, since the view may be
    // destroyed during any wait. After that, self is touched again only once it has been checked.
    const QString book = self->_bookId;
    const int chapter = self->_chapter;
    const int verse = self->_verse;
    const QString translation = self->_translationId;
    BibleJsonService &bible = *self->_services.listening.text;
    std::optional<DevotionalWordStudyData> data;
    try {
        const QString text = co_await bible.getVerse(book, chapter, verse, translation);
        const QString cleaned = WordStudyService::cleanDisplayText(text).trimmed();
        VerseAlignmentMap words;
        // Without any text there is nothing to align; the empty text then leads to the unavailable
        // state.
        if (!cleaned.isEmpty())
            words = co_await WordStudyService::instance().alignVerseTokens(book, chapter, translation, verse);
        data = DevotionalWordStudyData{.text = cleaned, .words = words};
    } catch (const std::exception &) {
        // A failure in either read ends here, so a verse whose alignment throws is also reported
        // as unavailable.
        data.reset();
    }
    if (self)
        self->_showData(data);
}

void DevotionalWordStudyView::_showData(const std::optional<DevotionalWordStudyData> &data)
{
    _data = data;
    // No data and data with an empty text end in the same state.
    _state = data && !data->text.isEmpty() ? QStringLiteral("verse") : QStringLiteral("unavailable");
    _chips = data ? chipsOf(*data) : QList<DevotionalWordChip>();
    // Needs the chips to be in place. When a word is opened here _openWord has already rebuilt the
    // content; the call below covers the verse in which nothing was chosen.
    _autoSelectFirst();
    _rebuild();
}

void DevotionalWordStudyView::_autoSelectFirst()
{
    // A choice already made is left alone, and without aligned words there is nothing to choose.
    if (!_selectedKey.isEmpty() || !_data || _data->words.isEmpty())
        return;
    for (const DevotionalWordChip &chip : std::as_const(_chips))
        if (chip.studiable()) {
            // _openWord rebuilds the widgets but leaves _chips as it is, so the chip referred to
            // here stays valid during the call.
            _openWord(chip.word, chip.occurrence);
            return;
        }
}

// Choosing the same word again is not filtered out: it starts a new lookup and shows the spinner
// again.
void DevotionalWordStudyView::_openWord(const QString &word, int occurrence)
{
    WordLookup lookup =
        WordStudyService::instance().lookupWord(_bookId, _chapter, word, occurrence, _translationId, _verse);
    // Must be put together exactly like DevotionalWordChip::selectionKey(), or no chip would be
    // drawn as chosen.
    _selectedKey = word + u'|' + QString::number(occurrence);
    // Cleared before the wait starts, so that a result delivered without delay is not wiped out
    // afterwards. An empty result next to a set key is what makes _rebuild draw the spinner.
    _result.reset();
    _shownWord.clear();
    // Marks this choice as the latest. If word A is opened as 1 and word B as 2, A's late result
    // still carries 1 and is dropped.
    const int generation = ++_generation;
    startDetached(_awaitSelected(QPointer<DevotionalWordStudyView>(this), lookup.enriched, generation));
    _rebuild();
}

QCoro::Task<> DevotionalWordStudyView::_awaitSelected(QPointer<DevotionalWordStudyView> self,
                                                      SharedTask<WordStudyResult> result, int generation)
{
    try {
        const WordStudyResult found = co_await result.get();
        // A later choice replaced this one.
        if (self && self->_generation == generation)
            self->_showResult(found);
    } catch (const std::exception &) {
        // The spinner stays until another word is chosen.
    }
}

void DevotionalWordStudyView::_showResult(const WordStudyResult &result)
{
    _result = result;
    // Taken from the result and not from the choice, so it stays empty until there is something to
    // show.
    _shownWord = result.word;
    _rebuild();
}

QString DevotionalWordStudyView::hintText() const
{
    // An empty hint makes _rebuild leave out the line, since a verse without aligned words has
    // nothing to tap.
    if (!_data || _data->words.isEmpty())
        return {};
    return _services.familiarity() == ScriptureFamiliarity::beginner ? kBeginnerHint : kHint;
}

// Finds a chip by the property _rebuild sets on it. While the view is hidden its chips are not
// visible either, so the answer is null. The pointer is good until the next _rebuild, which
// replaces the chips.
TapSurface *DevotionalWordStudyView::chipSurface(const QString &selectionKey) const
{
    for (TapSurface *chip : findChildren<TapSurface *>(QStringLiteral("DevotionalWordChip")))
        if (chip->property("selectionKey").toString() == selectionKey && chip->isTappable() && chip->isVisible())
            return chip;
    return nullptr;
}

// The old content is handed over for removal first, and each branch below then sets _content to
// its replacement.
void DevotionalWordStudyView::_rebuild()
{
    discardWidgetLater(_content);
    // The cast relies on the constructor having installed a QVBoxLayout.
    auto *outer = static_cast<QVBoxLayout *>(layout());
    if (_state == QLatin1String("loading")) {
        _content = new LoadingRing;
        outer->addWidget(_content, 1, Qt::AlignCenter);
        return;
    }
    if (_state == QLatin1String("unavailable")) {
        _content = new KitText(QStringLiteral("Verse unavailable."),
                               {.font = kitFont(14), .colour = &AppColors::textMuted,
                                .alignment = Qt::AlignCenter});
        _content->setObjectName(QStringLiteral("DevotionalWordStudyUnavailable"));
        outer->addWidget(_content, 1);
        return;
    }
    auto *scroll = new QScrollArea;
    makePlainVerticalScroll(*scroll);
    // This hides the bar but does not stop scrolling by wheel.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget;
    auto *column = flushColumn(body, 0);
    if (const QString hint = hintText(); !hint.isEmpty()) {
        auto *line = new KitText(hint, {.font = kitFont(12), .colour = &AppColors::textMuted});
        line->setObjectName(QStringLiteral("DevotionalWordStudyHint"));
        column->addWidget(line);
        column->addSpacing(14);
    }
    auto *words = new QWidget;
    auto *wrap = new WrapLayout(0, 0, Qt::AlignLeft, words);
    for (const DevotionalWordChip &chip : std::as_const(_chips)) {
        const bool studiable = chip.studiable();
        // Compared by word and occurrence together, so choosing the first "the" ("the|0") does not
        // mark the second ("the|1").
        const bool selected = studiable && chip.selectionKey() == _selectedKey;
        std::function<void()> tap;
        // A plain word keeps an empty callback. The word and occurrence are captured by value,
        // because the callback outlives the loop's reference to the chip.
        if (studiable)
            tap = [this, word = chip.word, occurrence = chip.occurrence] {
                // The chips are rebuilt by the choice: it waits for the tap to return.
                deferCall(this, [this, word, occurrence] { _openWord(word, occurrence); });
            };
        auto *surface = new WordChipSurface(chip, selected, std::move(tap));
        surface->setProperty("selectionKey", chip.selectionKey());
        wrap->addWidget(surface);
    }
    column->addWidget(words);
    // Three cases: nothing chosen draws nothing below the verse, a choice without a result draws
    // the spinner, and a choice with one draws the heading.
    if (!_selectedKey.isEmpty()) {
        column->addSpacing(18);
        if (!_result) {
            auto *block = new QWidget;
            block->setFixedHeight(kWordResultSpinnerHeight);
            auto *spin = new QVBoxLayout(block);
            spin->addWidget(new LoadingRing, 0, Qt::AlignCenter);
            column->addWidget(block);
        } else {
            column->addWidget(new DevotionalLexiconHeader(*_result));
            if (_services.familiarity() != ScriptureFamiliarity::beginner) {
                column->addSpacing(16);
                WordRenderingsGraph *graph = WordRenderingsGraph::fromWordStudy(*_result, _services.router());
                graph->setObjectName(QStringLiteral("DevotionalWordStudyRenderings"));
                column->addWidget(graph);
            }
        }
    }
    // Takes up the spare height, so that a short verse stays at the top.
    column->addStretch(1);
    // Comes last because QScrollArea wants the widget's layout in place before the widget is
    // handed over; it then owns the body.
    scroll->setWidget(body);
    _content = scroll;
    outer->addWidget(_content, 1);
}

} // namespace lectorio

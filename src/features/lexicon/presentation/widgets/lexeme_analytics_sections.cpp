/*
 * Assembles four chart sections of a word's page: use by author, comparison with other words,
 * parsing, and neighbouring words. Each constructor registers the data it depends on with follow()
 * and followViewState(), and make() builds a card from the values current at that moment, or
 * returns null when there is nothing worth showing. A card pairs a chart with a table factory, and
 * apart from the parsing card and the empty comparison, a reading panel sits below the chart. Taps
 * change the shared view state or push a new page.
 */
#include "features/lexicon/presentation/widgets/lexeme_analytics_sections.h"

#include "features/lexicon/application/lexeme_insight_digests.h"
#include "features/lexeme_analysis/application/lexeme_insight_service.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/application/lexicon_view_state.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_author_share_card.h"
#include "features/lexicon/presentation/widgets/lexeme_chart_tables.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_collocation_view.h"
#include "features/lexicon/presentation/widgets/lexeme_comparison_card.h"
#include "features/lexicon/presentation/widgets/lexeme_comparison_empty.h"
#include "features/lexicon/presentation/widgets/lexeme_insight_panels.h"
#include "features/lexicon/presentation/widgets/lexeme_page_card.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_parsing_matrix_card.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_parsing_matrix_forms.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

// Returns a callback that opens a word's page, so "G26" goes to "/lexicon/G26". The router is held
// through a QPointer because the callback can outlive it; a tap after the router is gone does
// nothing.
std::function<void(const QString &)> lexemeOpener(Router *router)
{
    QPointer<Router> to = router;
    return [to](const QString &strong) {
        if (to)
            to->push(QStringLiteral("/lexicon/") + strong);
    };
}

// The chart over its reading: the chart first, the panel of the chart kind below it.
QWidget *chartAboveReading(QWidget *chart, QWidget *reading)
{
    auto *content = new QWidget;
    auto *column = flushColumn(content, 0);
    column->addWidget(chart);
    // The reading is optional, and without it the chart stands alone. That happens in the author
    // section when no number is selected.
    if (reading)
        column->addWidget(reading);
    return content;
}

// The digest is passed on as a function, so the rows can be worked out when the panel asks for
// them. It must own what it reads, which is why the callers capture their values by copy.
QWidget *chartReadingPanel(const QString &chart, const QString &strong, std::function<QString()> digest,
                           const VerseActionsServices &actions)
{
    LexemeChartPanelInputs inputs = LexemeChartPanelInputs::forKind(chart, strong, std::move(digest));
    inputs.actions = actions;
    return new LexemeChartInsightPanel(std::move(inputs));
}

} // namespace

LexemeAuthorShareSection::LexemeAuthorShareSection(LexemePageServices services, QWidget *parent)
    : LexemeLiveSection(services, parent)
{
    setObjectName(QStringLiteral("LexemeAuthorShareSection"));
    follow(providers().authorShare());
    followViewState();
}

QWidget *LexemeAuthorShareSection::make()
{
    const std::optional<AuthorShare> share = lexiconSectionValue(providers().authorShare());
    // With fewer than two attested groups there is nothing to compare, since a single group would
    // hold the whole share, so the section is left out.
    if (!share || share->attested().size() < 2)
        return nullptr;
    // A copy for the lambdas below, which may run after this function has returned and its local
    // optional is gone.
    const AuthorShare value = *share;
    QWidget *reading = nullptr;
    if (const std::optional<QString> strong = providers().selectedNumber())
        reading = keptPanel(QStringLiteral("ci-share-") + *strong, [this, strong = *strong, value] {
            return chartReadingPanel(QStringLiteral("author_share"), strong, [value] { return authorShareRows(value); },
                                     _services.verseActions);
        });
    return new LexemePageCard(
        LexemePageCardInputs{QStringLiteral("Who uses it"),
                             QStringLiteral("Share of all occurrences by part of the canon, then the same groups by how "
                                            "thickly each one uses the word."),
                             providers().viewState().bookFilter().has_value(), false,
                             [value](QWidget *parent) { return makeAuthorShareTable(value, parent); }},
        chartAboveReading(new LexemeAuthorShareCard(value), reading));
}

// Follows each of the four sources that make() reads. A source read there but not followed here
// could change without the section being told.
LexemeComparisonSection::LexemeComparisonSection(LexemePageServices services, LexemeDossier dossier, QWidget *parent)
    : LexemeLiveSection(services, parent), _dossier(std::move(dossier))
{
    setObjectName(QStringLiteral("LexemeComparisonSection"));
    follow(providers().comparison());
    follow(providers().autoComparison());
    follow(providers().comparisonSuggestions());
    follow(providers().bookNames());
    followViewState();
}

QWidget *LexemeComparisonSection::make()
{
    // A missing value and an empty comparison are different cases: the first gives no section, the
    // second gives a card that invites the user to pick words.
    const std::optional<LexemeComparison> comparison = lexiconSectionValue(providers().comparison());
    if (!comparison)
        return nullptr;
    LexiconViewState &state = providers().viewState();
    QPointer<LexiconViewState> view = &state;
    const QString title = QStringLiteral("Compared");
    if (comparison->isEmpty()) {
        // Suggestions that are not available become an empty list, so the invitation still appears
        // without them.
        const QList<LexemeChip> suggestions =
            lexiconSectionValue(providers().comparisonSuggestions()).value_or(QList<LexemeChip>{});
        return new LexemePageCard(
            LexemePageCardInputs{title, QStringLiteral("Two or more words laid out across the same books, on one scale.")},
            new LexemeComparisonEmpty(_dossier.headword(), suggestions, [view](const QString &strong) {
                // The view state may be destroyed before the card, so the tap goes through a
                // QPointer and is ignored once that is null.
                if (view)
                    view->togglePinned(strong);
            }));
    }
    const QString touched = QStringLiteral(
        "Where each word sits across the canon. Distribution is what separates words that share a gloss.");
    QString subtitle = touched;
    // The sentence naming a shared English word holds just for the automatic selection. Once the
    // user has edited the comparison, the words need not share a rendering and the general text is
    // used.
    if (!state.comparisonEdited()) {
        const std::optional<LexiconAutoComparison> automatic = lexiconSectionValue(providers().autoComparison());
        if (automatic && automatic->english)
            subtitle = QStringLiteral("Your Bible renders all of these \"") + *automatic->english
                       + QStringLiteral("\". Distribution is what tells them apart.");
    }
    // The numbers in the order of the rows. The same list serves the remove callback and the key
    // of the reading panel, so a different set of words asks for a different key.
    QStringList strongs;
    for (const ComparisonRow &row : comparison->rows)
        strongs << row.strong;
    // The initialisers are positional and must follow the field order of the struct. Removing a
    // word passes the whole displayed list along with it: with G26 and G5368 shown, removing G5368
    // calls adoptComparison with both numbers and "G5368".
    LexemeComparisonInputs inputs{*comparison, lexiconSectionValue(providers().bookNames()).value_or(LexiconBookNames{}),
                                  _dossier.strong,
                                  lexemeOpener(_services.router),
                                  [view, strongs](const QString &removed) {
                                      if (view)
                                          view->adoptComparison(strongs, removed);
                                  },
                                  state.measure()};
    // Separate copy for the table factory, because the inputs are moved into the chart card below.
    const LexemeComparison value = *comparison;
    const VerseActionsServices actions = _services.verseActions;
    QWidget *reading = keptPanel(LexemeInsightService::compareKey(strongs), [strongs, actions] {
        return new LexemeCompareInsightPanel(strongs, actions);
    });
    return new LexemePageCard(
        LexemePageCardInputs{title, subtitle, false, false,
                             [value](QWidget *parent) { return makeComparisonTable(value, parent); }},
        chartAboveReading(new LexemeComparisonCard(std::move(inputs), lexiconWindowIsNarrow(this)), reading));
}

LexemeParsingSection::LexemeParsingSection(LexemePageServices services, QWidget *parent)
    : LexemeLiveSection(services, parent)
{
    setObjectName(QStringLiteral("LexemeParsingSection"));
    follow(providers().parsingMatrix());
    followViewState();
}

QWidget *LexemeParsingSection::make()
{
    // Two levels of optional: the outer one is empty when the section has no value, the inner one
    // when the value is that there is no matrix. The checks run from the outside in, so neither is
    // dereferenced while empty.
    const std::optional<std::optional<ParsingMatrix>> matrix = lexiconSectionValue(providers().parsingMatrix());
    if (!matrix || !*matrix || (*matrix)->cells.isEmpty())
        return nullptr;
    const ParsingMatrix value = **matrix;
    LexiconViewState &state = providers().viewState();
    QPointer<LexiconViewState> view = &state;
    // The selected cell is copied here and given to both the table and the chart, so the two mark
    // the same one.
    const std::optional<QString> cell = state.cellFilter();
    const auto table = [value, cell](QWidget *parent) { return makeParsingTable(value, cell, parent); };
    const bool unscoped = state.bookFilter().has_value();
    // Reader depth gets a plain list of forms, with no cells to tap. It shares the table factory
    // and the book filter flag with the full card.
    if (state.depth() == LexiconDepth::reader)
        return new LexemePageCard(
            LexemePageCardInputs{QStringLiteral("The endings this word takes"),
                                 QStringLiteral("The forms this word actually takes, most common first."), unscoped, false,
                                 table},
            new LexemeFormsList(value));
    // Built from the axes of this particular matrix, so the sentence matches the chart. The column
    // label is lower-cased because it falls in mid-sentence.
    const QString subtitle = parsingRowLabel(value.axes) + QStringLiteral(" against ")
                             + parsingColumnLabel(value.axes).toLower()
                             + QStringLiteral(", shaded by how often each parse occurs. Tap a cell to read those "
                                              "occurrences.");
    return new LexemePageCard(LexemePageCardInputs{QStringLiteral("How it is parsed"), subtitle, unscoped, false, table},
                              new LexemeParsingMatrixCard(value, cell, [view](const QString &key) {
                                  if (view)
                                      view->toggleCellFilter(key);
                              }));
}

LexemeCollocationSection::LexemeCollocationSection(LexemePageServices services, LexemeDossier dossier,
                                                   QWidget *parent)
    : LexemeLiveSection(services, parent), _dossier(std::move(dossier))
{
    setObjectName(QStringLiteral("LexemeCollocationSection"));
    follow(providers().collocation());
    followViewState();
}

QWidget *LexemeCollocationSection::make()
{
    const std::optional<CollocationField> field = lexiconSectionValue(providers().collocation());
    // An empty list of neighbours hides the section just when the total is 0 as well. With a total
    // above 0 the card is still shown.
    if (!field || (field->collocates.isEmpty() && field->total == 0))
        return nullptr;
    const CollocationField value = *field;
    // The key includes the word's number, which keeps the panels of different words apart. The
    // factory reads the number and services through this, but takes its own copy of the field for
    // the digest.
    QWidget *reading = keptPanel(QStringLiteral("ci-colloc-") + _dossier.strong, [this, value] {
        return chartReadingPanel(QStringLiteral("collocation"), _dossier.strong, [value] { return collocationRows(value); },
                                 _services.verseActions);
    });
    return new LexemePageCard(
        LexemePageCardInputs{QStringLiteral("The company it keeps"),
                             QStringLiteral("Nouns, verbs and adjectives appearing within five words of it. Larger "
                                            "means more often."),
                             providers().viewState().bookFilter().has_value(), false,
                             [value](QWidget *parent) { return makeCollocationTable(value, parent); }},
        chartAboveReading(new LexemeCollocationView(value, lexemeOpener(_services.router)), reading));
}

} // namespace lectorio

/*
 * Lists translators' notes for a chapter or a single verse, with a summary above and a key below.
 * The view orders all the notes first, then cuts the list to the row limit, and builds the key and
 * the witness line from the rows that remain, so they explain what is on show. The summary, the
 * source line and the choice to name sources come from the whole basis instead. Everything is
 * built once in the constructor, and the strings kept for the accessors are the ones handed to the
 * labels.
 */
#include "features/insights/presentation/widgets/edition_text_basis_notes_view.h"

#include "services/bible/original_text/original_text_basis.h"
#include "features/lexicon_text/presentation/widgets/lexicon_rich_text.h"
#include "features/insights/application/edition_text_basis_notes.h"
#include "shared/widgets/controls/pressable_row.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// A fixed width, so that the icons and notes of all rows start at the same place whether the
// reference is "3:5" or "3:16".
constexpr int kReferenceColumn = 38;

// Rows and key both take the icon and its colour from iconOf and inkOf, which keeps a key entry
// matched to the rows it explains. Each kind other than departs gets the info icon.
QString iconOf(TextBasisKind kind)
{
    return kind == TextBasisKind::departs ? QStringLiteral("call_split") : QStringLiteral("info");
}

ColourRole inkOf(TextBasisKind kind)
{
    return kind == TextBasisKind::departs ? ColourRole(&AppColors::warning) : ColourRole(&AppColors::textMuted);
}

QString sourceName(TextBasisSource source)
{
    return source == TextBasisSource::rotherham ? QStringLiteral("Rotherham 1902") : QStringLiteral("BSB");
}

// One entry of the key under the notes: an icon and its label.
QWidget *textBasisKey(const QString &icon, const ColourRole &ink, const QString &label)
{
    auto *entry = new QWidget;
    entry->setObjectName(QStringLiteral("EditionTextBasisKey"));
    auto *row = flushRow(entry, 4);
    row->addWidget(new KitIcon(icon, 12, ink), 0, Qt::AlignVCenter);
    row->addWidget(new KitText(label, {.font = kitFont(10.5), .colour = &AppColors::textSecondary, .wrap = false}), 0,
                   Qt::AlignVCenter);
    return entry;
}

} // namespace

// The note is put together as a list of styled runs, drawn as one text so that it wraps as a
// whole. The entire row is one press target that calls onTap.
EditionTextBasisNoteRow::EditionTextBasisNoteRow(const TextBasisNote &note, std::optional<QString> reference,
                                                 std::function<void()> onTap, bool nameSource, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EditionTextBasisNoteRow"));
    auto *content = new QWidget;
    auto *line = flushRow(content, 6);
    if (reference) {
        auto *label = new KitText(*reference, {.font = kitFont(11), .colour = &AppColors::textMuted, .wrap = false});
        label->setFixedWidth(kReferenceColumn);
        line->addWidget(label, 0, Qt::AlignTop);
    }
    line->addWidget(new KitIcon(iconOf(note.kind), 13, inkOf(note.kind)), 0, Qt::AlignTop);
    // The English and the italic quotations stand out in the main text colour.
    QList<LexiconRichRun> runs;
    // An absent and an empty English lead are treated alike; otherwise the dash would stand alone
    // at the start of the note.
    if (note.english && !note.english->isEmpty())
        runs.append({.span = {.text = *note.english + QStringLiteral(" — "), .bold = true}, .colour = &AppColors::text});
    // Spans that are not italic get an empty colour role, which leaves them to the text's own
    // secondary colour.
    for (const LexiconTextSpan &span : italicSpans(note.note))
        runs.append({.span = span, .colour = span.italic ? ColourRole(&AppColors::text) : ColourRole()});
    if (nameSource)
        runs.append({.span = {.text = QStringLiteral("  · ") + sourceName(note.source)},
                     .colour = &AppColors::textMuted,
                     .pixelSize = 10.5});
    // Collected from the runs themselves, so shownText() holds the lead, the note and the source
    // exactly as they were passed on to be drawn.
    for (const LexiconRichRun &run : runs)
        _shown += run.span.text;
    _text = new LexiconRichText(runs, {.font = kitFont(12), .colour = &AppColors::textSecondary, .lineHeight = 1.4});
    line->addWidget(_text, 1);
    // With the reference "3:16" this reads "Translators’ note on 3:16. Open the verse in the
    // reader."; without one the words "on 3:16" drop out. The note's own text is not part of it.
    _spoken = QStringLiteral("Translators’ note") + (reference ? QStringLiteral(" on ") + *reference : QString())
              + QStringLiteral(". Open the verse in the reader.");
    auto *pressable = new PressableRow(content, std::move(onTap), QMargins(6, 5, 6, 5), CornerRadii::all(8), _spoken);
    _pressable = pressable;
    auto *box = flushColumn(this);
    box->addWidget(pressable);
}

// Settles the order of the verses first, then gathers their notes. With firstVerses 5, 2, 9 and a
// basis that has verses 2, 3 and 5, the order is 5, 2, 3: verse 9 has no entry and is dropped, and
// verse 3 follows in the order of the basis.
QList<std::pair<int, TextBasisNote>> EditionTextBasisNotesView::orderedNotes(const ChapterTextBasis &basis,
                                                                             const QList<int> &firstVerses)
{
    QList<int> order;
    for (int verse : firstVerses)
        if (!order.contains(verse)
            && std::any_of(basis.notes.begin(), basis.notes.end(), [verse](const auto &v) { return v.verse == verse; }))
            order.push_back(verse);
    for (const VerseTextBasis &verse : basis.notes)
        if (!order.contains(verse.verse))
            order.push_back(verse.verse);
    QList<std::pair<int, TextBasisNote>> pairs;
    // Goes through all entries for each verse, so a verse split over several entries keeps all its
    // notes together. As order holds a verse once, no note is listed twice.
    for (int verse : order)
        for (const VerseTextBasis &entry : basis.notes)
            if (entry.verse == verse)
                for (const TextBasisNote &note : entry.notes)
                    pairs.push_back({verse, note});
    return pairs;
}

QString EditionTextBasisNotesView::sourceLine(const QList<TextBasisSource> &sources)
{
    // The short "BSB" is used when Rotherham stands beside it, and "BSB footnotes" when it does
    // not. An empty list leaves "public domain" alone.
    const bool rotherham = sources.contains(TextBasisSource::rotherham);
    QStringList parts;
    if (sources.contains(TextBasisSource::bsb))
        parts.push_back(rotherham ? QStringLiteral("BSB") : QStringLiteral("BSB footnotes"));
    if (rotherham)
        parts.push_back(QStringLiteral("Rotherham 1902"));
    parts.push_back(QStringLiteral("public domain"));
    return parts.join(QStringLiteral(" · "));
}

EditionTextBasisNotesView::EditionTextBasisNotesView(EditionTextBasisNotesInput input,
                                                     std::function<void(int verse)> openVerse, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EditionTextBasisNotes"));
    auto *column = flushColumn(this, 6);
    const ChapterTextBasis &basis = input.basis;
    // Without notes the view hides itself and builds nothing, so its strings and lists stay empty.
    // The explicit hide also holds when the parent is shown later.
    if (basis.isEmpty()) {
        setVisible(false);
        return;
    }
    // With one verse in scope the title carries the reference, as in "Translators’ notes · 3:16",
    // and the rows leave it out.
    const bool single = input.verses.size() == 1;
    const QList<TextBasisSource> sources = basis.sources();
    // Judged from the whole basis, so a row may name its source even when all the rows on show
    // share one.
    const bool nameSources = sources.size() > 1;

    _summary = EditionTextBasisNotes::summary(basis, int(input.verses.size()));
    column->addWidget(new KitText(_summary, {.font = kitFont(11.5), .colour = &AppColors::textMuted, .lineHeight = 1.4}));

    _title = QStringLiteral("Translators’ notes");
    if (single)
        _title += QStringLiteral(" · ") + QString::number(input.chapter) + QLatin1Char(':')
                  + QString::number(input.verses.first());
    _sources = sourceLine(sources);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new KitText(_title, {.font = kitFont(13, 700), .wrap = false}), 1, Qt::AlignBottom);
    head->addWidget(new KitText(_sources, {.font = kitFont(10.5), .colour = &AppColors::textMuted, .wrap = false,
                                           .alignment = Qt::AlignRight | Qt::AlignVCenter}),
                    0, Qt::AlignBottom);
    column->addLayout(head);

    const QList<std::pair<int, TextBasisNote>> pairs = orderedNotes(basis, input.firstVerses);
    QList<TextBasisNote> shown;
    auto *rows = new QVBoxLayout;
    rows->setSpacing(0);
    // The clamp matters: mid() takes a negative length to mean the rest of the list, so a limit of
    // -1 would show every note instead of none.
    for (const auto &[verse, note] : pairs.mid(0, std::max(0, input.maxRows))) {
        const QString reference = QString::number(input.chapter) + QLatin1Char(':') + QString::number(verse);
        auto *row = new EditionTextBasisNoteRow(
            note, single ? std::nullopt : std::optional<QString>(reference),
            [openVerse, verse = verse] {
                if (openVerse)
                    openVerse(verse);
            },
            nameSources);
        _rows.push_back(row);
        rows->addWidget(row);
        shown.push_back(note);
    }
    // The rows were made without a parent; adding their layout to the view's column is what gives
    // them to the view, which then owns them.
    column->addLayout(rows);
    // Counts notes, not verses: nine pairs with a limit of six give "+ 3 more in this chapter".
    if (const qsizetype hidden = pairs.size() - shown.size(); hidden > 0) {
        _more = QStringLiteral("+ ") + QString::number(hidden) + QStringLiteral(" more in this chapter");
        column->addWidget(new KitText(_more, {.font = kitFont(11), .colour = &AppColors::textMuted}));
    }

    const QString who = EditionTextBasisNotes::_who(sources);
    auto *key = new QWidget;
    auto *wrap = new WrapLayout(12, 4, Qt::AlignLeft, key);
    wrap->setContentsMargins(0, 0, 0, 0);
    // Looks at the rows on show, so a kind found just among the notes cut off gets no key entry.
    const auto has = [&shown](TextBasisKind kind) {
        return std::any_of(shown.begin(), shown.end(), [kind](const TextBasisNote &note) { return note.kind == kind; });
    };
    if (has(TextBasisKind::departs)) {
        _keys.push_back(who + QStringLiteral(" follows that witness, not the MT"));
        wrap->addWidget(textBasisKey(iconOf(TextBasisKind::departs), inkOf(TextBasisKind::departs), _keys.back()));
    }
    if (has(TextBasisKind::variant)) {
        _keys.push_back(who + QStringLiteral(" reads with the MT"));
        wrap->addWidget(textBasisKey(iconOf(TextBasisKind::variant), inkOf(TextBasisKind::variant), _keys.back()));
    }
    column->addWidget(key);
    // Also drawn from the rows on show; when it comes back empty no label is added, which avoids a
    // blank line at the end.
    _witnesses = basisWitnessKey(shown);
    if (!_witnesses.isEmpty())
        column->addWidget(new KitText(_witnesses, {.font = kitFont(10.5), .colour = &AppColors::textMuted}));
}

} // namespace lectorio

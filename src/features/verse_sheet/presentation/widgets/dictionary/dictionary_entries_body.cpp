/*
 * Builds the static widget tree for a dictionary result in one pass of the constructor: a header
 * and a rich-text body per entry, then one credit line. Nothing is kept or updated afterwards, so
 * a changed result needs a new widget.
 */
#include "features/verse_sheet/presentation/widgets/dictionary/dictionary_entries_body.h"

#include "features/lexicon_text/presentation/widgets/lexicon_rich_text.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

// A field that is present but empty counts as absent, so it leaves neither a blank line nor a
// stray separator.
bool dictionaryFieldShown(const std::optional<QString> &field) { return field && !field->isEmpty(); }

QWidget *dictionaryEntryHeader(const DictionaryEntry &entry, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = flushColumn(box, 2);

    // Collecting the present parts first puts the dot only between two of them; with just one,
    // join() returns it bare.
    QStringList spoken;
    for (const std::optional<QString> &part : {entry.syllables, entry.pronunciation})
        if (dictionaryFieldShown(part))
            spoken << *part;
    // The row starts without a parent; addLayout() below hands it and its labels to the box.
    auto *line = flushRow(nullptr);
    const QFont spokenFont = [] {
        QFont font = kitFont(13);
        font.setItalic(true);
        return font;
    }();
    // Two spaces of the spoken parts' font between the headword and them.
    line->setSpacing(int(std::lround(QFontMetricsF(spokenFont).horizontalAdvance(QStringLiteral("  ")))));
    line->addWidget(new KitText(entry.headword, {.font = kitFont(15, 700), .colour = &AppColors::text, .wrap = false}),
                    0, Qt::AlignBottom);
    // Either the spoken text or an empty stretch takes the spare width, so the unwrapped headword
    // stays at the left.
    if (!spoken.isEmpty())
        line->addWidget(new KitText(spoken.join(QStringLiteral(" · ")), {.font = spokenFont, .colour = &AppColors::textMuted}),
                        1, Qt::AlignBottom);
    else
        line->addStretch(1);
    column->addLayout(line);
    if (dictionaryFieldShown(entry.partOfSpeech))
        column->addWidget(new KitText(*entry.partOfSpeech, {.font = kitFont(11, 400, 0.4), .colour = &AppColors::textMuted}));
    return box;
}

} // namespace

DictionaryEntriesBody::DictionaryEntriesBody(const DictionaryResult &result, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DictionaryEntriesBody"));
    auto *column = flushColumn(this, 0);
    // The gap goes before every entry but the first, so none is left above the list.
    bool first = true;
    for (const DictionaryEntry &entry : result.entries) {
        if (!first)
            column->addSpacing(14);
        first = false;
        column->addWidget(dictionaryEntryHeader(entry, this));
        column->addSpacing(6);
        column->addWidget(new LexiconRichText(entry.body, {.font = kitFont(14), .colour = &AppColors::textSecondary,
                                                           .lineHeight = 1.5}));
    }
    column->addSpacing(10);
    // The guard is needed because constFirst() must not be called on an empty list. Later entries'
    // sources are not looked at.
    const QString source = result.entries.isEmpty() ? QString() : result.entries.constFirst().source;
    column->addWidget(new KitText(creditFor(source), {.font = kitFont(11), .colour = &AppColors::textMuted}));
}

QString DictionaryEntriesBody::creditFor(const QString &source)
{
    // Any source other than this exact key gets the Webster's credit, so a new source needs its
    // own branch here.
    if (source == QLatin1String("eswiktionary"))
        return QStringLiteral("Wikcionario (es.wiktionary.org), CC BY-SA");
    return QStringLiteral("Webster\u2019s Unabridged Dictionary (1913)");
}

} // namespace lectorio

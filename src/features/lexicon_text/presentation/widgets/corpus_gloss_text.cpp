/*
 * Builds a gloss widget by turning the gloss into text spans, with supplied words in italics, and
 * handing them to one LexiconRichText that fills the widget.
 */
#include "features/lexicon_text/presentation/widgets/corpus_gloss_text.h"

#include "features/lexicon_text/application/corpus_gloss.h"
#include "features/lexicon_text/presentation/widgets/lexicon_rich_text.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QVBoxLayout>

namespace lectorio {
namespace {

QList<LexiconTextSpan> glossTextSpans(const QString &gloss, const QString &prefix)
{
    QList<LexiconTextSpan> spans;
    // The prefix gets its own upright span and skips the gloss parser, so its characters are never
    // read as gloss marks.
    if (!prefix.isEmpty())
        spans << LexiconTextSpan{prefix};
    for (const GlossSpan &span : CorpusGloss::spans(gloss))
        spans << LexiconTextSpan{.text = span.text, .italic = span.supplied};
    return spans;
}

} // namespace

CorpusGlossText::CorpusGlossText(const QString &gloss, KitTextStyle style, const QString &prefix, QWidget *parent)
    : QWidget(parent), _text(new LexiconRichText(glossTextSpans(gloss, prefix), std::move(style)))
{
    auto *layout = flushColumn(this);
    // The text is created without a parent; adding it to this widget's layout makes the widget its
    // owner.
    layout->addWidget(_text);
}

QString CorpusGlossText::plainText() const
{
    return _text->plainText();
}

} // namespace lectorio

/*
 * Keeps one text and shows it in a CommentaryTextView; the constructor and setText both end in
 * rebuild, which makes the spans and hands them to the view together with their marks.
 */
#include "features/commentaries/presentation/widgets/commentary_prose.h"

#include "features/commentaries/presentation/widgets/commentary_text_view.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QVBoxLayout>

namespace lectorio {

CommentaryProse::CommentaryProse(QString text, std::optional<QFont> style, QWidget *parent)
    : QWidget(parent), _text(std::move(text)), _view(new CommentaryTextView(this))
{
    auto *column = flushColumn(this);
    column->addWidget(_view);
    // setBaseFont only stores the font, so it has to come before the rebuild.
    _view->setBaseFont(style);
    rebuild();
}

void CommentaryProse::setText(const QString &text)
{
    _text = text;
    rebuild();
}

void CommentaryProse::rebuild()
{
    _marks.reset();
    _view->setSpans(commentaryProseSpans(_text, _marks), _marks);
}

} // namespace lectorio

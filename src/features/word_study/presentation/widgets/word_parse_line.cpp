/*
 * Shows a word's parse with an optional gender note below it, filled in once an asynchronous
 * lookup ends. The constructor refreshes to the hidden state and starts the lookup detached. The
 * lookup and setSources may finish in either order: each stores its part and calls _refresh, which
 * derives the display from both.
 */
#include "features/word_study/presentation/widgets/word_parse_line.h"

#include "features/reader_core/application/original_text/word_parse_lookup.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr int kParseGapAbove = 4;
constexpr int kParseNoteGap = 2;
constexpr double kParseLineSize = 13;
constexpr double kParseNoteSize = 12;

} // namespace

WordParseLine::WordParseLine(WordParseLineInputs inputs, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)),
      _line(new KitText({}, {.font = kitFont(kParseLineSize), .colour = &AppColors::textSecondary})),
      _note(new KitText({}, {.font = kitFont(kParseNoteSize), .colour = &AppColors::textMuted}))
{
    auto *column = paddedColumn(this, QMargins(0, kParseGapAbove, 0, 0), kParseNoteGap);
    column->addWidget(_line);
    column->addWidget(_note);
    _refresh();
    startDetached(_lookUp(QPointer<WordParseLine>(this), _inputs));
}

// Static, with its arguments taken by value, because the coroutine can outlive the widget; line is
// tested after the wait before anything is written to it.
QCoro::Task<> WordParseLine::_lookUp(QPointer<WordParseLine> line, WordParseLineInputs inputs)
{
    std::optional<WordParse> parse;
    try {
        if (inputs.parse)
            parse = co_await inputs.parse->get();
        else
            parse = co_await WordParseLookup::find(inputs.bookId, inputs.chapter, inputs.word, inputs.strong,
                                                   inputs.verse, inputs.translationId);
    } catch (...) {
        // A failed lookup shows no parse line.
    }
    if (!line)
        co_return;
    line->_parse = parse;
    // Set after a failure too, so isSettled means finished, not found.
    line->_settled = true;
    line->_refresh();
}

void WordParseLine::setSources(bool loaded, std::optional<LexicalGender> lexicalGender)
{
    _inputs.sourcesLoaded = loaded;
    _inputs.lexicalGender = lexicalGender;
    _refresh();
}

void WordParseLine::_refresh()
{
    std::optional<WordParse> parse;
    // The gender goes into a local result while _parse keeps what the lookup gave, so a later
    // setSources can apply a different gender.
    if (_parse)
        parse = _parse->withLexicalGender(_inputs.lexicalGender);
    const bool shown = parse && !(parse->needsLexicon() && !_inputs.sourcesLoaded);
    setVisible(shown);
    if (!shown) {
        // Clearing both texts makes lineText and noteText return empty while the widget is hidden.
        _line->setText({});
        _note->setText({});
        return;
    }
    _line->setText(parse->line());
    _line->setToolTip(parse->form + QStringLiteral(" · ") + parse->code);
    const std::optional<QString> note = parse->genderNote();
    _note->setText(note.value_or(QString()));
    _note->setVisible(note.has_value());
}

QString WordParseLine::lineText() const
{
    return _line->text();
}

QString WordParseLine::noteText() const
{
    return _note->text();
}

} // namespace lectorio

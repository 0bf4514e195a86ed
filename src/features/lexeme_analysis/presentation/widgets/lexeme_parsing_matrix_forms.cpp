/*
 * Shows a word's forms as painted bar rows, with a footer that switches between the first few and
 * all of them. The list keeps the matrix and the show-all choice; everything visible hangs under
 * one body widget that _rebuild() throws away and makes anew. Both setMatrix() and the toggle only
 * change that state and then rebuild. Pointers taken from rows() or toggle() are therefore good
 * only until the next rebuild.
 */
#include "features/lexeme_analysis/presentation/widgets/lexeme_parsing_matrix_forms.h"

#include "features/lexeme_analysis/presentation/widgets/lexicon_scale.h"
#include "features/lexeme_analysis/presentation/widgets/lexicon_text_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/hide_and_delete_later.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

LexemeFormRow::LexemeFormRow(ParsingFormCount form, int topCount, QWidget *parent)
    : QWidget(parent), _form(std::move(form)), _top(topCount)
{
    // The parse line is drawn down to y 36, so a row with a parse needs the extra 12 pixels.
    setFixedHeight(_form.parse.isEmpty() ? 24 : 36);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

double LexemeFormRow::barFraction() const
{
    return lexiconBarFraction(_form.count, _top, 0.03);
}

void LexemeFormRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    constexpr double formWidth = 108;
    constexpr double countWidth = 32;
    constexpr double gap = 10;
    painter.setFont(kitFont(13, 600));
    painter.setPen(AppColors::text());
    painter.drawText(QRectF(0, 0, formWidth, 24), Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(_form.form, Qt::ElideRight, int(formWidth)));
    // The bar gets what the form, the count and two gaps leave: a row 400 wide has a track from
    // 118 with width 240. Below 160 the width would turn negative, hence the clamp to zero. From y
    // 7 with height 10, the bar is centred on the 24 pixel text line.
    const QRectF track(formWidth + gap, 7, std::max(0.0, width() - formWidth - countWidth - 2 * gap), 10);
    paintLexiconBar(painter, track, barFraction(), AppColors::primary());
    if (!_form.parse.isEmpty()) {
        painter.setFont(kitFont(10.5));
        painter.setPen(AppColors::textMuted());
        painter.drawText(QRectF(track.left(), 20, track.width(), 16), Qt::AlignVCenter | Qt::AlignLeft,
                         painter.fontMetrics().elidedText(_form.parse, Qt::ElideRight, int(track.width())));
    }
    painter.setFont(kitFont(12));
    painter.setPen(AppColors::textSecondary());
    painter.drawText(QRectF(width() - countWidth, 0, countWidth, 24), Qt::AlignVCenter | Qt::AlignRight,
                     QString::number(_form.count));
}

LexemeFormsList::LexemeFormsList(ParsingMatrix matrix, QWidget *parent) : QWidget(parent), _matrix(std::move(matrix))
{
    setObjectName(QStringLiteral("LexemeFormsList"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _rebuild();
}

void LexemeFormsList::setMatrix(ParsingMatrix matrix)
{
    _matrix = std::move(matrix);
    _rebuild();
}

void LexemeFormsList::_rebuild()
{
    // The old rows and toggle are children of the old body, so the pointers to them are cleared
    // along with it. Doing this first also leaves the accessors correct on the early returns
    // below.
    hideAndDeleteLater(_body);
    _rows.clear();
    _footer.reset();
    _toggle = nullptr;
    _body = new QWidget(this);
    layout()->addWidget(_body);
    auto *column = flushColumn(_body, 6);
    const QList<ParsingFormCount> &forms = _matrix.forms;
    if (forms.isEmpty()) {
        column->addWidget(new KitText(QStringLiteral("No tagged forms for this word."), KitTextStyle{kitFont(12.5)}, _body));
        return;
    }
    // Relies on the forms arriving most common first. The top count comes from the full list, so
    // bars keep their length when the list is expanded or folded.
    const int top = forms.constFirst().count;
    // With 40 forms this gives 15 rows folded and 40 expanded; with 9 it gives 9 either way.
    const qsizetype shown = _showAll ? forms.size() : std::min<qsizetype>(forms.size(), kShownForms);
    for (qsizetype i = 0; i < shown; ++i) {
        auto *row = new LexemeFormRow(forms.at(i), top, _body);
        _rows << row;
        column->addWidget(row);
    }
    // A folded list that fits needs no footer. With show-all on, the footer appears even for a
    // short list, so the choice kept across setMatrix() can still be undone.
    if (!_showAll && forms.size() <= kShownForms)
        return;
    _footer = _showAll ? QStringLiteral("Showing all %1 forms").arg(forms.size())
                       : QStringLiteral("Showing the top %1 of %2 forms").arg(shown).arg(forms.size());
    auto *footer = new QHBoxLayout;
    footer->addWidget(new KitText(*_footer, KitTextStyle{kitFont(10.5), [] { return AppColors::textMuted(); }, 0, false},
                                  _body),
                      1, Qt::AlignVCenter);
    // The list may be destroyed before the tap or the deferred call runs. The guarded pointer
    // turns null then, which is why it is tested in both places.
    QPointer<LexemeFormsList> self = this;
    _toggle = new LexiconTextButton(_showAll ? QStringLiteral("Show fewer") : QStringLiteral("Show all"), false,
                                    [self] {
                                        if (!self)
                                            return;
                                        // The button goes with the rebuild: rebuild after its tap returns.
                                        deferCall(self, [self] {
                                            if (!self)
                                                return;
                                            // Flipped only here, in the deferred step, so the flag
                                            // and the rows on screen change together.
                                            self->_showAll = !self->_showAll;
                                            self->_rebuild();
                                        });
                                    },
                                    _body);
    footer->addWidget(_toggle);
    column->addLayout(footer);
}

} // namespace lectorio

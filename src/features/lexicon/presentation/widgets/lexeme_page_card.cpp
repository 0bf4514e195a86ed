/*
 * Builds the framed card: a title row, an optional badge and subtitle, an optional two-way switch,
 * and the content widget handed in. The constructor lays these out from top to bottom in _column,
 * and setTableShown later swaps what stands under the switch. The chart comes from the caller,
 * while the table comes from the factory in _inputs and is made on the first request, after which
 * both stay in the column with one of them hidden. _content points at the form on show.
 */
#include "features/lexicon/presentation/widgets/lexeme_page_card.h"

#include "features/lexicon/presentation/widgets/lexicon_view_toggles.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>
#include <QPointer>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// The plain form is a flat fill with a one-pixel-style border, the other a gradient; both use a
// radius of 16, so the two kinds line up when they stand side by side.
BoxDecoration lexemeCardDecoration(bool plain)
{
    if (!plain)
        return gradientCardDecoration(16);
    BoxDecoration decoration;
    decoration.color = plainCardColor();
    decoration.borderColor = AppColors::border();
    decoration.radii = CornerRadii::all(16);
    return decoration;
}

// A pill with a fixed size: its text does not change, so the width is measured once, in the
// constructor.
class UnscopedBadge final : public QWidget {
public:
    explicit UnscopedBadge(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("UnscopedBadge"));
        const QFontMetricsF metrics(kitFont(10, 600));
        // The text width is rounded up and gets 8 pixels on either side: an advance of 92.3 gives
        // 93 + 16 = 109. The font measured here must stay the one set in paintEvent, or the label
        // would no longer fit.
        setFixedSize(int(std::ceil(metrics.horizontalAdvance(label()))) + 16, 22);
    }
    static QString label() { return QStringLiteral("Whole-lemma totals"); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(QPen(AppColors::border(), 1));
        painter.setBrush(Qt::NoBrush);
        // Moved in by half a pixel so that the one-pixel pen falls on whole pixels and is not cut
        // off at the widget's edge. The radius of 11 is half the height of 22, which makes the
        // ends round.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 11, 11);
        painter.setFont(kitFont(10, 600));
        painter.setPen(AppColors::textMuted());
        painter.drawText(rect(), Qt::AlignCenter, label());
    }
};

} // namespace

// The base is initialised before the members, so inputs.plain is copied into the decoration
// function before inputs is moved into _inputs. The decoration is passed as a function, so its
// colours are read when it is called and not fixed here.
LexemePageCard::LexemePageCard(LexemePageCardInputs inputs, QWidget *content, QWidget *parent)
    : DecoratedBox([plain = inputs.plain] { return lexemeCardDecoration(plain); }, parent), _inputs(std::move(inputs)),
      _chart(content)
{
    setObjectName(QStringLiteral("LexemePageCard"));
    _column = paddedColumn(this, QMargins(18, 16, 18, 18), 6);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    // The title takes the spare width, which pushes the badge to the right; the badge is aligned
    // to the top, so it stays beside the first line when the title wraps.
    titleRow->addWidget(new KitText(_inputs.title, KitTextStyle{kitFont(15, 700)}, this), 1);
    if (_inputs.unscoped)
        titleRow->addWidget(new UnscopedBadge(this), 0, Qt::AlignTop);
    _column->addLayout(titleRow);
    if (_inputs.subtitle)
        _column->addWidget(new KitText(*_inputs.subtitle, KitTextStyle{kitFont(11.5), [] { return AppColors::textMuted(); },
                                                                       0, true, 1.4},
                                       this));
    // _toggle exists exactly when there is a table factory; setTableShown checks the factory and
    // then relies on the switch being there.
    if (_inputs.table) {
        QPointer<LexemePageCard> self = this;
        _toggle = new LexiconSegmentedSwitch({QStringLiteral("Chart"), QStringLiteral("Table")}, 0,
                                             LexiconSegmentedSwitch::Metrics{7, 26, 9, 11.5},
                                             [self](int index) { if (self) self->setTableShown(index == 1); }, this);
        _column->addSpacing(4);
        _column->addWidget(_toggle, 0, Qt::AlignLeft);
    }
    _column->addSpacing(8);
    if (_chart) {
        // The card becomes the owner of the content, which may have been made without a parent.
        _chart->setParent(this);
        _column->addWidget(_chart);
    }
    _content = _chart;
}

// Returns early when the card has no table or already shows the wanted form, so the code below
// runs on a real change. Going to the table, back and to the table again builds the table once:
// the second time the hidden widget is shown again.
void LexemePageCard::setTableShown(bool shown)
{
    if (!_inputs.table || shown == _tableShown)
        return;
    _tableShown = shown;
    if (shown && !_table) {
        _table = _inputs.table(this);
        _column->addWidget(_table);
    }
    if (_chart)
        _chart->setVisible(!shown);
    if (_table)
        _table->setVisible(shown);
    _content = shown ? _table : _chart;
    // The switch shows the new choice: it is made again at its place.
    const int at = _column->indexOf(_toggle);
    QPointer<LexemePageCard> self = this;
    auto *toggle = new LexiconSegmentedSwitch({QStringLiteral("Chart"), QStringLiteral("Table")}, shown ? 1 : 0,
                                              LexiconSegmentedSwitch::Metrics{7, 26, 9, 11.5},
                                              [self](int index) { if (self) self->setTableShown(index == 1); }, this);
    // The new switch takes the old one's index and moves the old one down a place, so the index
    // has to be read before this insertion.
    _column->insertWidget(at, toggle, 0, Qt::AlignLeft);
    _toggle->hide();
    // This method can be running inside the old switch's own callback, so the switch must live
    // until control is back in the event loop. Hiding it first keeps two switches from being seen
    // meanwhile.
    _toggle->deleteLater();
    _toggle = toggle;
}

} // namespace lectorio

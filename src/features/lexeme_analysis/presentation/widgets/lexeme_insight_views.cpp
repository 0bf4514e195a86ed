/*
 * Builds the widgets around a generated word reading: a captioned header, a tappable button inside
 * an animated ring, and two invitations that double as error notices. What the header, footer and
 * compact row show is settled in their constructors from the optional error and the busy or
 * loading flag, so a change of state means building a new widget. Pointers that a state does not
 * need stay null, and accessors such as isBusy() read the state from them. A tap reaches the
 * callback through the TapSurface base, while the press itself is passed on to the button's face,
 * which tints itself.
 */
#include "features/lexeme_analysis/presentation/widgets/lexeme_insight_views.h"

#include "features/lexeme_analysis/application/lexeme_insight_request.h"

#include "shared/widgets/effects/animated_gradient_border.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lectorio {

namespace {

const QString kSparkle = QStringLiteral("auto_awesome");

// The button's inside: no outline of its own, the ring is its frame.
class InsightButtonFace final : public QWidget {
public:
    InsightButtonFace(const QString &label, bool compact, QWidget *parent) : QWidget(parent)
    {
        auto *row = paddedRow(this, QMargins(12, compact ? 5 : 12, 12, compact ? 5 : 12), 6);
        const auto primary = [] { return AppColors::primary(); };
        row->addWidget(new KitIcon(kSparkle, compact ? 13 : 16, primary, this), 0, Qt::AlignVCenter);
        row->addWidget(new KitText(label, KitTextStyle{kitFont(compact ? 12 : 14, 600), primary, 1, false}, this), 0,
                       Qt::AlignVCenter);
        // A floor, not a fixed height: a label with a larger font can still push the face taller
        // than 32 or 48.
        setMinimumHeight(compact ? 32 : 48);
    }
    void setPressed(bool pressed)
    {
        _pressed = pressed;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Children paint after their parent, so the tint ends up behind the icon and the label.
        // Unpressed, the face draws nothing of its own.
        if (!_pressed)
            return;
        SmoothPainter painter(this);
        QColor ink = AppColors::primary();
        ink.setAlphaF(0.10f);
        QPainterPath shape;
        // The corner radius repeats the ring's radius of 12 set in LexemeInsightButton. Change the
        // two together, or tint and ring part at the corners.
        shape.addRoundedRect(QRectF(rect()), 12, 12);
        painter.fillPath(shape, ink);
    }

private:
    bool _pressed = false;
};

// A guest's notice: pressing again would only fail the same way.
bool asksToSignIn(const std::optional<QString> &error) { return error == kLexemeInsightSignIn; }

} // namespace

QColor lexemeInsightErrorColor() { return QColor(0xC1, 0x55, 0x4E); }

QColor lexemeInsightGold() { return QColor(0xB0, 0x8A, 0x3A); }

LexemeInsightHeader::LexemeInsightHeader(const QString &caption, bool busy, QWidget *parent)
    : QWidget(parent), _caption(caption)
{
    setObjectName(QStringLiteral("LexemeInsightHeader"));
    auto *row = flushRow(this, 6);
    row->addWidget(new KitIcon(kSparkle, 13, [] { return AppColors::primary(); }, this), 0, Qt::AlignVCenter);
    row->addWidget(new KitText(caption, KitTextStyle{kitFont(10.5, 700, 0.6), [] { return AppColors::textSecondary(); }, 1, false},
                               this),
                   0, Qt::AlignVCenter);
    // The spinner exists only in a header built busy, and isBusy() is nothing more than a test of
    // this pointer.
    if (busy) {
        row->addSpacing(2);
        _spinner = new LoadingRing(this, 10, 1.5);
        row->addWidget(_spinner, 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
}

LexemeInsightButton::LexemeInsightButton(const QString &label, std::function<void()> onPressed, bool compact, QWidget *parent)
    : TapSurface(std::move(onPressed), parent), _label(label)
{
    setObjectName(QStringLiteral("LexemeInsightButton"));
    // The face starts without a parent because it is handed to the ring below, which frames it;
    // the button's own row holds only the ring.
    auto *face = new InsightButtonFace(label, compact, nullptr);
    _face = face;
    QColor underlay = AppColors::text();
    underlay.setAlphaF(0.35f);
    _ring = new AnimatedGradientBorder(face, {.radius = 12,
                                              .strokeWidth = compact ? 1.5 : 1.8,
                                              .glow = compact ? 3.0 : 5.0,
                                              .outlineColor = underlay,
                                              .colors = rainbowRingColors(),
                                              .duration = std::chrono::milliseconds(3600)},
                                       this);
    auto *row = flushRow(this);
    row->addWidget(_ring);
    // Maximum lets the button shrink but never grow past its size hint, so a wide column does not
    // stretch the ring.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setSemantics(this, label, true);
}

// _face is declared as a plain QWidget because its real type is private to this source file. The
// unchecked cast holds only as long as the constructor stores an InsightButtonFace there.
void LexemeInsightButton::pressChanged(bool pressed) { static_cast<InsightButtonFace *>(_face)->setPressed(pressed); }

LexemeInsightFooter::LexemeInsightFooter(const std::optional<QString> &error, const QString &intro,
                                         const QString &actionLabel, std::function<void()> onPressed, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LexemeInsightFooter"));
    auto *column = paddedColumn(this, QMargins(0, 12, 0, 0), 10);
    // The presence of an error decides, not its text: an error holding an empty string still gets
    // the error colour and "Retry".
    ColourRole colour = error ? ColourRole([] { return lexemeInsightErrorColor(); }) : ColourRole([] { return AppColors::textMuted(); });
    _message = new KitText(error.value_or(intro), KitTextStyle{kitFont(12.5), colour, 0, true, 1.4}, this);
    column->addWidget(_message);
    // Three outcomes: no error shows the caller's action label, an ordinary error shows "Retry",
    // and the sign-in notice shows no button. In the last case button() returns null and the
    // callback is dropped.
    if (!asksToSignIn(error)) {
        _button = new LexemeInsightButton(error ? QStringLiteral("Retry") : actionLabel, std::move(onPressed), false, this);
        column->addWidget(_button, 0, Qt::AlignLeft);
    }
}

LexemeHistoryCompactRow::LexemeHistoryCompactRow(const std::optional<QString> &error, bool loading,
                                                 std::function<void()> onGenerate, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LexemeHistoryCompactRow"));
    auto *row = paddedRow(this, QMargins(0, 12, 0, 0), 10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new KitText(QStringLiteral("WORD HISTORY"),
                                 KitTextStyle{kitFont(10, 700, 0.6), [] { return AppColors::textSecondary(); }, 1, false}, this));
    ColourRole colour = error ? ColourRole([] { return lexemeInsightErrorColor(); }) : ColourRole([] { return AppColors::textMuted(); });
    _message = new KitText(error.value_or(QStringLiteral("Its arc from the ancient world into Scripture.")),
                           KitTextStyle{kitFont(11.5), colour, 2, true, 1.3}, this);
    texts->addWidget(_message);
    row->addLayout(texts, 1);
    // Loading wins over the error for the end of the row: a row built with both shows the error
    // text beside a spinner. The callback is used only when a button is made, so a loading row
    // cannot start a second request.
    if (loading) {
        row->addSpacing(2);
        _spinner = new LoadingRing(this, 14, 2);
        row->addWidget(_spinner, 0, Qt::AlignVCenter);
        row->addSpacing(12);
    } else if (!asksToSignIn(error)) {
        _button = new LexemeInsightButton(error ? QStringLiteral("Retry") : QStringLiteral("Trace"), std::move(onGenerate),
                                          true, this);
        row->addWidget(_button, 0, Qt::AlignVCenter);
    }
}

} // namespace lectorio

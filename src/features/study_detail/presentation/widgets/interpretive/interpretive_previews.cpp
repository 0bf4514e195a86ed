#include "features/study_detail/presentation/widgets/interpretive/interpretive_previews.h"

#include "features/analysis/presentation/widgets/rw_cards.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_views.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/height_for_width.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace lectorio {
namespace {

// The key selects the tint; the label is what is measured and drawn.
struct InterpretivePaletteChip {
    const char *key;
    const char *label;
};

// Its seven entries are also the 7 in chipAlpha, so a chip added or removed needs that divisor
// changed to keep the pulse evenly spread. Both strings are read as Latin-1.
constexpr InterpretivePaletteChip kInterpretivePalette[] = {
    {"literal", "Literal"},         {"historical", "Historical"},   {"poetic", "Poetic"},       {"symbolic", "Symbolic"},
    {"typological", "Typological"}, {"allegorical", "Allegorical"}, {"prophetic", "Prophetic"},
};

QList<QColor> interpretivePaletteColours()
{
    // Asked for anew at each paint of the map, so nothing here holds on to an old tint.
    QList<QColor> colours;
    for (const InterpretivePaletteChip &chip : kInterpretivePalette)
        colours.append(interpretiveSenseTint(QString::fromLatin1(chip.key)));
    return colours;
}

constexpr double kWashFontSize = 17;

} // namespace

double interpretivePhase(double x)
{
    // The fractional part, in the range 0 to below 1, also for negative x: -0.25 gives 0.75. A
    // tiny negative x can round up to exactly 1 when its floor of -1 is subtracted, and the next
    // line folds that back to 0.
    const double f = x - std::floor(x);
    return f >= 1 ? 0 : f;
}

// The owner is also the QObject parent, so the loop and its controller go when the owner does. It
// may be built from the owner's own initialiser list, since only QWidget's part of the owner is
// used here.
InterpretiveShownLoop::InterpretiveShownLoop(QWidget &owner, int periodMs, bool reverse)
    : QObject(&owner), _owner(owner), _controller(new AnimationController(std::chrono::milliseconds(periodMs), this))
{
    connect(_controller, &AnimationController::valueChanged, &owner, qOverload<>(&QWidget::update));
    // The returned function is kept so that the visibility condition can be looked at again
    // whenever it may have changed.
    _sync = repeatWhileAnimating(*_controller, [this] { return _owner.isVisible(); }, reverse);
    owner.installEventFilter(this);
}

bool InterpretiveShownLoop::isRunning() const { return _controller->isRepeating(); }

bool InterpretiveShownLoop::eventFilter(QObject *watched, QEvent *event)
{
    // Qt updates the visible flag before it delivers either event, so the condition already sees
    // the new state.
    if (watched == &_owner && (event->type() == QEvent::Show || event->type() == QEvent::Hide) && _sync)
        _sync();
    // The event is only observed; returning true would keep it from the owner.
    return false;
}

InterpretiveSensePalette::InterpretiveSensePalette(QWidget *parent)
    : QWidget(parent), _loop(new InterpretiveShownLoop(*this, kPulseMs, true))
{
    setObjectName(QStringLiteral("InterpretiveSensePalette"));
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred));
}

double InterpretiveSensePalette::chipAlpha(int index, double t)
{
    // A triangle wave, 1 at the ends of the phase and 0 in the middle, so opacity runs from 0.2 up
    // to 0.4. Each chip is a seventh of a cycle ahead of the one before: at t = 0 chip 0 has 0.2,
    // while chip 3, at phase 3/7, has about 0.37.
    const double x = std::abs(2 * interpretivePhase(t + index / 7.0) - 1);
    return (1 - x) * 0.2 + 0.2;
}

QList<QRectF> InterpretiveSensePalette::chipRects(int width)
{
    // Must be the font paintEvent sets, or the labels would not fit their boxes.
    const QFontMetricsF metrics(kitFont(12, 600));
    QList<QRectF> boxes;
    double x = 0;
    double y = 0;
    for (const InterpretivePaletteChip &chip : kInterpretivePalette) {
        const double w = metrics.horizontalAdvance(QString::fromLatin1(chip.label)) + 16;
        // The test on x keeps a chip wider than the whole widget at the start of its row; without
        // it, such a chip would leave an empty row above.
        if (x > 0 && x + w > width) {
            x = 0;
            // A row is 24 px of chip and a 6 px gap.
            y += 30;
        }
        boxes.append(QRectF(x, y, w, 24));
        x += w + 6;
    }
    return boxes;
}

// The last chip lies in the lowest row, so its bottom gives the height: 26 px for one row, 56 for
// two. The palette is never empty, which back() depends on.
int InterpretiveSensePalette::heightForWidth(int width) const { return int(chipRects(width).back().bottom()) + 2; }

void InterpretiveSensePalette::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setFont(kitFont(12, 600));
    const double t = _loop->controller().value();
    const QList<QRectF> boxes = chipRects(width());
    int i = 0;
    for (const InterpretivePaletteChip &chip : kInterpretivePalette) {
        // The boxes come in palette order, one per entry, so the same index serves both.
        const QRectF &box = boxes[i];
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(interpretiveSenseTint(QString::fromLatin1(chip.key)), chipAlpha(i, t)));
        painter.drawRoundedRect(box, 6, 6);
        painter.setPen(AppColors::text());
        painter.drawText(box, Qt::AlignCenter, QString::fromLatin1(chip.label));
        ++i;
    }
}

// The passage's words, each brightening and rising as the two crests pass.
class InterpretiveWashText final : public QWidget {
public:
    // Blank text is replaced by a dash so that a line remains to be laid out. The member order
    // matters, as the tokens are made from _text after that replacement.
    explicit InterpretiveWashText(const QString &text, QWidget *parent)
        : QWidget(parent), _text(text.trimmed().isEmpty() ? QStringLiteral("\u2014") : text),
          _blank(text.trimmed().isEmpty()), _tokens(rwTokenize(_text)), _loop(new InterpretiveShownLoop(*this, 2600, false))
    {
        for (const QString &token : _tokens)
            _words += rwIsWord(token) ? 1 : 0;
        setSizePolicy(heightForWidthPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
    }
    // The dash is a placeholder, so a blank passage reports no words whatever the tokenizer makes
    // of it.
    [[nodiscard]] int words() const { return _blank ? 0 : _words; }
    [[nodiscard]] InterpretiveShownLoop &loop() const { return *_loop; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // The 4 px are the 2 px paintEvent leaves above the text and as many below, room for words
    // that move off their baseline.
    [[nodiscard]] int heightForWidth(int width) const override { return int(std::ceil(layOut(width).second)) + 4; }
    [[nodiscard]] QSize sizeHint() const override { return {360, heightForWidth(360)}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setFont(kitFont(kWashFontSize));
        // The layout must stay alive for as long as its lines are used below; this binding holds
        // it.
        auto [layout, height] = layOut(width());
        if (_blank) {
            painter.setPen(AppColors::textMuted());
            layout->draw(&painter, QPointF(0, 2));
            return;
        }
        const bool reduced = MotionPreference::instance().animationsDisabled();
        const QList<RwWashWord> frame = rwWashFrame(_tokens, _words, _loop->controller().value(), reduced);
        const QColor dim = AppColors::textSecondary();
        const QColor bright = AppColors::text();
        int offset = 0;
        for (qsizetype i = 0; i < _tokens.size(); ++i) {
            const QString &token = _tokens[i];
            if (rwIsWord(token)) {
                // Each word is drawn by itself at the place the layout gave its first character,
                // so changing colour or height never reflows the text.
                const QTextLine line = layout->lineForTextPosition(offset);
                if (line.isValid()) {
                    painter.setPen(lerpColor(dim, bright, frame[i].brightness));
                    // The point is a baseline, hence the ascent; dy then shifts the word from it.
                    painter.drawText(QPointF(line.cursorToX(offset), 2 + line.y() + line.ascent() + frame[i].dy), token);
                }
            }
            // Separators advance the offset too. It is a position in _text only while the tokens,
            // joined together, give back that text exactly.
            offset += int(token.size());
        }
    }

private:
    // Wraps the text to the width and returns the layout with its total height. Measuring and
    // painting share it, so they break lines alike. The layout sits behind a pointer because
    // QTextLayout cannot be copied.
    [[nodiscard]] std::pair<std::shared_ptr<QTextLayout>, double> layOut(int width) const
    {
        auto layout = std::make_shared<QTextLayout>(_text, kitFont(kWashFontSize));
        const double leading = kWashFontSize * 1.65;
        double y = 0;
        layout->beginLayout();
        while (true) {
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            // Keeps the line width positive when the widget has no width yet.
            line.setLineWidth(std::max(1, width));
            // Each line is centred in a slot of 17 * 1.65 = 28.05 px, whatever its natural height.
            // Three lines make 84.15, which heightForWidth turns into 89.
            line.setPosition(QPointF(0, y + (leading - line.height()) / 2));
            y += leading;
        }
        layout->endLayout();
        return {layout, y};
    }

    QString _text;
    bool _blank;
    QStringList _tokens;
    int _words = 0;
    InterpretiveShownLoop *_loop;
};

InterpretivePassagePreview::InterpretivePassagePreview(const QString &text, QWidget *parent)
    : QWidget(parent), _wash(new InterpretiveWashText(text, this))
{
    setObjectName(QStringLiteral("InterpretivePassagePreview"));
    auto *column = flushColumn(this, 10);
    column->addWidget(makeInterpretiveSectionLabel(QStringLiteral("Interpretive highlights"), this));
    column->addWidget(_wash);
    column->addWidget(new KitText(QStringLiteral("Preview \u2014 once generated, key phrases are tinted by their sense:"),
                                  {.font = kitFont(12), .colour = [] { return AppColors::textMuted(); }}, this));
    column->addWidget(new InterpretiveSensePalette(this));
}

InterpretiveShownLoop &InterpretivePassagePreview::wash() const { return _wash->loop(); }

int InterpretivePassagePreview::wordCount() const { return _wash->words(); }

// Everything is placed from the centre by the shorter side, so the sketch stays round in a wide
// widget. The painter's pen, brush and antialiasing are left changed on return. With no colours
// the loop is skipped, and with it the divisions by n.
void paintInterpretiveMapSketch(QPainter &painter, const QSizeF &size, const QList<QColor> &colours, const QColor &ring,
                                const QColor &centreColour, double t)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(size.width() / 2, size.height() / 2);
    const double m = std::min(size.width(), size.height());
    // At the canvas height of 190 the ring's radius is 57, and the words lie about 24 px beyond a
    // node, which stays within the 95 px from centre to edge.
    const double r = 0.3 * m;
    const int n = int(colours.size());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withAlpha(ring, 0.6), 1));
    painter.drawEllipse(centre, r, r);
    for (int i = 0; i < n; ++i) {
        const QColor &colour = colours[i];
        // Subtracting a quarter turn puts the first node at the top; as y grows downwards, the
        // rest follow clockwise.
        const double a = 2 * std::numbers::pi * i / n - std::numbers::pi / 2;
        const QPointF node = centre + r * QPointF(std::cos(a), std::sin(a));
        painter.setPen(QPen(withAlpha(colour, 0.35), 1));
        painter.drawLine(centre, node);
        const int pills = i % 2 == 0 ? 2 : 3;
        for (int j = 0; j < pills; ++j) {
            // Fans the words evenly about the node's outward direction: two sit at -0.275 and
            // +0.275 radians, three at -0.55, 0 and +0.55.
            const double b = a + (j - (pills - 1) / 2.0) * 0.55;
            const QPointF word = node + 0.42 * r * QPointF(std::cos(b), std::sin(b));
            painter.setPen(QPen(withAlpha(colour, 0.3), 1));
            painter.drawLine(node, word);
            // Each node reserves three phase steps, even when it has two words, so no two words
            // share a phase. With seven colours, the first word of node 1 is 3/21 of a cycle ahead
            // of that of node 0.
            const double f = std::abs(2 * interpretivePhase(t + (3.0 * i + j) / (3.0 * n)) - 1);
            // Varies the widths by a fixed rule, so they hold still between frames: 22, 29 and 26
            // px for j = 0, 1 and 2.
            const double halfWidth = ((7 * j) % 10 + 22) / 2.0;
            painter.setPen(Qt::NoPen);
            painter.setBrush(withAlpha(colour, (1 - f) * 0.3 + 0.25));
            painter.drawRoundedRect(QRectF(word.x() - halfWidth, word.y() - 3.5, 2 * halfWidth, 7), 4, 4);
        }
        // Drawn after the spokes and links, so that the disc lies over their ends.
        painter.setBrush(withAlpha(colour, 0.55));
        painter.setPen(QPen(colour, 1));
        painter.drawEllipse(node, 9, 9);
    }
    painter.setBrush(withAlpha(centreColour, 0.14));
    painter.setPen(QPen(withAlpha(centreColour, 0.6), 1));
    painter.drawEllipse(centre, 17, 17);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(centreColour, 0.7));
    painter.drawEllipse(centre, 5, 5);
}

// Painted on its own, so that each tick repaints the sketch alone.
class InterpretiveMapCanvas final : public QWidget {
public:
    explicit InterpretiveMapCanvas(QWidget *parent) : QWidget(parent), _loop(new InterpretiveShownLoop(*this, 2400, true))
    {
        setFixedHeight(190);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The preference can change while the canvas exists, so it is followed here as well as
        // read once at construction.
        connect(&MotionPreference::instance(), &MotionPreference::animationsDisabledChanged, this, [this] { freezeIfStill(); });
        freezeIfStill();
    }
    [[nodiscard]] InterpretiveShownLoop &loop() const { return *_loop; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintInterpretiveMapSketch(painter, size(), interpretivePaletteColours(), AppColors::border(), AppColors::primary(),
                                   _loop->controller().value());
    }

private:
    void freezeIfStill()
    {
        // Half-way through the cycle the first word is at its strongest and the others are spread
        // below it, so the still picture shows the same variety of tints. Nothing is done here
        // when animations are allowed.
        if (MotionPreference::instance().animationsDisabled())
            _loop->controller().setValue(0.5);
    }

    InterpretiveShownLoop *_loop;
};

InterpretiveMapPreview::InterpretiveMapPreview(QWidget *parent) : QWidget(parent), _canvas(new InterpretiveMapCanvas(this))
{
    setObjectName(QStringLiteral("InterpretiveMapPreview"));
    auto *column = flushColumn(this, 10);
    column->addWidget(makeInterpretiveSectionLabel(QStringLiteral("Word map"), this));
    column->addWidget(_canvas);
}

InterpretiveShownLoop &InterpretiveMapPreview::pulse() const { return _canvas->loop(); }

} // namespace lectorio

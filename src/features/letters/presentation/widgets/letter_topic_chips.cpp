/*
 * Turns topic ids into small outlined pills that wrap at a given width, and paints them either
 * through another widget's painter or in the chip widget at the end. The constructor resolves and
 * cuts the topics once; height, natural size and painting then share one box layout, so the room
 * asked for matches what is drawn. Measured widths and cut labels are cached in the value itself,
 * while pill frames and shaped labels sit in static caches common to all pills. Those caches take
 * no lock, so painting must stay on one thread.
 */
#include "features/letters/presentation/widgets/letter_topic_chips.h"

#include "data/default_topics.h"
#include "features/letters/application/letters_topics.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHash>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kLetterChipSpacing = 4;
constexpr double kLetterChipPadX = 8;
constexpr double kLetterChipHeight = 22;

QFont letterChipFont() { return kitFont(11.5, 600); }

// Holds everything the frame's drawing depends on. A new input to letterPillFrame must be added
// here and to the hash, or pills would be given a frame drawn for another look.
struct PillFrameKey {
    QSizeF size;
    QRgb border;
    QRgb fill;
    double dpr;

    bool operator==(const PillFrameKey &) const = default;
};

size_t qHash(const PillFrameKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.size.width(), key.size.height(), key.border, key.fill, key.dpr);
}

// A pill's border and fill, drawn once per look and size: every row of a list
// shows the same few topics.
QImage letterPillFrame(const QSizeF &size, const QColor &border, const QColor &fill, double dpr)
{
    static QHash<PillFrameKey, QImage> frames;
    const PillFrameKey key{size, border.rgba(), fill.rgba(), dpr};
    if (auto it = frames.constFind(key); it != frames.constEnd())
        return *it;
    // Rounded up to whole device pixels so the far edge is not cut: a pill 51 wide at a ratio of
    // 1.5 needs 76.5 and gets 77.
    QImage frame(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr)),
                 QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(dpr);
    frame.fill(Qt::transparent);
    {
        // The painter lives in its own scope so that it has finished with the frame before the
        // frame is copied into the cache.
        SmoothPainter painter(&frame);
        // A stroke is centred on its path, so the half-unit inset keeps the border of 1 wholly
        // inside the image.
        const QRectF box = QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
    // Past 256 frames the whole cache is dropped and refilled as pills are painted. Images already
    // handed out stay valid, as QImage shares its data by reference count.
    if (frames.size() > 256)
        frames.clear();
    return *frames.insert(key, frame);
}

// The topics are few and every row shows some: their labels are shaped once
// for all the pills that show them.
std::shared_ptr<const KitTextLine> sharedPillLabel(const QString &label)
{
    static QHash<QString, std::shared_ptr<const KitTextLine>> labels;
    if (auto it = labels.constFind(label); it != labels.constEnd())
        return *it;
    // Clearing drops just the cache's share; pills that still hold a line keep it alive.
    if (labels.size() > 512)
        labels.clear();
    return *labels.insert(label, std::make_shared<const KitTextLine>(label));
}

} // namespace

LetterTopicPills::LetterTopicPills(const QStringList &topicIds, int maxChips, bool showOverflow)
{
    const QList<Topic> topics = resolveBuiltInTopics(topicIds);
    // A negative limit is raised to 0 because mid() takes a negative length to mean the whole rest
    // of the list. With five resolved topics and a limit of 3, three are kept and the overflow is
    // 2.
    _topics = topics.mid(0, std::max(0, maxChips));
    if (showOverflow)
        _overflow = int(topics.size() - _topics.size());
}

// The order here is also the order of the widths and boxes, so one index serves all three lists;
// paint() relies on the count coming after the topics.
QStringList LetterTopicPills::labels() const
{
    QStringList labels;
    for (const Topic &topic : _topics)
        labels << topic.name;
    if (_overflow > 0)
        labels << QStringLiteral("+%1").arg(_overflow);
    return labels;
}

// Layouts ask for the height at many widths: the pills are measured once per font.
const QList<double> &LetterTopicPills::pillWidths() const
{
    const QFont font = letterChipFont();
    // The labels are fixed at construction, so a change of font is what makes the stored widths
    // stale.
    if (_pillWidths.isEmpty() || font != _measuredFont) {
        _measuredFont = font;
        _pillWidths.clear();
        // A label measuring 40.3 becomes 41, plus 8 on both sides: a pill of 57.
        for (const QString &label : labels())
            _pillWidths.append(std::ceil(kitTextAdvance(label, font)) + 2 * kLetterChipPadX);
    }
    return _pillWidths;
}

// The labels cut to their pills, shaped once for the widths they were cut to.
const QList<std::shared_ptr<const KitTextLine>> &LetterTopicPills::shownLabels(const QList<QRectF> &placed, const QFont &font) const
{
    QList<double> widths;
    for (const QRectF &box : placed)
        widths.append(box.width());
    // Compares the pill widths, not the layout width: a resize that just moves pills between rows
    // keeps the cut labels.
    if (widths != _shownWidths || font != _shownFont) {
        _shownWidths = widths;
        _shownFont = font;
        _shownLabels.clear();
        const QStringList texts = labels();
        for (int i = 0; i < placed.size(); ++i) {
            // Allows the text one unit more on either side than the padding measured, so a label
            // that fits is not cut by rounding: a pill of 57 leaves 43 for a text of 40.3. paint()
            // uses the same inset.
            const double textWidth = placed.at(i).width() - 2 * (kLetterChipPadX - 1);
            _shownLabels.append(sharedPillLabel(kitElidedText(texts.at(i), font, textWidth)));
        }
    }
    return _shownLabels;
}

QList<QRectF> LetterTopicPills::boxes(double width) const
{
    QList<QRectF> boxes;
    double x = 0;
    double y = 0;
    for (const double pillWidth : pillWidths()) {
        const double w = std::min(width, pillWidth);
        // At width 100, pills of 57, 40 and 30 go to x 0, then, as 61 + 40 passes 100, to x 0 on
        // the next row at y 26, then to x 44 beside it. Testing x > 0 stops a pill as wide as the
        // row from leaving an empty row above it.
        if (x > 0 && x + w > width) {
            x = 0;
            y += kLetterChipHeight + kLetterChipSpacing;
        }
        boxes.append(QRectF(x, y, w, kLetterChipHeight));
        x += w + kLetterChipSpacing;
    }
    return boxes;
}

int LetterTopicPills::heightForWidth(double width) const
{
    const QList<QRectF> placed = boxes(std::max(1.0, width));
    // Rows only go down, so the last box is the lowest: two rows give 26 + 22 = 48.
    return placed.isEmpty() ? 0 : int(std::ceil(placed.last().bottom()));
}

QSize LetterTopicPills::naturalSize() const
{
    const QList<QRectF> placed = boxes(1e6);
    return placed.isEmpty() ? QSize(0, 0) : QSize(int(std::ceil(placed.last().right())), int(kLetterChipHeight));
}

void LetterTopicPills::paint(QPainter &painter, const QPointF &topLeft, double width) const
{
    painter.save();
    painter.translate(topLeft);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(letterChipFont());
    const QList<QRectF> placed = boxes(width);
    const QList<std::shared_ptr<const KitTextLine>> &texts = shownLabels(placed, letterChipFont());
    // The frame is drawn at the target's pixel ratio to stay sharp on dense screens.
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    for (int i = 0; i < placed.size(); ++i) {
        const bool counter = i >= _topics.size();
        QColor border = AppColors::border();
        if (!counter) {
            // A topic colour that does not parse falls back to the primary colour.
            const std::optional<quint32> rgba = parseTopicHexColor(_topics.at(i).color);
            border = withAlpha(rgba ? QColor::fromRgba(*rgba) : AppColors::primary(), 0.55);
        }
        painter.drawImage(placed.at(i).topLeft(),
                          letterPillFrame(placed.at(i).size(), border, AppColors::background(), dpr));
        painter.setPen(counter ? AppColors::textSecondary() : AppColors::text());
        const QRectF textBox = placed.at(i).adjusted(kLetterChipPadX - 1, 0, 1 - kLetterChipPadX, 0);
        texts.at(i)->draw(painter, textBox, Qt::AlignCenter);
    }
    painter.restore();
}

LetterTopicChips::LetterTopicChips(const QStringList &topicIds, int maxChips, bool showOverflow, QWidget *parent)
    : QWidget(parent), _pills(topicIds, maxChips, showOverflow)
{
    setObjectName(QStringLiteral("LetterTopicChips"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Hidden (taking no room) when nothing resolves; never shown here, as it may have no parent yet.
    if (_pills.isEmpty())
        hide();
}

int LetterTopicChips::heightForWidth(int width) const { return _pills.heightForWidth(width); }

QSize LetterTopicChips::sizeHint() const { return _pills.naturalSize(); }

// A minimum width of 0 lets a layout squeeze the chips and have them wrap or shorten, while one
// row's height is kept unless there are no topics.
QSize LetterTopicChips::minimumSizeHint() const { return {0, isEmpty() ? 0 : int(kLetterChipHeight)}; }

void LetterTopicChips::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    _pills.paint(painter, QPointF(0, 0), width());
}

} // namespace lectorio

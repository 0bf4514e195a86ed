/*
 * Builds the comparison's small widgets, some composed from layouts and kit texts, others painted
 * by hand. The hand-painted ones fix their size in the constructor from font metrics, and their
 * paintEvent() repeats the same font, paddings and icon offsets, so measuring and painting must
 * change together or text gets cut off. A sense key selects the ring colour of an avatar and the
 * label and tint of a tag. Voices are referred to by numbers that start at 1, and the stack turns
 * them into list positions.
 */
#include "features/consensus/presentation/widgets/consensus_parts.h"

#include "features/commentaries/application/commentary_source_link.h"
#include "features/commentaries/presentation/widgets/commentary_portrait.h"
#include "features/consensus/presentation/widgets/commentary_consensus_rose.h"
#include "services/links/external_link.h"
#include "shared/widgets/controls/press_surface.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

// A function instead of a stored colour, so AppColors is asked when the role is called and not
// during static initialisation.
const ColourRole kPartsMuted = [] { return AppColors::textMuted(); };

// A pill holding one sense's label on its colour.
class ConsensusSenseTag final : public QWidget {
public:
    ConsensusSenseTag(QString key, QWidget *parent) : QWidget(parent), _key(std::move(key))
    {
        setFixedSize(sizeHint());
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        // Must be the font that paintEvent() sets. The 12 extra pixels leave 6 on either side of
        // the centred label.
        const QFontMetricsF metrics(kitFont(11, 600));
        return {int(std::ceil(metrics.horizontalAdvance(consensusSenseLabel(_key)))) + 12, int(std::ceil(metrics.height())) + 2};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        paintTintedBox(painter, QRectF(rect()), 4, consensusSenseColor(_key), 0.14f);
        painter.setPen(AppColors::text());
        painter.setFont(kitFont(11, 600));
        painter.drawText(QRectF(rect()), Qt::AlignCenter, consensusSenseLabel(_key));
    }

private:
    QString _key;
};

} // namespace

// Only the displayed text is upper-cased; label() still returns the wording that was passed in.
ConsensusSectionLabel::ConsensusSectionLabel(const QString &label, const QString &icon, QWidget *parent)
    : QWidget(parent), _label(label)
{
    setObjectName(QStringLiteral("ConsensusSectionLabel"));
    auto *row = paddedRow(this, QMargins(0, 18, 0, 8), 6);
    row->addWidget(new KitIcon(icon, 14, kPartsMuted, this));
    row->addWidget(new KitText(label.toUpper(), {.font = kitFont(11, 700, 0.6), .colour = kPartsMuted, .wrap = false}, this), 1);
}

// A word counts when upper-casing its first character changes nothing, so "Ephrem the Syrian"
// gives "ES" and the lower-case particle is skipped. Characters without case, such as digits,
// count as well. A name that is empty or wholly lower-case gives an empty string.
QString consensusInitials(const QString &name)
{
    QString initials;
    for (const QString &word : name.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (word.left(1).toUpper() != word.left(1))
            continue;
        initials += word.at(0);
        if (initials.size() == 2)
            break;
    }
    return initials;
}

ConsensusAvatar::ConsensusAvatar(const CommentaryVoice &voice, std::optional<QString> sense, int size, QWidget *parent)
    : QWidget(parent), _initials(consensusInitials(voice.author)), _sense(std::move(sense))
{
    setObjectName(QStringLiteral("ConsensusAvatar"));
    // The size has to be set before the portrait is requested, because showImage() computes its
    // crop from width().
    setFixedSize(size, size);
    setToolTip(voice.author);
    loadCommentaryPortrait(this, voice.portraitPath.value_or(QString()), [this](const QImage &image) { showImage(image); });
}

// Keeps a square of twice the widget's width, for sharpness on dense screens. At size 28 the
// target is 56: a 100 × 200 portrait is scaled to 56 × 112 and the middle is cut out from y = 28,
// so nothing is stretched. A null image changes nothing, which leaves the initials in place.
void ConsensusAvatar::showImage(const QImage &image)
{
    const int decoded = width() * 2;
    if (image.isNull())
        return;
    const QImage scaled = image.scaled(decoded, decoded, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    _image = scaled.copy((scaled.width() - decoded) / 2, (scaled.height() - decoded) / 2, decoded, decoded);
    update();
}

void ConsensusAvatar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(0, 0, width(), height());
    painter.setPen(Qt::NoPen);
    // The ring is a full disc with a smaller one painted over it, leaving 1.5 pixels visible.
    // Without a sense it takes the border colour.
    painter.setBrush(_sense ? consensusSenseColor(*_sense) : AppColors::border());
    painter.drawEllipse(box);
    const QRectF inner = box.adjusted(1.5, 1.5, -1.5, -1.5);
    QPainterPath clip;
    clip.addEllipse(inner);
    painter.setClipPath(clip);
    // Lies beneath the portrait as well, so transparent parts of an image show this surface and
    // not the ring's colour.
    painter.fillRect(inner, AppColors::surfaceLight());
    if (!_image.isNull()) {
        painter.drawImage(inner, _image);
        return;
    }
    painter.setPen(AppColors::textMuted());
    painter.setFont(kitFont(0.36 * width(), 700));
    painter.drawText(inner, Qt::AlignCenter, _initials);
}

// Places up to six avatars by hand, each 22 to the right of the last and so overlapping it by 6,
// and sums up the rest as a number. Nine valid voices give six avatars and "+3". Without a valid
// voice the widget shrinks to 0 × 0.
ConsensusVoiceStack::ConsensusVoiceStack(const QList<int> &voiceNumbers, const QList<CommentaryVoice> &voices,
                                         const ConsensusSenseOf &senseOf, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConsensusVoiceStack"));
    QStringList names;
    int x = 0;
    for (int number : voiceNumbers) {
        // Numbers outside 1 to voices.size() are dropped before anything is counted, so they add
        // neither an avatar nor to the "+" figure.
        if (number < 1 || number > voices.size())
            continue;
        const CommentaryVoice &voice = voices.at(number - 1);
        names.append(voice.author);
        if (_shown < 6) {
            auto *avatar = new ConsensusAvatar(voice, senseOf ? senseOf(number) : std::nullopt, 28, this);
            avatar->move(22 * _shown, 0);
            ++_shown;
        }
    }
    // The right edge of the last avatar: six of them end at 22 × 6 + 6 = 138, the same as 5 × 22 +
    // 28.
    x = _shown > 0 ? 22 * _shown + 6 : 0;
    if (names.size() > 6) {
        _more = QStringLiteral("+") + QString::number(names.size() - 6);
        auto *more = new KitText(_more, {.font = kitFont(12, 600), .colour = kPartsMuted, .wrap = false}, this);
        more->adjustSize();
        more->move(x, (28 - more->height()) / 2);
        x += more->width();
    }
    setFixedSize(x, _shown > 0 ? 28 : 0);
    // Names every valid voice, including those that are only part of the "+" figure.
    setSemantics(this, names.join(QStringLiteral(", ")), false);
}

// The returned widget has no parent, so the caller must put it into a layout or otherwise take
// ownership. A period of only blanks is left out, and the link appears only when the voice yields
// an address that isOpenableWebLink() accepts.
QWidget *consensusNameLine(const CommentaryVoice &voice, double pixelSize, const std::function<void()> &claim)
{
    auto *line = new QWidget;
    auto *wrap = new WrapLayout(6, 2, Qt::AlignLeft, line);
    wrap->setContentsMargins(0, 0, 0, 0);
    wrap->addWidget(new KitText(voice.author, {.font = kitFont(pixelSize, 600), .wrap = false}, line));
    if (voice.period && !voice.period->trimmed().isEmpty())
        wrap->addWidget(new KitText(*voice.period, {.font = kitFont(pixelSize), .colour = kPartsMuted, .wrap = false}, line));
    if (const std::optional<QUrl> uri = commentarySourceUri(voice); uri && isOpenableWebLink(*uri))
        wrap->addWidget(CommentaryCardTapOwner::wrap(new ConsensusSourceLink(*uri, line), claim));
    return line;
}

ConsensusReadingRow::ConsensusReadingRow(const CommentaryVoice &voice, const ConsensusVoiceReading &reading, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConsensusReadingRow"));
    auto *row = paddedRow(this, QMargins(0, 0, 0, 12), 10);
    // The ring can show one colour, so the first listed sense decides it; the tags below show them
    // all.
    row->addWidget(new ConsensusAvatar(voice, reading.senses.isEmpty() ? std::nullopt : std::optional(reading.senses.first()), 34,
                                       this),
                   0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(consensusNameLine(voice, 14));
    if (!reading.senses.isEmpty()) {
        auto *tags = new QWidget(this);
        auto *wrap = new WrapLayout(4, 4, Qt::AlignLeft, tags);
        wrap->setContentsMargins(0, 0, 0, 0);
        for (const QString &sense : reading.senses)
            wrap->addWidget(new ConsensusSenseTag(sense, tags));
        column->addWidget(tags);
    }
    if (!reading.reading.isEmpty()) {
        auto *text = new KitText(reading.reading, {.font = kitFont(13), .colour = kPartsMuted, .lineHeight = 1.4}, this);
        text->setObjectName(QStringLiteral("ConsensusReadingText"));
        column->addWidget(text);
    }
    // Adding the column to the row also brings in the name line, which was created without a
    // parent.
    row->addLayout(column, 1);
}

// The tap handler goes to the base class before _url is initialised. That works because it
// captures this and reads _url only when a tap comes.
ConsensusSourceLink::ConsensusSourceLink(QUrl url, QWidget *parent)
    : TapSurface([this] { openWebLink(_url); }, parent), _url(std::move(url))
{
    setObjectName(QStringLiteral("ConsensusSourceLink"));
    setSemantics(this, QStringLiteral("Open the source at ") + commentaryHostLabel(_url), true);
    setFixedSize(sizeHint());
}

QSize ConsensusSourceLink::sizeHint() const
{
    // 11 for the icon and 3 for the gap make the 14 at which paintEvent() starts the host label.
    const QFontMetricsF metrics(kitFont(11, 600));
    return {int(std::ceil(11 + 3 + metrics.horizontalAdvance(commentaryHostLabel(_url)))) + 2, int(std::ceil(metrics.height())) + 2};
}

void ConsensusSourceLink::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor primary = AppColors::primary();
    paintIcon(painter, QRectF(0, height() / 2.0 - 5.5, 11, 11), QStringLiteral("open_in_new"), std::nullopt, primary, 11);
    painter.setFont(kitFont(11, 600));
    painter.setPen(primary);
    painter.drawText(QRectF(14, 0, width() - 14, height()), Qt::AlignLeft | Qt::AlignVCenter, commentaryHostLabel(_url));
}

ConsensusButton::ConsensusButton(QString icon, QString label, bool filled, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _icon(std::move(icon)), _label(std::move(label)), _filled(filled)
{
    setObjectName(QStringLiteral("ConsensusButton"));
    // Reads the member because the label parameter has already been moved from.
    setSemantics(this, _label, true);
    setFixedSize(sizeHint());
}

QSize ConsensusButton::sizeHint() const
{
    // Reserves 18 for the icon in both styles, although the outlined one draws it at 16. The fixed
    // size is taken once, at construction.
    const QFontMetricsF metrics(kitFont(14, 600));
    return {int(std::ceil(20 + 18 + 8 + metrics.horizontalAdvance(_label) + 20)), _filled ? 44 : 40};
}

void ConsensusButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const bool enabled = isTappable();
    QColor primary = AppColors::primary();
    if (!enabled)
        primary = AppColors::textMuted();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor content = primary;
    if (_filled) {
        QColor fill = primary;
        // A disabled fill is the muted colour at a quarter strength, and its text is muted too. A
        // press dims only the filled style, to 0.85; the outlined style looks the same while
        // pressed.
        fill.setAlphaF(enabled ? (isPressed() ? 0.85f : 1.0f) : 0.25f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        content = enabled ? QColor(Qt::white) : AppColors::textMuted();
    } else {
        painter.setPen(QPen(primary, 1));
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const double iconSize = _filled ? 18 : 16;
    paintIcon(painter, QRectF(20, (height() - iconSize) / 2, iconSize, iconSize), _icon, std::nullopt, content, iconSize);
    painter.setPen(content);
    painter.setFont(kitFont(14, 600));
    // The rectangle runs past the right edge, which does no harm to left-aligned text: sizeHint()
    // has already made room for the label.
    painter.drawText(QRectF(20 + iconSize + 8, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, _label);
}

ConsensusBackPill::ConsensusBackPill(std::function<void()> onTap, QWidget *parent) : TapSurface(std::move(onTap), parent)
{
    setObjectName(QStringLiteral("ConsensusBackPill"));
    setSemantics(this, QStringLiteral("Back to the commentaries"), true);
    const QFontMetricsF metrics(kitFont(12, 600));
    // 10 + 14 + 4 is the 28 at which the text starts in paintEvent(). The word is spelled out in
    // both places, so a new wording must be entered twice. This fixed size, not sizeHint(), is
    // what a layout has to respect.
    setFixedSize(int(std::ceil(10 + 14 + 4 + metrics.horizontalAdvance(QStringLiteral("Commentaries")) + 12)), 28);
}

void ConsensusBackPill::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(AppColors::surfaceLight());
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QColor colour = AppColors::textSecondary();
    paintIcon(painter, QRectF(10, (height() - 14) / 2.0, 14, 14), QStringLiteral("arrow_back"), std::nullopt, colour, 14);
    painter.setPen(colour);
    painter.setFont(kitFont(12, 600));
    painter.drawText(QRectF(28, 0, width() - 28, height()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Commentaries"));
}

} // namespace lectorio

/*
 * Paints a word, its gloss line and an optional echo line as a centred block laid over a scene.
 * setWord stores the word, the transform, the progress and the tone, then asks for a repaint;
 * sizes and positions are worked out from these on demand, with design units multiplied by the
 * transform's scale. lines() decides what is shown, and paintEvent places those lines from
 * blockRect() downwards.
 */
#include "features/living_scene/presentation/view/chapter_word_view.h"

#include "shared/widgets/effects/box_shadow.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace lectorio {
namespace {

QFont chapterWordSerif(double pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("Georgia"), QStringLiteral("Times New Roman"), QStringLiteral("serif")});
    // QFont needs a pixel size above zero, so a tiny or zero scale is raised to 1.
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    return font;
}

QColor chapterWordTone(bool dark, QRgb onDark, QRgb onLight) { return QColor::fromRgba(dark ? onDark : onLight); }

} // namespace

ChapterWordView::ChapterWordView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void ChapterWordView::setWord(OriginalWord word, SceneTransform transform, double progress, bool dark)
{
    _word = std::move(word);
    _transform = transform;
    _progress = progress;
    _dark = dark;
    update();
}

QStringList ChapterWordView::lines() const
{
    // An empty list is the sign to paint nothing. Otherwise there are at least two entries, which
    // paintEvent relies on when it reads shown[0] and shown[1].
    if (!_word || _progress <= 0)
        return {};
    QStringList lines{_word->text, _word->transliteration + QStringLiteral(" · ") + _word->gloss};
    if (_word->echo)
        lines.append(QStringLiteral("ECHO · ") + _word->echo->toUpper());
    return lines;
}

double ChapterWordView::opacity() const { return std::clamp(_progress, 0.0, 1.0); }

QFont ChapterWordView::wordFont() const
{
    const double s = _transform.scale;
    QFont font = chapterWordSerif(60 * s);
    // Replaces the serif families for Hebrew; size and weight stay the same.
    if (_word && _word->isHebrew)
        font.setFamilies({QStringLiteral("NotoSerifHebrew")});
    font.setWeight(QFont::Medium);
    return font;
}

QFont ChapterWordView::_glossFont() const
{
    QFont font = chapterWordSerif(14 * _transform.scale);
    font.setItalic(true);
    return font;
}

QFont ChapterWordView::_echoFont() const
{
    QFont font = chapterWordSerif(11 * _transform.scale);
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.3 * _transform.scale);
    return font;
}

double ChapterWordView::_blockHeight() const
{
    const double s = _transform.scale;
    // These line heights and gaps repeat the steps paintEvent takes, so the two must change
    // together. At scale 1 the word takes 72 and the gap 2 before the gloss height is added.
    double height = 60 * s * 1.2 + 2 * s + QFontMetricsF(_glossFont()).height();
    if (_word && _word->echo)
        height += 4 * s + QFontMetricsF(_echoFont()).height();
    return height;
}

QRectF ChapterWordView::blockRect() const
{
    const double s = _transform.scale;
    // At scale 1 with dy 0, progress 0 puts the top at 502, 0.5 at 497 and 1 at 492.
    const double top = _transform.dy + (492 + 10 * (1 - _progress)) * s;
    return {_transform.dx, top, kSceneDesignWidth * s, _blockHeight()};
}

void ChapterWordView::paintEvent(QPaintEvent *)
{
    const QStringList shown = lines();
    if (shown.isEmpty())
        return;
    const double s = _transform.scale;
    const QRectF block = blockRect();
    QPainter painter(this);
    painter.setOpacity(opacity());
    const Qt::LayoutDirection direction = runsRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    painter.setLayoutDirection(direction);
    const QRectF wordLine(block.left(), block.top(), block.width(), 60 * s * 1.2);

    // The glow: the word drawn in the glow colour, blurred, under the word.
    QColor glow = QColor::fromRgba(0xFFFFEEC8);
    glow.setAlphaF(_dark ? 0.55f : 0.95f);
    const qreal ratio = devicePixelRatioF();
    // The halo has device pixels, and its ratio lets the word be drawn with the same logical
    // rectangle as the sharp copy above it.
    QImage halo(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    halo.setDevicePixelRatio(ratio);
    halo.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the blur works on the image.
        QPainter glowPainter(&halo);
        glowPainter.setLayoutDirection(direction);
        glowPainter.setFont(wordFont());
        glowPainter.setPen(glow);
        glowPainter.drawText(wordLine, Qt::AlignCenter, shown[0]);
    }
    // The blur runs on device pixels, hence the factor ratio.
    blurImage(halo, blurSigma(22 * s) * ratio);
    painter.drawImage(QPointF(0, 0), halo);

    painter.setFont(wordFont());
    painter.setPen(chapterWordTone(_dark, 0xFFEAD3A0, 0xFF9C7641));
    painter.drawText(wordLine, Qt::AlignCenter, shown[0]);
    double y = wordLine.bottom() + 2 * s;
    const double glossHeight = QFontMetricsF(_glossFont()).height();
    // Gloss and echo are set left to right even when the word above them runs the other way.
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.setFont(_glossFont());
    painter.setPen(chapterWordTone(_dark, 0xFFCFC6B5, 0xFF6B604A));
    painter.drawText(QRectF(block.left(), y, block.width(), glossHeight), Qt::AlignCenter, shown[1]);
    y += glossHeight;
    if (shown.size() > 2) {
        y += 4 * s;
        painter.setFont(_echoFont());
        painter.setPen(chapterWordTone(_dark, 0xFFD9B46A, 0xFF7A5A22));
        painter.drawText(QRectF(block.left(), y, block.width(), QFontMetricsF(_echoFont()).height()), Qt::AlignCenter,
                         shown[2]);
    }
}

} // namespace lectorio

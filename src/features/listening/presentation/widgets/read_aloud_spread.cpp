/*
 * Paints the chapter as two facing pages, tints the verse being heard and fades from one pair of
 * pages to the next. ReadAloudSpread takes the content, paginates it through its cache and hands
 * each frame its header and each page body its verses. The bodies lay the verses out again when
 * painting, with the same routine pagination measured them with. On a change of spread, a picture
 * of the old pages is taken before the frames get new content, and a layer on top fades it out.
 */
#include "features/listening/presentation/widgets/read_aloud_spread.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr std::chrono::milliseconds kVerseFill{260};
constexpr std::chrono::milliseconds kSpreadFade{360};
// Left, top, right, bottom. readAloudSpreadGeometry() takes off the same sums: 32 + 28 = 60
// across, and 28 + 24 = 52 plus the header's 40 down.
constexpr QMargins kPagePadding{32, 28, 28, 24};
constexpr int kPageHeader = 40;

// The leaving spread, drawn over the new one while it fades out.
class FadeLayer final : public QWidget {
public:
    FadeLayer(QWidget *parent, std::function<void(QPainter &)> paint) : QWidget(parent), _paint(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        _paint(painter);
    }

private:
    std::function<void(QPainter &)> _paint;
};

// Takes off the side padding as paginateReadAloud() does, so a verse wraps here as it did when the
// pages were made at scale 1.
double verseHeight(const QFont &base, const ReadAloudVerse &verse, double textWidth)
{
    return readAloudVerseHeight(base, 1.0, verse, std::max(1.0, textWidth - 2 * kReadAloudVerseSidePadding));
}

} // namespace

ReadAloudPage::ReadAloudPage(QWidget *parent) : QWidget(parent), _fill(new AnimationController(kVerseFill, this))
{
    setObjectName(QStringLiteral("ReadAloudPage"));
    connect(_fill, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void ReadAloudPage::setContent(QList<ReadAloudVerse> verses, QFont base, std::optional<int> sounding, double textWidth)
{
    // Content is set again while the same verse sounds, so the tint restarts only when the verse
    // changes. The old verse must be saved before _sounding is overwritten, because paintEvent()
    // fades it out.
    if (sounding != _sounding) {
        _previousSounding = _sounding;
        _fill->setValue(0);
        _fill->animateTo(1, motionDuration(kVerseFill), easeOutCubicCurve());
    }
    _verses = std::move(verses);
    _base = std::move(base);
    _sounding = sounding;
    // Kept at 1 or more because scale() divides by it.
    _textWidth = std::max(1.0, textWidth);
    update();
}

QList<int> ReadAloudPage::verseNumbers() const
{
    QList<int> numbers;
    for (const ReadAloudVerse &verse : _verses)
        numbers.append(verse.number);
    return numbers;
}

// Verses up to the sounding one are in the full text colour and later ones are dimmed: with 5
// sounding, 5 is full and 6 is dimmed. With none sounding, nothing is dimmed.
QColor ReadAloudPage::textColourOf(int verse) const
{
    return !_sounding || verse <= *_sounding ? AppColors::text() : AppColors::textSecondary();
}

double ReadAloudPage::_contentHeight() const
{
    double height = 0;
    for (const ReadAloudVerse &verse : _verses)
        height += verseHeight(_base, verse, _textWidth) + kReadAloudVerseExtra;
    return height;
}

// Shrinks a page whose content is larger than its box, as with a verse taller than a page, and
// never enlarges: 600 of content in a height of 480 gives 0.8. Empty content returns early, which
// avoids a division by zero.
double ReadAloudPage::scale() const
{
    const double content = _contentHeight();
    if (content <= 0 || height() <= 0)
        return 1.0;
    return std::min({1.0, height() / content, width() / _textWidth});
}

void ReadAloudPage::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double factor = scale();
    // From here on positions are in unscaled units, the ones the verses were measured in.
    painter.scale(factor, factor);
    const double fill = _fill->value();
    double y = 0;
    for (const ReadAloudVerse &verse : _verses) {
        QTextLayout layout;
        layoutReadAloudVerse(layout, _base, 1.0, verse, std::max(1.0, _textWidth - 2 * kReadAloudVerseSidePadding));
        const double textHeight = verseHeight(_base, verse, _textWidth);
        // The 6 is the padding of 3 above and below the text. The rest of kReadAloudVerseExtra,
        // 14, stays as a gap under the box.
        const QRectF box(0, y, _textWidth, textHeight + 6);
        double strength = 0;
        // The two tints trade places as the fill runs: at 0.25 the new verse has an alpha of 0.04
        // and the previous one 0.12. An empty optional equals no verse number.
        if (verse.number == _sounding)
            strength = fill;
        else if (verse.number == _previousSounding)
            strength = 1 - fill;
        if (strength > 0) {
            QPainterPath path;
            path.addRoundedRect(box, 8, 8);
            painter.fillPath(path, withAlpha(AppColors::primary(), 0.16 * strength));
        }
        painter.setPen(textColourOf(verse.number));
        QTextLayout::FormatRange number;
        number.start = 0;
        // The same span as in layoutReadAloudVerse(), digits and space, and the font below repeats
        // its half size and weight so that the two agree.
        number.length = int(QString::number(verse.number).size()) + 1;
        number.format.setForeground(AppColors::primary());
        QFont numberFont = _base;
        numberFont.setPixelSize(std::max(1, int(std::lround(fontPixelSize(_base) / 2))));
        numberFont.setWeight(QFont::ExtraBold);
        number.format.setFont(numberFont);
        layout.draw(&painter, QPointF(kReadAloudVerseSidePadding, y + 3), {number});
        y += textHeight + kReadAloudVerseExtra;
    }
}

ReadAloudPageFrame::ReadAloudPageFrame(QWidget *parent) : QWidget(parent), _body(new ReadAloudPage(this)) {}

void ReadAloudPageFrame::setHeader(const QString &header)
{
    _header = header;
    update();
}

// A frame of 500 × 700 gives a body at (32, 68) of 440 × 608, the text box that pagination counts
// on for such a page.
void ReadAloudPageFrame::resizeEvent(QResizeEvent *)
{
    _body->setGeometry(rect().marginsRemoved(kPagePadding).adjusted(0, kPageHeader, 0, 0));
}

void ReadAloudPageFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(AppColors::textSecondary());
    painter.setFont(kitFont(12, 700, 1.6));
    const QRect header = rect().marginsRemoved(kPagePadding);
    painter.drawText(QRect(header.left(), header.top(), header.width(), kPageHeader), Qt::AlignLeft | Qt::AlignTop,
                     _header.toUpper());
}

ReadAloudSpread::ReadAloudSpread(QWidget *parent)
    : QWidget(parent), _left(new ReadAloudPageFrame(this)), _right(new ReadAloudPageFrame(this)),
      _fadeLayer(new FadeLayer(this, [this](QPainter &painter) {
          painter.setOpacity(1.0 - _fade->value());
          painter.drawPixmap(0, 0, _leaving);
      })),
      _fade(new AnimationController(kSpreadFade, this))
{
    setObjectName(QStringLiteral("ReadAloudSpread"));
    // The layer covers both pages, so it must let the mouse through.
    _fadeLayer->setAttribute(Qt::WA_TransparentForMouseEvents);
    _fadeLayer->hide();
    connect(_fade, &AnimationController::valueChanged, this, [this](double value) {
        // Hides the layer by itself when the fade reaches 1, and keeps it hidden while no picture
        // has been taken.
        _fadeLayer->setVisible(value < 1.0 && !_leaving.isNull());
        _fadeLayer->update();
    });
}

bool ReadAloudSpread::crossFading() const { return _fade->isAnimating(); }

void ReadAloudSpread::setContent(Content content)
{
    _content = std::move(content);
    _layout();
}

void ReadAloudSpread::resizeEvent(QResizeEvent *) { _layout(); }

// Runs for new content and for a new size alike, since both can move verses to other pages.
void ReadAloudSpread::_layout()
{
    const ReadAloudSpreadGeometry geometry = readAloudSpreadGeometry(width(), height(), _content.fold);
    QList<ReadAloudVerse> verses;
    // QMap iterates in key order, so the verses reach pagination sorted by number.
    for (auto it = _content.verses.cbegin(); it != _content.verses.cend(); ++it)
        verses.append({it.key(), it.value()});
    const QFont base = readAloudBaseFont(_content.fontFamily);
    _pages = _cache.pages(_content.chapterKey, base, _content.textScale, verses, geometry.textHeight,
                          geometry.textWidth);
    _spread = readAloudSpreadIndex(_pages, _content.sounding);

    // Names the chapter and the pair of pages, so moving from page 0 to page 1 keeps "#0" and does
    // not fade, while page 2 gives "#2" and does. The first layout has no earlier key and nothing
    // to fade from.
    const QString key = _content.chapterKey + QLatin1Char('#') + QString::number(_spread);
    if (!_rowKey.isEmpty() && key != _rowKey && isVisible() && !MotionPreference::instance().animationsDisabled()) {
        // Must be taken before the frames are moved and filled below, while they still show the
        // old pages.
        _leaving = grab();
        _fade->setValue(0);
        _fade->animateTo(1, kSpreadFade, QEasingCurve::Linear);
    }
    _rowKey = key;

    const auto versesOf = [&](int page) {
        QList<ReadAloudVerse> onPage;
        // With an odd number of pages the last spread has no right page, and that side stays
        // empty.
        if (page < 0 || page >= _pages.size())
            return onPage;
        for (const int number : _pages.at(page))
            onPage.append({number, _content.verses.value(number)});
        return onPage;
    };
    // lastKey() may not be called on an empty map.
    const int lastVerse = _content.verses.isEmpty() ? 0 : _content.verses.lastKey();
    _left->setGeometry(0, 0, int(geometry.left), height());
    _right->setGeometry(int(geometry.left + geometry.gutter), 0, int(geometry.right), height());
    _left->setHeader(_content.title);
    _right->setHeader(readAloudVerseCounter(_content.sounding, lastVerse));
    _left->body()->setContent(versesOf(_spread), base, _content.sounding, geometry.textWidth);
    _right->body()->setContent(versesOf(_spread + 1), base, _content.sounding, geometry.textWidth);
    _fadeLayer->setGeometry(rect());
    // Keeps the fading picture above both frames.
    _fadeLayer->raise();
}

} // namespace lectorio

#pragma once

// The library wall's content and its five kinds of card, each drawn once
// into a picture the wall then only moves.

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>

class QPainter;

namespace lectorio {

struct WallFeature {
    QString icon;
    QString label;
    QRgb colour;
};

enum class WallShelf { letters, commentary, hymns };
[[nodiscard]] QString wallShelfLabel(WallShelf shelf);
[[nodiscard]] QColor wallShelfColour(WallShelf shelf);

struct WallVoice {
    QString name;
    QString key;
    WallShelf shelf;
    [[nodiscard]] QString asset() const { return QStringLiteral("assets/onboarding/portrait_") + key + QStringLiteral(".jpg"); }
};

struct WallCreed {
    QString title;
    QString year;
};

struct WallHymn {
    QString title;
    QString byline;
    QString tradition;
    [[nodiscard]] QString asset() const { return QStringLiteral("assets/onboarding/scene_") + tradition.toLower() + QStringLiteral(".jpg"); }
};

struct WallWord {
    QString word;
    QString gloss;
    QString strongs;
    [[nodiscard]] bool isHebrew() const { return strongs.startsWith(QLatin1Char('H')); }
};

[[nodiscard]] const QList<WallFeature> &wallFeatures();
[[nodiscard]] const QList<WallVoice> &wallVoicesFirst();
[[nodiscard]] const QList<WallVoice> &wallVoicesSecond();
[[nodiscard]] const QList<WallCreed> &wallCreeds();
[[nodiscard]] const QList<WallHymn> &wallHymns();
[[nodiscard]] const QList<WallWord> &wallWords();

// A rounded tile with a fill and a 1 px line.
void wallTile(QPainter &painter, const QRectF &box, double radius, QColor fill = QColor::fromRgba(0x12FFECD6),
              QColor line = QColor::fromRgba(0x24FFECD6));

// Each card as a picture at the device pixel ratio (its size in logical pixels is size() / dpr).
[[nodiscard]] QImage WallFeatureChip(const WallFeature &feature, double dpr);
[[nodiscard]] QImage WallCreedChip(const WallCreed &creed, double dpr);
[[nodiscard]] QImage WallWordChip(const WallWord &word, double dpr);
[[nodiscard]] QImage WallVoiceCard(const WallVoice &voice, double dpr);
[[nodiscard]] QImage WallHymnCard(const WallHymn &hymn, double dpr);

struct _WallRow {
    double height;
    double speed;
    int count;
    std::function<QImage(int index, double dpr)> card;
    bool reverse;
};

// The six rows, top to bottom.
[[nodiscard]] const QList<_WallRow> &wallRows();
// The rows' heights plus 12 between each two: 478.
[[nodiscard]] double wallHeight();

} // namespace lectorio

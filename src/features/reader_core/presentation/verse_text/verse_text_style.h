#pragma once

// The look of verse text and the fonts a flow draws with. QtGui only: row
// heights are measured with it without any widget.

#include <QColor>
#include <QFont>
#include <QString>

#include <memory>

namespace lectorio {

struct VerseFlowItem;
class ReadingPreferencesStore;

struct VerseTextStyle {
    QString family;
    double size = 17.0;
    int weight = 400;
    QColor color;
    // A multiple of the size: the height of every text line.
    double lineHeight = 1.62;
    friend bool operator==(const VerseTextStyle &, const VerseTextStyle &) = default;
};

// A font at a size in logical pixels (fractions kept).
[[nodiscard]] QFont verseFont(const QString &family, double pixelSize, int weight, bool italic = false);

// The reader's verse style: the reading translation's verse font at the
// preferred size and weight, in the text colour.
[[nodiscard]] VerseTextStyle readerVerseTextStyle(const ReadingPreferencesStore &preferences,
                                                  const QString &translationId);

// Every font of one style, made once. Each has a small key for the caches.
class VerseFonts final {
public:
    explicit VerseFonts(const VerseTextStyle &style);
    // One set per style, shared by every flow that draws in it: making one reads seven fonts.
    [[nodiscard]] static std::shared_ptr<const VerseFonts> shared(const VerseTextStyle &style);

    struct Face {
        QFont font;
        int key = 0;
    };

    [[nodiscard]] const VerseTextStyle &style() const { return _style; }
    // The token's own face and the one its small capitals use (0.8 of the size).
    [[nodiscard]] const Face &tokenFace(const VerseFlowItem &item) const;
    [[nodiscard]] const Face &smallFace(const VerseFlowItem &item) const;
    // The inline verse number: 0.7 of the size, weight 700.
    [[nodiscard]] const Face &number() const { return _number; }
    // The pilcrow: the size, weight 700.
    [[nodiscard]] const Face &pilcrow() const { return _pilcrow; }
    // The height of a text line.
    [[nodiscard]] double lineBox() const { return _style.size * _style.lineHeight; }

    // A process-wide key per distinct font.
    [[nodiscard]] static int keyFor(const QFont &font);

private:
    [[nodiscard]] Face face(double size, int weight, bool italic = false) const;

    VerseTextStyle _style;
    // Sizes are turned into points at this resolution.
    double _dpi;
    Face _body;
    Face _quotation;
    Face _omitted;
    Face _small;
    Face _smallQuotation;
    Face _number;
    Face _pilcrow;
};

} // namespace lectorio

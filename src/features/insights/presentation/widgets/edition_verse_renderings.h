#pragma once

// The verse of a witness map written out with each variation unit tinted in
// its node's colour: the Greek or Hebrew at the units' base readings, and the
// aligned English at the words that render them.

#include "features/insights/application/edition_verse_english.h"
#include "features/topic_orbit/domain/orbit_graph.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QTextLayout>
#include <QWidget>

#include <optional>

namespace lectorio {

struct EditionTint {
    int start = 0;
    int length = 0;
    QColor colour;
    friend bool operator==(const EditionTint &, const EditionTint &) = default;
};

// The base reading of each unit node (only the focused unit's) at its first
// occurrence, by start; a range overlapping an earlier one is left out, as is
// a base with "…" or one not in the verse.
[[nodiscard]] QList<EditionTint> editionVerseTints(const QString &verseText, const OrbitGraph &graph,
                                                   std::optional<int> focusedUnit);
// English token index → colour; the first unit node to claim a word keeps it.
[[nodiscard]] QHash<qsizetype, QColor> editionEnglishTints(const EditionVerseEnglish &english, const OrbitGraph &graph,
                                                           std::optional<int> focusedUnit);
// "KJV", or "KJV · shown in place of NIV, which has no word tags".
[[nodiscard]] QString editionEnglishCaption(const OriginalTextAlignment &alignment);

// A wrapped text with tinted ranges (30 % of their colour over the surface,
// bold), painted from one layout per width.
class EditionTintedText final : public QWidget {
    Q_OBJECT
public:
    EditionTintedText(QString text, QList<EditionTint> tints, QFont font, double lineHeight, bool rightToLeft,
                      QWidget *parent = nullptr);

    [[nodiscard]] const QString &text() const { return _text; }
    [[nodiscard]] const QList<EditionTint> &tints() const { return _tints; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _layOut(int width) const;

    QString _text;
    QList<EditionTint> _tints;
    QFont _font;
    double _lineHeight;
    mutable QTextLayout _layout;
    mutable int _laidWidth = -1;
    mutable int _height = 0;
};

// The Greek or Hebrew verse with each unit's base reading tinted.
class EditionTintedVerse final : public QWidget {
    Q_OBJECT
public:
    EditionTintedVerse(const QString &verseText, const OrbitGraph &graph, bool rightToLeft,
                       std::optional<int> focusedUnit, QWidget *parent = nullptr);
    [[nodiscard]] const EditionTintedText &body() const { return *_body; }

private:
    EditionTintedText *_body;
};

// The aligned English verse with the words that render each unit tinted, and
// which translation it is; nothing when the verse has no alignment.
class EditionEnglishVerse final : public QWidget {
    Q_OBJECT
public:
    EditionEnglishVerse(const EditionVerseEnglish &english, const OrbitGraph &graph, std::optional<int> focusedUnit,
                        QWidget *parent = nullptr);
    // None without an alignment.
    [[nodiscard]] const EditionTintedText *body() const { return _body; }
    [[nodiscard]] QString caption() const { return _caption; }

private:
    EditionTintedText *_body = nullptr;
    QString _caption;
};

} // namespace lectorio

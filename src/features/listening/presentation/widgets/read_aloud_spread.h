#pragma once

// The chapter being heard as a two-page spread, one page each side of the
// fold: the sounding verse highlighted, what is still to come in the
// secondary colour, the spread turning by itself as the reading moves on.

#include "features/listening/presentation/widgets/read_aloud_pagination.h"

#include <QMap>
#include <QPixmap>
#include <QWidget>

#include <optional>

namespace lectorio {

class AnimationController;

// One page body: its verses with their numbers, scaled down (never up) to fit.
class ReadAloudPage final : public QWidget {
    Q_OBJECT
public:
    explicit ReadAloudPage(QWidget *parent = nullptr);

    void setContent(QList<ReadAloudVerse> verses, QFont base, std::optional<int> sounding, double textWidth);
    [[nodiscard]] QList<int> verseNumbers() const;
    // The colour a verse's text is painted in.
    [[nodiscard]] QColor textColourOf(int verse) const;
    [[nodiscard]] double scale() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] double _contentHeight() const;

    QList<ReadAloudVerse> _verses;
    QFont _base;
    std::optional<int> _sounding;
    std::optional<int> _previousSounding;
    double _textWidth = 1;
    AnimationController *_fill;
};

// A page with its upper-case header over its body.
class ReadAloudPageFrame final : public QWidget {
    Q_OBJECT
public:
    explicit ReadAloudPageFrame(QWidget *parent = nullptr);
    void setHeader(const QString &header);
    [[nodiscard]] QString header() const { return _header; }
    [[nodiscard]] ReadAloudPage *body() const { return _body; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString _header;
    ReadAloudPage *_body;
};

class ReadAloudSpread final : public QWidget {
    Q_OBJECT
public:
    explicit ReadAloudSpread(QWidget *parent = nullptr);

    struct Content {
        QString chapterKey;
        QMap<int, QString> verses;
        std::optional<int> sounding;
        QString title;
        QString fontFamily;
        std::optional<ReadAloudFold> fold;
        double textScale = 1.0;
    };
    void setContent(Content content);

    [[nodiscard]] int spreadIndex() const { return _spread; }
    [[nodiscard]] int pageCount() const { return int(_pages.size()); }
    [[nodiscard]] const ReadAloudPages &pages() const { return _pages; }
    [[nodiscard]] ReadAloudPageFrame *leftPage() const { return _left; }
    [[nodiscard]] ReadAloudPageFrame *rightPage() const { return _right; }
    [[nodiscard]] QString rowKey() const { return _rowKey; }
    [[nodiscard]] bool crossFading() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _layout();

    Content _content;
    ReadAloudPaginationCache _cache;
    ReadAloudPages _pages;
    int _spread = 0;
    QString _rowKey;
    ReadAloudPageFrame *_left;
    ReadAloudPageFrame *_right;
    QWidget *_fadeLayer;
    QPixmap _leaving;
    AnimationController *_fade;
};

} // namespace lectorio

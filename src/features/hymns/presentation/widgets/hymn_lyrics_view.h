#pragma once

// A hymn's words as numbered verses and italic refrains; the verse now sung
// is highlighted and scrolled into view when the recording's verses match the
// numbered stanzas.

#include "features/hymns/domain/hymn_lyric_stanzas.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class AnimationController;
class KitText;

class HymnStanzaBlock final : public QWidget {
    Q_OBJECT
public:
    HymnStanzaBlock(HymnStanza stanza, QWidget *parent = nullptr);

    void setState(bool lit, bool current);
    [[nodiscard]] const HymnStanza &stanza() const { return _stanza; }
    [[nodiscard]] bool isLit() const { return _lit; }
    [[nodiscard]] bool isCurrent() const { return _current; }

private:
    HymnStanza _stanza;
    KitText *_number;
    QList<KitText *> _lines;
    bool _lit = true;
    bool _current = false;
};

class HymnLyricsView final : public QWidget {
    Q_OBJECT
public:
    HymnLyricsView(QString lyrics, std::optional<int> activeVerse, QWidget *parent = nullptr);

    // The verse to highlight: only when the recording has several verses and
    // exactly as many numbered stanzas.
    [[nodiscard]] static std::optional<int> activeVerseFor(const QString &lyrics, int verse, int verseCount);

    void setLyrics(const QString &lyrics);
    void setActiveVerse(std::optional<int> verse);
    [[nodiscard]] const QList<HymnStanzaBlock *> &blocks() const { return _blocks; }
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }
    [[nodiscard]] bool isRevealing() const;

private:
    void rebuild();
    void restyle();
    void _reveal();

    QString _lyrics;
    std::optional<int> _activeVerse;
    QList<HymnStanza> _stanzas;
    QList<HymnStanzaBlock *> _blocks;
    QHash<int, HymnStanzaBlock *> _verseBlocks;
    QScrollArea *_scroll;
    QWidget *_column;
    QVBoxLayout *_layout;
    AnimationController *_scrollGlide;
};

} // namespace lectorio

#pragma once

// A hand-made chapter's word over its scene: the word in its own script with
// a soft glow, its transliteration and gloss, and the verse it echoes. It
// rises 10 design units into place as it fades in.

#include "features/living_scene/application/original_word.h"
#include "features/living_scene/application/scene_transform.h"

#include <QFont>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace lectorio {

class ChapterWordView final : public QWidget {
    Q_OBJECT
public:
    explicit ChapterWordView(QWidget *parent = nullptr);

    void setWord(OriginalWord word, SceneTransform transform, double progress, bool dark);

    [[nodiscard]] const std::optional<OriginalWord> &word() const { return _word; }
    // The shown lines, top to bottom: the word, "transliteration · gloss" and, with an echo, "ECHO · …".
    [[nodiscard]] QStringList lines() const;
    [[nodiscard]] double opacity() const;
    [[nodiscard]] bool runsRightToLeft() const { return _word && _word->isHebrew; }
    [[nodiscard]] QFont wordFont() const;
    // Where the block stands, in the view's pixels.
    [[nodiscard]] QRectF blockRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QFont _glossFont() const;
    [[nodiscard]] QFont _echoFont() const;
    [[nodiscard]] double _blockHeight() const;

    std::optional<OriginalWord> _word;
    SceneTransform _transform;
    double _progress = 0;
    bool _dark = false;
};

} // namespace lectorio

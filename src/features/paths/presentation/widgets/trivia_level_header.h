#pragma once

// The 46 px strip over a level band: the title with its chapter range, and "Level N".

#include <QColor>
#include <QList>
#include <QWidget>

#include <optional>

namespace lectorio {

class TriviaLevelHeader final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 46;
    TriviaLevelHeader(QList<int> chapters, int level, std::optional<QString> title, QColor panel, bool current,
                      QWidget *parent = nullptr);
    // The title, " · " and the range; the range alone without a title.
    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QColor stripColour() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<int> _chapters;
    int _level;
    std::optional<QString> _title;
    QColor _panel;
    bool _current;
};

} // namespace lectorio

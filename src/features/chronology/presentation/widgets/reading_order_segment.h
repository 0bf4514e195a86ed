#pragma once

#include <QWidget>

namespace lectorio {

// The reading-order choice above a book list. It shows nothing yet and
// takes no room.
class ReadingOrderSegment final : public QWidget {
    Q_OBJECT
public:
    explicit ReadingOrderSegment(QWidget *parent = nullptr);
};

} // namespace lectorio

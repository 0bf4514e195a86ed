/*
 * Holds a chapter's number, label and title together with its sections in reading order.
 */
#pragma once

#include "models/confessions/confession_section.h"

namespace lectorio {

struct ConfessionChapter {
    int number = 0;
    QString label;
    QString title;
    QList<ConfessionSection> sections;

    [[nodiscard]] static ConfessionChapter fromJson(const Json &object);
};

} // namespace lectorio

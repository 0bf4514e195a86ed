/*
 * Keeps a single program-wide picker in a function-local static, which stays an empty function
 * until the setter replaces it.
 */
#include "features/letters/presentation/widgets/reader/letter_passage_picker_hook.h"

namespace lectorio {

namespace {

LetterPassagePicker &programPicker()
{
    static LetterPassagePicker picker;
    return picker;
}

} // namespace

void setLetterPassagePicker(LetterPassagePicker picker)
{
    programPicker() = std::move(picker);
}

const LetterPassagePicker &letterPassagePicker()
{
    return programPicker();
}

} // namespace lectorio

#include "ui/Exceptions.h"

namespace ui {

void Abort() {
    throw EAbort();
}

} // namespace ui

// No window system here: forms run headless.
#include "ui/Peer.h"

namespace ui {

std::unique_ptr<TBackend> CreateNativeBackend() {
    return nullptr;
}

} // namespace ui

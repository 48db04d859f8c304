/*
 * Keeps one process-wide handler that runModal calls instead of exec() when set.
 * ScopedModalHandler swaps it in and puts back the previous one, so guards nest.
 */
#include "ui/modal_runner.h"

namespace ui {

namespace {

ModalHandler& handler() {
    static ModalHandler installed;
    return installed;
}

} // namespace

int runModal(QDialog& dialog) {
    if (handler())
        return handler()(dialog);
    return dialog.exec();
}

ScopedModalHandler::ScopedModalHandler(ModalHandler replacement)
    : m_previous(std::exchange(handler(), std::move(replacement))) {}

ScopedModalHandler::~ScopedModalHandler() {
    handler() = std::move(m_previous);
}

} // namespace ui

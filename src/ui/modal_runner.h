#pragma once

#include <QDialog>

#include <functional>

namespace ui {

// Every modal screen is shown through runModal(). The program runs the dialog's own
// event loop; a test installs a handler that drives the nested screen with real events
// and returns its result instead.
using ModalHandler = std::function<int(QDialog&)>;

int runModal(QDialog& dialog);

// Installs a handler for the lifetime of the guard and puts the previous one back.
class ScopedModalHandler {
public:
    explicit ScopedModalHandler(ModalHandler handler);
    ~ScopedModalHandler();
    ScopedModalHandler(const ScopedModalHandler&) = delete;
    ScopedModalHandler& operator=(const ScopedModalHandler&) = delete;

private:
    ModalHandler m_previous;
};

} // namespace ui
